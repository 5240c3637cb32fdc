// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/display_setup.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>
#include <array>

namespace sumivex {
namespace {

// Sets the three display variables for one case and puts them back afterwards.
class DisplayEnvironment {
  public:
    DisplayEnvironment() {
        for (size_t i = 0; i < kNames.size(); ++i) {
            saved_[i] = qgetenv(kNames[i]);
            wasSet_[i] = qEnvironmentVariableIsSet(kNames[i]);
        }
    }
    ~DisplayEnvironment() {
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (wasSet_[i])
                qputenv(kNames[i], saved_[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    DisplayEnvironment(const DisplayEnvironment&) = delete;
    DisplayEnvironment& operator=(const DisplayEnvironment&) = delete;

    void Set(const char* display, const char* wayland, const char* platform) {
        const std::array<const char*, 3> values = {display, wayland, platform};
        for (size_t i = 0; i < kNames.size(); ++i) {
            if (values[i] == nullptr)
                qunsetenv(kNames[i]);
            else
                qputenv(kNames[i], QByteArray(values[i]));
        }
    }

  private:
    static constexpr std::array<const char*, 3> kNames = {"DISPLAY", "WAYLAND_DISPLAY",
                                                          "QT_QPA_PLATFORM"};
    std::array<QByteArray, 3> saved_;
    std::array<bool, 3> wasSet_{};
};

TEST(HasDisplay, NeedsOneOfTheDisplayVariables) {
    struct Case {
        const char* name;
        const char* display;
        const char* wayland;
        const char* platform;
        bool expected;
    };
    const Case cases[] = {
        {"none set", nullptr, nullptr, nullptr, false},
        {"all empty", "", "", "", false},
        {"X display", ":0", nullptr, nullptr, true},
        {"Wayland display", nullptr, "wayland-0", nullptr, true},
        {"platform named", nullptr, nullptr, "offscreen", true},
        {"empty X display, Wayland set", "", "wayland-1", nullptr, true},
    };
    DisplayEnvironment environment;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment.Set(c.display, c.wayland, c.platform);
        EXPECT_EQ(HasDisplay(), c.expected);
    }
}

TEST(UseWholeScaleFactors, RoundsTheFactorsTheUserSets) {
    struct Case {
        const char* name;
        const char* scale;    // QT_SCALE_FACTOR, null for unset
        const char* screens;  // QT_SCREEN_SCALE_FACTORS, null for unset
        const char* scaleAfter;
        const char* screensAfter;
    };
    const Case cases[] = {
        {"whole factors stay", "2", "1;3", "2", "1;3"},
        {"halves round away from zero", "1.5", "2.5", "2", "3"},
        {"below one is one", "0.5", "0.25;1.2", "1", "1;1"},
        {"named screens", "1.25", "DP-1=1.75;HDMI-1=1", "1", "DP-1=2;HDMI-1=1"},
        {"unreadable factors are Qt's to judge", "big", "x=y", "big", "x=y"},
        {"unset stays unset", nullptr, nullptr, nullptr, nullptr},
    };
    const QByteArray savedScale = qgetenv("QT_SCALE_FACTOR");
    const bool scaleWasSet = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    const QByteArray savedScreens = qgetenv("QT_SCREEN_SCALE_FACTORS");
    const bool screensWereSet = qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
    const auto set = [](const char* name, const char* value) {
        if (value == nullptr)
            qunsetenv(name);
        else
            qputenv(name, QByteArray(value));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set("QT_SCALE_FACTOR", c.scale);
        set("QT_SCREEN_SCALE_FACTORS", c.screens);
        UseWholeScaleFactors();
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), c.scaleAfter != nullptr);
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"), c.screensAfter != nullptr);
        if (c.scaleAfter != nullptr) {
            EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray(c.scaleAfter));
        }
        if (c.screensAfter != nullptr) {
            EXPECT_EQ(qgetenv("QT_SCREEN_SCALE_FACTORS"), QByteArray(c.screensAfter));
        }
    }
    if (scaleWasSet)
        qputenv("QT_SCALE_FACTOR", savedScale);
    else
        qunsetenv("QT_SCALE_FACTOR");
    if (screensWereSet)
        qputenv("QT_SCREEN_SCALE_FACTORS", savedScreens);
    else
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
    EXPECT_EQ(QGuiApplication::highDpiScaleFactorRoundingPolicy(),
              Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

}  // namespace
}  // namespace sumivex
