// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The example settings files that are installed with the program: the list names each, and
// each reads, is the unit of practice its title says, and makes a full sheet of 18 problems
// that keep its rules without a shortfall.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "src/generation/random.h"
#include "src/generation/sheet_generation.h"
#include "src/settings/example_units.h"
#include "src/settings/settings_file.h"
#include "tests/support/settings_host.h"

namespace sumivex {
namespace {

// Dividing drops the digits below the place and the remainder drops those above: with a weight of
// 10, 305 gives 30 and then 0. A place above the number's highest digit gives 0.
int32_t DigitAt(int32_t value, DigitPlace place) { return value / PlaceWeight(place) % 10; }

// Whether `first` and `second` keep every place's bounds and carry mode of `settings`.
::testing::AssertionResult Keeps(const WindowSettings& settings, int32_t first, int32_t second) {
    // The carry or borrow passes from one place to the next, so kDrawOrder has to run from the
    // lowest place upward for this sum to be right.
    int32_t carry = 0;
    for (DigitPlace place : kDrawOrder) {
        const PlaceSettings& p = settings.Place(place);
        const int32_t a = DigitAt(first, place);
        const int32_t b = DigitAt(second, place);
        // A pair may hold its bounds in either order, so 7 to 3 means the same digits as 3 to 7.
        const auto within = [](int32_t d, BoundPair pair) {
            return d >= std::min(pair.min, pair.max) && d <= std::max(pair.min, pair.max);
        };
        if (!within(a, p.upper) || !within(b, p.lower))
            return ::testing::AssertionFailure()
                   << "a digit out of its range at " << PlaceLetter(place);
        const bool add = settings.operation == Operation::Add;
        // An addition carries when the digits and the incoming carry reach 10, as in 7 + 2 + 1. A
        // subtraction borrows when the digit left falls below zero, as in 4 - 4 - 1. Only the
        // modes Required and None restrict this.
        const bool passes = add ? a + b + carry >= 10 : a - b - carry < 0;
        if ((p.carry == CarryMode::Required && !passes) || (p.carry == CarryMode::None && passes))
            return ::testing::AssertionFailure()
                   << "the carry mode broken at " << PlaceLetter(place);
        carry = passes ? 1 : 0;
    }
    return ::testing::AssertionSuccess();
}

// The units of the examples folder's list.
std::vector<ExampleUnit> Units() { return ReadExampleUnits(QStringLiteral(SUMIVEX_EXAMPLES_DIR)); }

TEST(ExampleFilesTest, TheListNamesEveryExampleOnceAndTheReadmeListsThem) {
    const std::vector<ExampleUnit> units = Units();
    // Step by step through the first four school years, a dozen units and more.
    EXPECT_GE(units.size(), 12u);
    QStringList listed;
    std::set<int> years;
    for (const ExampleUnit& unit : units) {
        listed << QFileInfo(unit.path).fileName();
        years.insert(unit.year);
    }
    EXPECT_EQ(years, (std::set<int>{1, 2, 3, 4}));
    // In the order of the school years.
    EXPECT_TRUE(
        std::is_sorted(units.begin(), units.end(),
                       [](const ExampleUnit& a, const ExampleUnit& b) { return a.year < b.year; }));
    QStringList files = QDir(QStringLiteral(SUMIVEX_EXAMPLES_DIR))
                            .entryList({QStringLiteral("*.sumivex")}, QDir::Files, QDir::Name);
    QStringList sorted = listed;
    sorted.sort();
    EXPECT_EQ(sorted, files);
    EXPECT_EQ(sorted.size(), QSet<QString>(sorted.begin(), sorted.end()).size());
    QFile readme(QStringLiteral(SUMIVEX_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    for (const ExampleUnit& unit : units) {
        EXPECT_TRUE(text.contains(QFileInfo(unit.path).fileName())) << unit.path.toStdString();
        EXPECT_TRUE(text.contains(unit.title)) << unit.title.toStdString();
    }
}

// The highest place that holds a digit: none above it does.
DigitPlace HighestPlace(const WindowSettings& settings) {
    for (DigitPlace place : {DigitPlace::M, DigitPlace::S, DigitPlace::H, DigitPlace::J}) {
        const PlaceSettings& p = settings.Place(place);
        if (p.upper != BoundPair{0, 0} || p.lower != BoundPair{0, 0}) return place;
    }
    return DigitPlace::I;
}

TEST(ExampleFilesTest, EachMakesAFullSheetOfItsUnitWithoutAShortfall) {
    for (const ExampleUnit& unit : Units()) {
        SCOPED_TRACE(unit.path.toStdString());
        const WindowSettings settings = ReadSettingsFile(unit.path);
        // The title says the operation.
        EXPECT_EQ(settings.operation, unit.title.startsWith(QString::fromUtf8("たし算"))
                                          ? Operation::Add
                                          : Operation::Subtract);
        EXPECT_TRUE(unit.title.startsWith(QString::fromUtf8("たし算")) ||
                    unit.title.startsWith(QString::fromUtf8("ひき算")));
        EXPECT_EQ(settings.count, 18);
        // The first operand's highest place holds no zero.
        const BoundPair highest = settings.Place(HighestPlace(settings)).upper;
        EXPECT_GE(std::min(highest.min, highest.max), 1);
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

// In 302 - 145 the last digits borrow, then 0 - 4 - 1 = -5 borrows again, and 3 - 1 - 1 = 1 ends
// the chain. With a borrow coming in, a zero digit always falls below zero, even against another
// zero.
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
