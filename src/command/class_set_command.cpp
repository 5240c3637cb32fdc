// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/command/class_set_command.h"

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <string>

#include "src/command/command_line.h"
#include "src/files/whole_files.h"
#include "src/generation/class_set.h"
#include "src/generation/sheet_recipe.h"
#include "src/generation/sheet_state.h"
#include "src/printing/class_set_press.h"
#include "src/printing/printer.h"
#include "src/printing/stop_signals.h"
#include "src/rendering/font_faces.h"
#include "src/settings/settings_file.h"
#include "src/text/utf8.h"

namespace sumivex {

namespace {

// Tells the reason on standard error, after the program's name.
int Fail(const QString& message) {
    PrintText(stderr, QCoreApplication::applicationName() + QStringLiteral(": ") + message +
                          QLatin1Char('\n'));
    return kClassSetFailed;
}

int Fail(const std::string& message) { return Fail(QString::fromStdString(message)); }

// Prints the summary of a set that is out; a summary that cannot be written is told on standard
// error with it, since it holds the set's key. A reader that has gone away must not end the
// program silently: with SIGPIPE ignored the write fails with EPIPE instead.
int PrintSummary(const QString& summary) {
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &before);
    const int error = PrintText(stdout, summary + QLatin1Char('\n'));
    sigaction(SIGPIPE, &before, nullptr);
    if (error == 0) return 0;
    return Fail(U("プリントはできましたが、結果を標準出力に書き込めません (%1): %2")
                    .arg(StreamFailure(error), summary));
}

}  // namespace

int RunClassSetCommand(const CommandLine& line) {
    const CommandLine::SetOptions& options = line.set;
    try {
        const WindowSettings settings =
            line.settingsFile.isEmpty() ? WindowSettings() : ReadSettingsFile(line.settingsFile);
        const FixedChoices choices = DrawingOf(settings);
        const SheetRecipe recipe = RecipeOf(settings);
        InstallFaceSubstitutions();

        TPrinter& printer = Printer();
        // A name of a folder gains no ".pdf": it is refused as it was given.
        if (options.pdf.endsWith(QLatin1Char('/')))
            return Fail(PdfNotWrittenMessage(options.pdf, TargetFault(options.pdf)));
        if (!options.pdf.isEmpty())
            printer.PrintToFile(options.pdf);
        else
            printer.PrintToQueue(options.printer);

        SetOrder order;
        order.First = options.from.value_or(settings.sheetNumber);
        order.Sheets = options.sheets;
        // A value out of range, as when --from is given; here the first number is the file's.
        if (const std::string fault = SetRangeFault(order.First, order.Sheets); !fault.empty()) {
            CommandLine wrong;
            wrong.action = CommandLine::Action::Error;
            wrong.error = QString::fromStdString(fault);
            return PrintCommandLineAnswer(wrong);
        }
        order.Key = options.key.value_or(NewSetKey());
        order.Answers = options.answers;
        SheetState like;
        like.LeftMargin = settings.leftMargin;

        const bool terminal = isatty(STDERR_FILENO) == 1;
        const SetProgress progress = [terminal](int done, int total) {
            if (terminal)
                PrintText(stderr, U("\r%1/%2").arg(QString::number(done), QString::number(total)) +
                                      (done == total ? QStringLiteral("\n") : QString()));
            return true;
        };
        const SetResult result = PressClassSetWithRetry(
            printer, recipe, order, options.key.has_value(), choices, like, progress);
        if (result.outcome != SetResult::Outcome::Printed) return Fail(result.Warning);
        if (!result.Warning.empty()) Fail(result.Warning);

        const QStringList targets =
            SetTargets(printer, order,
                       U("プリンタ %1 (ジョブ %2 件)")
                           .arg(printer.QueueName(), QString::number(order.Answers ? 2 : 1)));
        const int status = PrintSummary(SetSummary(order, targets));
        // Stopped once the set was out: it stays out, but the run did not end as it should.
        if (StopRequested()) return Fail(U("中断されました。プリントはその前に済んでいます"));
        return status;
    } catch (const std::exception& error) {
        return Fail(std::string(error.what()));
    }
}

}  // namespace sumivex
