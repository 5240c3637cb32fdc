// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/page_margins.h"

#include <QFile>
#include <QLocale>
#include <QSizeF>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "src/rendering/sheet_layout.h"

namespace sumivex {

namespace {

// The portrait page of `size` inside at least `mm` on each edge. Qt lays a page out in whole
// points whatever unit its margins are given in, so each margin is widened to the next whole
// point rather than rounded, which could take up to half a point off the clearance.
QPageLayout PortraitLayout(const QPageSize& size, const QMarginsF& mm) {
    const auto points = [](double length) { return std::ceil(length * 72 / 25.4 - 1e-9); };
    const QMarginsF margins(points(mm.left()), points(mm.top()), points(mm.right()),
                            points(mm.bottom()));
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point);
}

// The first word of libpaper's setting of the paper: PAPERSIZE, else its file.
QString LibpaperSetting() {
    const QString variable = qEnvironmentVariable("PAPERSIZE").trimmed();
    if (!variable.isEmpty()) return variable;
    QString path = qEnvironmentVariable("PAPERCONF");
    if (path.isEmpty()) path = QStringLiteral("/etc/papersize");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    // Lines starting with '#' are comments; the first other word names the paper.
    while (!file.atEnd()) {
        const QString line = QString::fromLocal8Bit(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        return line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    }
    return QString();
}

}  // namespace

QPageLayout QueuePageLayout(const QPageSize& size, const QMarginsF& declaredMm) {
    const QMarginsF clear(kClearanceMm, kClearanceMm, kClearanceMm, kClearanceMm);
    return PortraitLayout(size, declaredMm + clear);
}

QPageLayout UnknownPrinterLayout(const QPageSize& size, const QMarginsF& chosenMm) {
    const QSizeF paper = size.size(QPageSize::Millimeter);
    double side = std::max({kUnknownSideMm, chosenMm.left(), chosenMm.right()});
    const double top = std::max(kUnknownSideMm, chosenMm.top());
    const double foot = std::max(kUnknownFootMm, chosenMm.bottom());
    // A sheet narrower than the area, its height filled, stands in the middle.
    const double height = paper.height() - top - foot;
    const double width = height * kPaneWidth / kPaneHeight;
    side = std::max(side, (paper.width() - width) / 2);
    return PortraitLayout(size, QMarginsF(side, top, side, foot));
}

QPageSize PaperNamed(const QString& name) {
    struct Named {
        const char* name;
        QPageSize::PageSizeId id;
    };
    static const Named kPapers[] = {
        {"a3", QPageSize::A3},           {"a4", QPageSize::A4},
        {"a5", QPageSize::A5},           {"b4", QPageSize::B4},
        {"b5", QPageSize::B5},           {"letter", QPageSize::Letter},
        {"legal", QPageSize::Legal},     {"executive", QPageSize::Executive},
        {"tabloid", QPageSize::Tabloid}, {"ledger", QPageSize::Ledger},
    };
    for (const Named& paper : kPapers) {
        if (name.compare(QLatin1String(paper.name), Qt::CaseInsensitive) == 0)
            return QPageSize(paper.id);
    }
    return QPageSize();
}

QPageSize DefaultPaper(const QLocale& locale) {
    const QPageSize set = PaperNamed(LibpaperSetting());
    if (set.isValid()) return set;
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

}  // namespace sumivex
