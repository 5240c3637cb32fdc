// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The pages a job is laid out on: inside a queue's declared area by the clearance, inside the
// margins of an unknown printer with the sheet centred, and the paper of a queue without one.
#include "src/printing/page_margins.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QRectF>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cmath>
#include <optional>
#include <utility>

#include "src/rendering/sheet_layout.h"

namespace sumivex {
namespace {

// Sets an environment variable, or removes it, for as long as it lives.
class ScopedVariable {
  public:
    // Reads the old value before either branch changes it. A null `value` means the variable is to
    // be absent, which is not the same as set to an empty string.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
        if (value != nullptr)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // Puts the environment back when the scope ends, also when a failed ASSERT returns early from
    // the test.
    ~ScopedVariable() {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps after someone else had set it
    // again.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Only the pointer is kept, so the name has to outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set before, so that the destructor removes it instead of
    // leaving an empty one.
    std::optional<QByteArray> old_;
};

constexpr double kEpsilon = 1e-6;
// One point in millimetres, about 0.353: the most that widening to a whole point can add.
constexpr double kPoint = 25.4 / 72;

// Each margin of `page` is `expected` (millimetres) widened to the next whole point, never less.
void ExpectMargins(const QPageLayout& page, const QMarginsF& expected) {
    const QMarginsF mm = page.margins(QPageLayout::Millimeter);
    const QMarginsF points = page.margins(QPageLayout::Point);
    const double got[] = {mm.left(), mm.top(), mm.right(), mm.bottom()};
    const double whole[] = {points.left(), points.top(), points.right(), points.bottom()};
    const double wanted[] = {expected.left(), expected.top(), expected.right(), expected.bottom()};
    for (int edge = 0; edge < 4; ++edge) {
        SCOPED_TRACE(edge);
        // For example 17 mm is 48.19 pt and becomes 49 pt, or 17.29 mm: not below 17 and still
        // under 17 + 0.353. A margin of 12.7 mm is exactly 36 pt and has to stay there.
        EXPECT_GE(got[edge], wanted[edge] - kEpsilon);
        EXPECT_LT(got[edge], wanted[edge] + kPoint);
        EXPECT_NEAR(whole[edge], std::round(whole[edge]), kEpsilon);
    }
}

TEST(QueuePageLayoutTest, KeepsTheClearanceInsideTheDeclaredAreaUnrounded) {
    struct Case {
        const char* name;
        QPageSize size;
        // In the order of QMarginsF: left, top, right, bottom.
        QMarginsF declared;  // millimetres
    };
    const Case cases[] = {
        {"10 mm, which no whole point gives", QPageSize(QPageSize::A4), {10, 10, 10, 10}},
        {"no margins declared", QPageSize(QPageSize::A4), {0, 0, 0, 0}},
        {"an inkjet's B5 of 518 x 727 pt, 47 pt at the foot",
         QPageSize(QSizeF(518, 727), QPageSize::Point, QString(), QPageSize::ExactMatch),
         {3.4, 3.0, 3.4, 47 * 25.4 / 72}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPageLayout page = QueuePageLayout(c.size, c.declared);
        EXPECT_EQ(page.orientation(), QPageLayout::Portrait);
        // Compares the dimensions and not the name, so the custom B5 size can be checked like A4.
        EXPECT_TRUE(page.pageSize().isEquivalentTo(c.size));
        const double k = kClearanceMm;
        // Declared margin and clearance are added first and the sum is widened once. Widening each
        // by itself could add more than a point in all and break the upper bound.
        ExpectMargins(page, c.declared + QMarginsF(k, k, k, k));
        // The printable rectangle at 300 dpi lies inside the declared area less the clearance.
        const double dpmm = 300 / 25.4;
        // Built from the full sheet in millimetres, not from the page's own margins, so the pixel
        // check does not lean on the values it is testing.
        const QRectF inside = page.fullRect(QPageLayout::Millimeter)
                                  .marginsRemoved(c.declared + QMarginsF(k, k, k, k));
        const QRect paint = page.paintRectPixels(300);
        EXPECT_GE(paint.left(), inside.left() * dpmm - kEpsilon);
        EXPECT_GE(paint.top(), inside.top() * dpmm - kEpsilon);
        // QRect::right() is left + width - 1, one pixel short of the true edge, hence the sum;
        // QRectF::right() has no such offset. At 300 dpi an edge at 200 mm lies at 2362.2 px, so
        // the paint may reach 2362 but not 2363.
        EXPECT_LE(paint.left() + paint.width(), inside.right() * dpmm + kEpsilon);
        EXPECT_LE(paint.top() + paint.height(), inside.bottom() * dpmm + kEpsilon);
    }
}

TEST(UnknownPrinterLayoutTest, PrintableByCommonPrintersAndTheSheetCentred) {
    struct Case {
        const char* name;
        QPageSize size;
        QMarginsF chosen;
        QMarginsF expected;  // millimetres
    };
    // Letter is short for the sheet: its sides widen until the area has the sheet's shape.
    const double letterHeight = 279.4 - 12.7 - 17;
    // The width the sheet needs at this height is taken from the paper's width, and half of the
    // rest goes to each side. Multiplying by letterHeight first keeps the whole expression in
    // double.
    const double letterSide = (215.9 - letterHeight * kPaneWidth / kPaneHeight) / 2;
    // Chosen margins can widen the least ones of 12.7 mm, and 17 mm at the foot, but not narrow
    // them: 5 mm all round gives the same as none chosen. With 20 mm left and 14 mm right, both
    // sides become 20 to keep the sheet centred.
    const Case cases[] = {
        {"A4: the width fills", QPageSize(QPageSize::A4), {}, {12.7, 12.7, 12.7, 17}},
        {"Letter: the height fills",
         QPageSize(QPageSize::Letter),
         {},
         {letterSide, 12.7, letterSide, 17}},
        {"wider margins chosen", QPageSize(QPageSize::A4), {20, 15, 14, 30}, {20, 15, 20, 30}},
        {"narrower margins chosen", QPageSize(QPageSize::A4), {5, 5, 5, 5}, {12.7, 12.7, 12.7, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPageLayout page = UnknownPrinterLayout(c.size, c.chosen);
        EXPECT_TRUE(page.pageSize().isEquivalentTo(c.size));
        ExpectMargins(page, c.expected);
        // Taken in points, where the margins are whole numbers, so the two sides can be compared
        // exactly.
        const QMarginsF m = page.margins(QPageLayout::Point);
        EXPECT_EQ(m.left(), m.right()) << "centred";
        const QRectF paint = page.paintRect(QPageLayout::Millimeter);
        // The area may not be wider in shape than the sheet. Widening the foot from 17 mm to 49 pt
        // makes the area shorter, and the sides have to be wide enough for that too.
        EXPECT_LE(paint.width() / paint.height(), double(kPaneWidth) / kPaneHeight + kEpsilon);
    }
}

TEST(DefaultPaperTest, LibpapersSettingElseTheLocales) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("papersize"));
    {
        // The inner block closes the file, which writes out what QFile has buffered, before
        // DefaultPaper is asked to read it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("# the paper of this machine\n\n  Letter\n");
    }
    // The cases hold bare pointers into these arrays, so both need a name and must live to the end
    // of the test.
    const QByteArray conf = QFile::encodeName(file);
    // A path in the temporary directory at which no file is ever created.
    const QByteArray missing = QFile::encodeName(dir.filePath(QStringLiteral("none")));
    struct Case {
        const char* name;
        const char* papersize;  // PAPERSIZE; null: unset
        const char* papersizeFile;
        QPageSize::PageSizeId expected;
    };
    const Case cases[] = {
        {"PAPERSIZE", "a5", conf.constData(), QPageSize::A5},
        {"PAPERSIZE in capitals", "LEGAL", nullptr, QPageSize::Legal},
        {"the file of PAPERCONF, after a comment", nullptr, conf.constData(), QPageSize::Letter},
        {"an unknown PAPERSIZE: the file", "folio-ish", conf.constData(), QPageSize::Letter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are restored at the end of each round, so no case sees the setting of the
        // one before.
        const ScopedVariable size("PAPERSIZE", c.papersize);
        const ScopedVariable where("PAPERCONF", c.papersizeFile);
        EXPECT_EQ(DefaultPaper(QLocale(QLocale::English, QLocale::UnitedStates)).id(), c.expected);
    }
    // Without a setting, the locale's: A4 in Japan, Letter in the United States.
    const ScopedVariable size("PAPERSIZE", nullptr);
    const ScopedVariable where("PAPERCONF", missing.constData());
    // The braced list needs elements of one type: std::pair deduces const char* for each name, not
    // an array.
    for (const auto& [name, expected] :
         {std::pair{"ja_JP", QPageSize::A4}, std::pair{"en_US", QPageSize::Letter},
          std::pair{"de_DE", QPageSize::A4}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DefaultPaper(QLocale(QString::fromLatin1(name))).id(), expected);
    }
}

TEST(PaperNamedTest, KnowsLibpapersNames) {
    struct Case {
        const char* name;
        QPageSize::PageSizeId id;
    };
    // The names come in small letters, capitals and mixed case, since the match must not depend on
    // case.
    const Case cases[] = {{"a4", QPageSize::A4},
                          {"A3", QPageSize::A3},
                          {"b5", QPageSize::B5},
                          {"letter", QPageSize::Letter},
                          {"Tabloid", QPageSize::Tabloid}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaperNamed(QString::fromLatin1(c.name)).id(), c.id);
    }
    // The whole name has to match: "a4x" does not pass for A4. An unknown or empty name gives an
    // invalid QPageSize, not some default paper.
    for (const char* unknown : {"", "a4x", "quarto-ish"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(PaperNamed(QString::fromLatin1(unknown)).isValid());
    }
}

}  // namespace
}  // namespace sumivex
