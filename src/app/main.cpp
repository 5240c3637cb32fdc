// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <memory>

#include "src/command/class_set_command.h"
#include "src/command/command_line.h"
#include "src/printing/stop_signals.h"
#include "src/ui/display_setup.h"
#include "src/ui/fmain.h"
#include "src/ui/font_configuration.h"
#include "src/ui/resource_picture.h"
#include "src/ui/runtime_folder.h"
#include "src/ui/settings_controls.h"
#include "src/ui/translations.h"

// Reads the command line, then either prints the class set it asks for (--sheets) or creates
// the main window, with the settings file it names, and runs the event loop until the window
// is closed.
int main(int argc, char* argv[]) {
    using sumivex::CommandLine;
    sumivex::ReserveStandardStreams();
    QCoreApplication::setApplicationVersion(QStringLiteral(SUMIVEX_VERSION));

    // Read before any window system is touched, so that the help, the version and a wrong
    // option need no display. With a display, a wrong option is judged again once Qt has taken
    // its own options (-platform, -style, …) out of the arguments.
    const CommandLine early = sumivex::ParseCommandLine(sumivex::ArgumentsOf(argc, argv));
    if (early.action == CommandLine::Action::Help || early.action == CommandLine::Action::Version ||
        (early.action == CommandLine::Action::Error && !sumivex::HasDisplay())) {
        QCoreApplication core(argc, argv);
        sumivex::InstallJapaneseTranslation(core);
        return sumivex::PrintCommandLineAnswer(
            sumivex::ParseCommandLine(QCoreApplication::arguments()));
    }

    // A class set from the command line is drawn without a window: on Qt's offscreen platform
    // unless one is named, so that it runs from a script or a terminal without a display.
    if (early.action == CommandLine::Action::ClassSet) {
        // A stop asked by a signal takes back what the set holds in the queue.
        sumivex::InstallStopSignals();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
        // Run from a script, where Qt would warn of the missing runtime folder.
        const sumivex::PrivateRuntimeFolder runtime;
        QGuiApplication gui(argc, argv);
        sumivex::InstallJapaneseTranslation(gui);
        const CommandLine line = sumivex::ParseCommandLine(QCoreApplication::arguments());
        if (line.action != CommandLine::Action::ClassSet)
            return sumivex::PrintCommandLineAnswer(line);
        return sumivex::RunClassSetCommand(line);
    }

    if (!sumivex::HasDisplay()) {
        std::fputs(
            "sumivex: ウィンドウを表示するディスプレイがありません: DISPLAY も WAYLAND_DISPLAY も "
            "(QT_QPA_PLATFORM も) "
            "設定されていません。デスクトップのセッションから起動してください\n",
            stderr);
        return 1;
    }
    sumivex::FontConfigurationReader fonts;
    const std::unique_ptr<QApplication> app = sumivex::MakeApplication(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sumivex.sumivex"));
    sumivex::InstallJapaneseTranslation(*app);
    const CommandLine line = sumivex::ParseCommandLine(QCoreApplication::arguments());
    if (line.action != CommandLine::Action::Window) return sumivex::PrintCommandLineAnswer(line);

    sumivex::ReadProgramPictures();
    sumivex::ReadStylePictures();
    fonts.Wait();
    // A signal ends the run with status 1: the window's print, given up as the window goes,
    // takes back what it holds in the queue.
    QSocketNotifier stopSignals(sumivex::InstallStopSignals(), QSocketNotifier::Read);
    QObject::connect(&stopSignals, &QSocketNotifier::activated, [] { QCoreApplication::exit(1); });
    sumivex::TForm1 form;
    form.show();
    if (!line.settingsFile.isEmpty()) sumivex::OpenSettingsAtStart(form, line.settingsFile);
    return QApplication::exec();
}
