// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/class_set_press.h"

#include <QDir>
#include <random>

#include "src/generation/int32_math.h"
#include "src/printing/printer.h"
#include "src/text/utf8.h"

namespace sumivex {

// Makes a class set, prints it and words the result for the user. The order's key goes into
// MakeClassSet, and only a set that comes back ready reaches PrintSet, with the key as its note.
// PressClassSetWithRetry wraps that path and may write a new key into the order, so the summary
// and message have to be built from the order after the press has returned.
uint64_t NewSetKey() {
    std::random_device device;
    // Both ends of the distribution are inclusive, so 0 is a possible key as well as the largest.
    return std::uniform_int_distribution<uint64_t>(0, kLargestNewSetKey)(device);
}

QString SetKeyNote(uint64_t key) { return U("セットのキー ") + QString::number(key); }

SetResult PressClassSet(TPrinter& printer, const SheetRecipe& recipe, const SetOrder& order,
                        const SheetChoices& choices, const SheetState& like,
                        const SetProgress& progress) {
    SetResult result;
    result.Set = MakeClassSet(recipe, order.Key, order.First, order.Sheets);
    result.Warning = SetWarningText(result.Set);
    // Returning here leaves the outcome at its default, Refused, with the warning already filled
    // in for the caller.
    if (result.Set.status != SetStatus::Ready) return result;
    SheetState state = like;
    // Whether answers are printed is passed to PrintSet as order.Answers, so a flag copied from
    // `like` must not carry over.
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
    // A set with a repeated sheet returned before PrintSet, so pressing again cannot print
    // anything twice. If the fourth press repeats too, its refusal is returned and the order holds
    // the last key tried.
    for (int again = 0; again < 3 && !keyGiven && result.Set.status == SetStatus::RepeatedSheet;
         ++again) {
        order.Key = NewSetKey();
        result = PressClassSet(printer, recipe, order, choices, like, progress);
    }
    return result;
}

QString SetSummary(const SetOrder& order, const QStringList& targets) {
    // The first sheet counts too: First 17 with 3 sheets ends at 19.
    const int32_t last = WrapAdd(order.First, order.Sheets - 1);
    QStringList shown;
    for (const QString& target : targets) shown << ShownText(target);
    // One call with several arguments fills the markers in a single pass, so a "%2" inside a file
    // name stays as it is; chained calls would replace it.
    return U("%1 枚 (No.%2～No.%3)%4、セットのキー %5: %6")
        .arg(QString::number(order.Sheets), QString::number(order.First), QString::number(last),
             order.Answers ? U("、解答付き") : QString(), QString::number(order.Key),
             shown.join(U("、")));
}

QString SetMessage(const SetOrder& order, const QStringList& targets, bool toFiles) {
    const int32_t last = WrapAdd(order.First, order.Sheets - 1);
    const QString answers = order.Answers ? U("、解答付き") : QString();
    const QString what = order.Sheets == 1
                             ? U("No.%1 の1枚%2").arg(QString::number(order.First), answers)
                             : U("%1枚 (No.%2～No.%3%4)")
                                   .arg(QString::number(order.Sheets), QString::number(order.First),
                                        QString::number(last), answers);
    QStringList shown;
    for (const QString& target : targets) shown << ShownText(target);
    // Files are listed one per line, while a printer is named by the first target alone; value(0)
    // gives an empty string if the list is empty.
    const QString where =
        toFiles ? U("PDF ファイルに保存しました:\n%1").arg(shown.join(QLatin1Char('\n')))
                : U("プリンタ「%1」で印刷しました。").arg(shown.value(0));
    return U("%1のプリントを作りました。\n%2\n\nセットのキー: %3\n"
             "このキーを控えておくと、なくしたプリントを同じ問題でもう一度印刷できます"
             " (同じ設定でプリント番号をその番号にし、「まとめて印刷…」で枚数 1 "
             "とこのキーを入力)。")
        .arg(what, where, QString::number(order.Key));
}

QStringList SetTargets(const TPrinter& printer, const SetOrder& order, const QString& queue) {
    // A queue stays a single entry even with answers; only file output gets a second name, after
    // that of the sheets.
    if (!printer.PrintsToFile()) return {queue};
    QStringList files{QDir::toNativeSeparators(printer.OutputFileName())};
    if (order.Answers) files << QDir::toNativeSeparators(AnswerFileName(printer.OutputFileName()));
    return files;
}

}  // namespace sumivex
