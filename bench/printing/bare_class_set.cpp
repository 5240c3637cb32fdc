// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the whole-process class set benchmark: a bare program, built with the same
// compiler, flags and Qt as the program, that writes the pages a class set's press writes with
// plain QPdfWriter and QPainter calls, its problem pages into one PDF file and its answer pages
// into another, one after the other on one thread.
//   bare_class_set SCRIPT PROBLEMS.pdf [ANSWERS.pdf]
// SCRIPT is what page_script.h's WriteSetScript wrote of the set's press: the texts at their
// baselines in their fonts, the fills and the dashed strokes, so that the pages come out as the
// press's, down to their content streams. Exits with 1, saying why, when a file is not written.
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <exception>

#include "bench/printing/page_script.h"

namespace {

int Fail(const char* why, const QString& name) {
    std::fprintf(stderr, "bare_class_set: %s: %s\n", why, name.toLocal8Bit().constData());
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: bare_class_set SCRIPT PROBLEMS.pdf [ANSWERS.pdf]\n", stderr);
        return 2;
    }
    QFile in(arguments[1]);
    if (!in.open(QIODevice::ReadOnly)) return Fail("cannot read the script", arguments[1]);
    sumivex::bench::SetScript script;
    try {
        script = sumivex::bench::ReadSetScript(in);
    } catch (const std::exception& error) {
        return Fail(error.what(), arguments[1]);
    }
    const std::vector<QFont> fonts = sumivex::bench::ScriptFonts(script);
    for (size_t job = 0; job < script.Jobs.size() && job + 2 < size_t(arguments.size()); ++job) {
        const QString name = arguments[static_cast<qsizetype>(job) + 2];
        const QByteArray document = sumivex::bench::DrawScriptJob(script, script.Jobs[job], fonts);
        QSaveFile out(name);
        if (document.isEmpty() || !out.open(QIODevice::WriteOnly) ||
            out.write(document) != document.size() || !out.commit())
            return Fail("cannot write", name);
    }
    return 0;
}
