// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/class_set_press.h"

#include <QDir>
#include <random>

#include "src/generation/int32_math.h"
#include "src/printing/printer.h"
#include "src/text/utf8.h"

namespace sumivex {

uint64_t NewSetKey() {
    std::random_device device;
    return (uint64_t{device()} << 32) ^ uint64_t { device() };
}

QString SetKeyNote(uint64_t key) { return U("セットのキー ") + QString::number(key); }

SetResult PressClassSet(TPrinter& printer, const SheetRecipe& recipe, const SetOrder& order,
                        const SheetChoices& choices, const SheetState& like,
                        const SetProgress& progress) {
    SetResult result;
    result.Set = MakeClassSet(recipe, order.Key, order.First, order.Sheets);
    result.Warning = SetWarningText(result.Set);
    if (result.Set.status != SetStatus::Ready) return result;
    SheetState state = like;
    state.ShowAnswers = 0;
    const bool printed = PrintSet(printer, result.Set.sheets, order.Answers, choices, state,
                                  SetKeyNote(order.Key), progress);
    result.outcome = printed ? SetResult::Outcome::Printed : SetResult::Outcome::Stopped;
    return result;
}

SetResult PressClassSetWithRetry(TPrinter& printer, const SheetRecipe& recipe, SetOrder& order,
                                 bool keyGiven, const SheetChoices& choices, const SheetState& like,
                                 const SetProgress& progress) {
    SetResult result = PressClassSet(printer, recipe, order, choices, like, progress);
    for (int again = 0; again < 3 && !keyGiven && result.Set.status == SetStatus::RepeatedSheet;
         ++again) {
        order.Key = NewSetKey();
        result = PressClassSet(printer, recipe, order, choices, like, progress);
    }
    return result;
}

QString SetSummary(const SetOrder& order, const QStringList& targets) {
    const int32_t last = WrapAdd(order.First, order.Sheets - 1);
    QStringList shown;
    for (const QString& target : targets) shown << ShownText(target);
    return U("%1 枚 (No.%2～No.%3)%4、セットのキー %5: %6")
        .arg(QString::number(order.Sheets), QString::number(order.First), QString::number(last),
             order.Answers ? U("、解答付き") : QString(), QString::number(order.Key),
             shown.join(U("、")));
}

QStringList SetTargets(const TPrinter& printer, const SetOrder& order, const QString& queue) {
    if (!printer.PrintsToFile()) return {queue};
    QStringList files{QDir::toNativeSeparators(printer.OutputFileName())};
    if (order.Answers) files << QDir::toNativeSeparators(AnswerFileName(printer.OutputFileName()));
    return files;
}

}  // namespace sumivex
