// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace sumivex {

bool InstallJapaneseTranslation(QCoreApplication& app) {
    // Owned by the application, so that they serve as long as the application runs. Qt asks
    // the translator installed last first, so ours only adds to Qt's catalogue.
    auto* qt = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const bool qtLoaded = qt->load(QLocale(QLocale::Japanese, QLocale::Japan),
                                   QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
                          QCoreApplication::installTranslator(qt);
    if (!qtLoaded) delete qt;
    auto* own = new QTranslator(&app);
    if (own->load(QStringLiteral(":/sumivex/translations/sumivex_qt_ja.qm")))
        QCoreApplication::installTranslator(own);
    else
        delete own;
    return qtLoaded;
}

}  // namespace sumivex
