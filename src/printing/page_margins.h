// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace sumivex {

// The clearance kept inside the printable area a queue declares, so that a driver whose paper
// differs from ours by a point, or a filter that centres the page, clips nothing.
inline constexpr double kClearanceMm = 1.0;
// The margins of a page whose printer is not known (a PDF file, printed later at 100 %, or a
// queue that declares no paper): what common desktop printers can print.
inline constexpr double kUnknownSideMm = 12.7;
inline constexpr double kUnknownFootMm = 17.0;

// The portrait page of `size` laid out `declaredMm` (left, top, right, bottom, in millimetres,
// as the queue declares them, unrounded) plus kClearanceMm inside each edge, each margin
// widened to the next whole point (Qt's unit of a page's layout).
QPageLayout QueuePageLayout(const QPageSize& size, const QMarginsF& declaredMm);

// The portrait page of `size` for a printer not known: margins of at least kUnknownSideMm
// (kUnknownFootMm at the foot), or `chosenMm` where wider, and the sides widened alike until
// the printable area has the sheet's proportions, so that the sheet is centred across the page;
// each margin widened to the next whole point.
QPageLayout UnknownPrinterLayout(const QPageSize& size, const QMarginsF& chosenMm = {});

// The paper libpaper names `name` ("a4", "letter", any case); invalid for a name it does not
// know.
QPageSize PaperNamed(const QString& name);

// The paper of a queue that declares none: libpaper's setting (PAPERSIZE, else the file named
// by PAPERCONF or /etc/papersize), else that of `locale` (Letter where it measures in US units,
// A4 elsewhere, Japan included).
QPageSize DefaultPaper(const QLocale& locale);

}  // namespace sumivex
