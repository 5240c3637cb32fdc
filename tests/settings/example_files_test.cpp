// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The example settings files that are installed with the program: each reads, describes the
// unit of practice its name says, and makes a full sheet of 18 problems without a shortfall.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "src/generation/random.h"
#include "src/generation/sheet_generation.h"
#include "src/settings/settings_file.h"
#include "tests/support/settings_host.h"

namespace sumivex {
namespace {

int32_t DigitAt(int32_t value, DigitPlace place) { return value / PlaceWeight(place) % 10; }

// Whether `first` and `second` keep every place's bounds and carry mode of `settings`.
::testing::AssertionResult Keeps(const WindowSettings& settings, int32_t first, int32_t second) {
    int32_t carry = 0;
    for (DigitPlace place : kDrawOrder) {
        const PlaceSettings& p = settings.Place(place);
        const int32_t a = DigitAt(first, place);
        const int32_t b = DigitAt(second, place);
        const auto within = [](int32_t d, BoundPair pair) {
            return d >= std::min(pair.min, pair.max) && d <= std::max(pair.min, pair.max);
        };
        if (!within(a, p.upper) || !within(b, p.lower))
            return ::testing::AssertionFailure()
                   << "a digit out of its range at " << PlaceLetter(place);
        const bool add = settings.operation == Operation::Add;
        const bool passes = add ? a + b + carry >= 10 : a - b - carry < 0;
        if ((p.carry == CarryMode::Required && !passes) || (p.carry == CarryMode::None && passes))
            return ::testing::AssertionFailure()
                   << "the carry mode broken at " << PlaceLetter(place);
        carry = passes ? 1 : 0;
    }
    return ::testing::AssertionSuccess();
}

struct Example {
    const char* file;
    Operation operation;
    DigitPlace highest;  // the highest place with a digit
};

const Example kExamples[] = {
    {"addition-2-digits-no-carry.sumivex", Operation::Add, DigitPlace::J},
    {"addition-2-digits-carry-in-ones.sumivex", Operation::Add, DigitPlace::J},
    {"addition-3-digits-two-carries.sumivex", Operation::Add, DigitPlace::H},
    {"subtraction-2-digits-no-borrow.sumivex", Operation::Subtract, DigitPlace::J},
    {"subtraction-3-digits-borrow-across-zero.sumivex", Operation::Subtract, DigitPlace::H},
};

TEST(ExampleFilesTest, TheExamplesAreTheOnesListedAndInstalled) {
    QStringList names;
    for (const Example& e : kExamples) names << QString::fromLatin1(e.file);
    names.sort();
    EXPECT_EQ(QDir(QStringLiteral(SUMIVEX_EXAMPLES_DIR))
                  .entryList({QStringLiteral("*.sumivex")}, QDir::Files, QDir::Name),
              names);
    QFile readme(QStringLiteral(SUMIVEX_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QByteArray text = readme.readAll();
    for (const Example& e : kExamples) EXPECT_TRUE(text.contains(e.file)) << e.file;
}

TEST(ExampleFilesTest, EachMakesAFullSheetOfItsUnitWithoutAShortfall) {
    for (const Example& example : kExamples) {
        SCOPED_TRACE(example.file);
        const WindowSettings settings = ReadSettingsFile(QStringLiteral(SUMIVEX_EXAMPLES_DIR "/") +
                                                         QString::fromLatin1(example.file));
        EXPECT_EQ(settings.operation, example.operation);
        EXPECT_EQ(settings.count, 18);
        // The highest place holds no zero of the first operand, and nothing stands above it.
        EXPECT_GE(std::min(settings.Place(example.highest).upper.min,
                           settings.Place(example.highest).upper.max),
                  1);
        for (DigitPlace place : {DigitPlace::M, DigitPlace::S, DigitPlace::H}) {
            if (PlaceWeight(place) <= PlaceWeight(example.highest)) continue;
            EXPECT_EQ(settings.Place(place).upper, (BoundPair{0, 0}));
            EXPECT_EQ(settings.Place(place).lower, (BoundPair{0, 0}));
        }
        // Many sheets, so that a unit that only now and then falls short is caught.
        for (uint64_t seed = 1; seed <= 50; ++seed) {
            RandSeed(seed);
            testing::FakeHost host = testing::HostFor(settings);
            SheetState state;
            GenerateSheet(host, state);
            ASSERT_TRUE(host.warnings.empty()) << "seed " << seed;
            ASSERT_EQ(state.ProblemCount, 18);
            for (int k = 1; k <= 18; ++k)
                ASSERT_TRUE(Keeps(settings, state.Table[k].First, state.Table[k].Second))
                    << "seed " << seed << ", problem " << k << ": " << state.Table[k].FirstText
                    << ", " << state.Table[k].SecondText;
        }
    }
}

TEST(ExampleFilesTest, TheBorrowAcrossZeroHasAZeroTens) {
    const WindowSettings settings = ReadSettingsFile(
        QStringLiteral(SUMIVEX_EXAMPLES_DIR "/subtraction-3-digits-borrow-across-zero.sumivex"));
    EXPECT_EQ(settings.Place(DigitPlace::J).upper, (BoundPair{0, 0}));
    EXPECT_EQ(settings.Place(DigitPlace::J).carry, CarryMode::Required);
    EXPECT_EQ(settings.Place(DigitPlace::I).carry, CarryMode::Required);
    EXPECT_EQ(settings.Place(DigitPlace::H).carry, CarryMode::None);
}

}  // namespace
}  // namespace sumivex
