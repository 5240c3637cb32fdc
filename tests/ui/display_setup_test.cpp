// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/display_setup.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSize>
#include <QtGlobal>
#include <array>
#include <cmath>

namespace sumivex {
namespace {

// Sets the three display variables for one case and puts them back afterwards.
class DisplayEnvironment {
  public:
    // The value and whether it was set are kept apart, since qgetenv returns an empty array both
    // for an unset variable and for one set to nothing.
    DisplayEnvironment() {
        for (size_t i = 0; i < kNames.size(); ++i) {
            saved_[i] = qgetenv(kNames[i]);
            wasSet_[i] = qEnvironmentVariableIsSet(kNames[i]);
        }
    }
    ~DisplayEnvironment() {
        for (size_t i = 0; i < kNames.size(); ++i) {
            // A variable that was unset is removed again rather than left empty, so the code that
            // runs later finds the environment it had before.
            if (wasSet_[i])
                qputenv(kNames[i], saved_[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    // A copy would put the variables back a second time, perhaps over values set since.
    DisplayEnvironment(const DisplayEnvironment&) = delete;
    DisplayEnvironment& operator=(const DisplayEnvironment&) = delete;

    // A null pointer removes the variable and "" sets it to nothing, two states the tests tell
    // apart. All three variables are written on each call, so nothing is left from the call
    // before.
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
    // Both arrays run parallel to kNames: index 1 is WAYLAND_DISPLAY in each.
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
    // An empty variable counts as none: three empty ones give false, yet an empty DISPLAY beside a
    // filled WAYLAND_DISPLAY gives true.
    const Case cases[] = {
        {"none set", nullptr, nullptr, nullptr, false},
        {"all empty", "", "", "", false},
        {"X display", ":0", nullptr, nullptr, true},
        {"Wayland display", nullptr, "wayland-0", nullptr, true},
        {"platform named", nullptr, nullptr, "offscreen", true},
        {"empty X display, Wayland set", "", "wayland-1", nullptr, true},
    };
    // One guard serves all rows and restores the variables when the test ends, even after a failed
    // expectation.
    DisplayEnvironment environment;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment.Set(c.display, c.wayland, c.platform);
        EXPECT_EQ(HasDisplay(), c.expected);
    }
}

TEST(FittingScaleFactor, TheLargestWholeFactorThatFitsOrAQuarterWhereThatIsPoor) {
    struct Case {
        const char* name;
        double screen;
        QSize available;  // device pixels
        double expected;
    };
    // The window with its frame is 788 x 511 at 1.
    const Case cases[] = {
        {"plain screen", 1, {1366, 768}, 1},
        {"below 1 stays at 1", 0.75, {1366, 768}, 1},
        {"too small a screen stays at 1", 1.5, {640, 480}, 1},
        {"a quarter above a whole is a fair fit", 1.25, {2560, 1440}, 1},
        {"a whole factor that fits is kept", 2, {2560, 1440}, 2},
        {"2 fits exactly", 2, {1576, 1022}, 2},
        {"2 misses by a pixel", 2, {1576, 1021}, 1.75},
        {"150 % on a laptop is not rounded up to 2", 1.5, {1366, 768}, 1.5},
        {"150 % on a large screen stays 150 %", 1.5, {2560, 1440}, 1.5},
        {"175 % where it fits", 1.75, {1600, 900}, 1.75},
        {"175 % too wide for 1366", 1.75, {1366, 768}, 1.5},
        {"200 % on a laptop", 2, {1366, 768}, 1.5},
        {"200 % under a panel of 2 pixels", 2, {1366, 766}, 1.25},
        {"a screen factor off a quarter takes the quarter below", 1.6, {2560, 1440}, 1.5},
        {"a factor a hair under 2 is 2", 1.9999999999, {2560, 1440}, 2},
        {"3 on a 4K screen", 3, {3840, 2160}, 3},
        {"3 where only 2 fits is fair", 2.5, {2000, 1300}, 2},
        {"2.75 where only 2 fits takes 2.5", 2.75, {2000, 1300}, 2.5},
        {"not a number", std::nan(""), {1366, 768}, 1},
    };
    // For 200 % on 1366 x 768, 2 needs 1576 x 1022 and 1.75 needs 1379 across, but 1.5 needs 1182
    // x 766.5 and fits; 1 would be only half the screen's factor. From 2.5, a fitting 2 is near
    // enough and wins over a fitting 2.5; from 2.75 it is not, and 2.5 is taken.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison allows only a few units in the last place, so 1.9999999999 handed back
        // unrounded would fail against 2.
        EXPECT_DOUBLE_EQ(FittingScaleFactor(c.screen, c.available), c.expected);
    }
}

}  // namespace
}  // namespace sumivex
