// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/command/class_set_command.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <exception>
#include <string>

#include "src/command/command_line.h"
#include "src/generation/class_set.h"
#include "src/generation/sheet_recipe.h"
#include "src/generation/sheet_state.h"
#include "src/printing/class_set_press.h"
#include "src/printing/printer.h"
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
        if (!options.pdf.isEmpty())
            printer.PrintToFile(options.pdf);
        else
            printer.PrintToQueue(options.printer);

        SetOrder order;
        order.First = options.from.value_or(settings.sheetNumber);
        order.Sheets = options.sheets;
        order.Key = options.key.value_or(NewSetKey());
        order.Answers = options.answers;
        SheetState like;
        like.LeftMargin = settings.leftMargin;

        const bool terminal = isatty(STDERR_FILENO) == 1;
        const SetProgress progress = [terminal](int done, int total) {
            if (terminal)
                PrintText(stderr, U("\r%1/%2").arg(done).arg(total) +
                                      (done == total ? QStringLiteral("\n") : QString()));
            return true;
        };
        const SetResult result = PressClassSetWithRetry(
            printer, recipe, order, options.key.has_value(), choices, like, progress);
        if (result.outcome != SetResult::Outcome::Printed) return Fail(result.Warning);
        if (!result.Warning.empty()) Fail(result.Warning);

        const QStringList targets = SetTargets(
            printer, order,
            U("プリンタ %1 (ジョブ %2 件)").arg(printer.QueueName()).arg(order.Answers ? 2 : 1));
        PrintText(stdout, SetSummary(order, targets) + QLatin1Char('\n'));
        return 0;
    } catch (const std::exception& error) {
        return Fail(std::string(error.what()));
    }
}

}  // namespace sumivex
