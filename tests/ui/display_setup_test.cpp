#include "src/ui/display_setup.h"

#include <gtest/gtest.h>

#include <QByteArray>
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

TEST(DisableDisplayScaling, TurnsQtsScalingOff) {
    const QByteArray saved = qgetenv("QT_ENABLE_HIGHDPI_SCALING");
    qputenv("QT_SCALE_FACTOR", QByteArrayLiteral("2"));
    DisableDisplayScaling();
    EXPECT_EQ(qgetenv("QT_ENABLE_HIGHDPI_SCALING"), QByteArrayLiteral("0"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
    qputenv("QT_ENABLE_HIGHDPI_SCALING", saved);
}

}  // namespace
}  // namespace sumivex
