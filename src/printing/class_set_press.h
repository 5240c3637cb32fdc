// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

#include "src/generation/class_set.h"
#include "src/printing/print_press.h"
#include "src/rendering/sheet_choices.h"
#include "src/settings/window_settings.h"

namespace sumivex {

class TPrinter;

// What a class set is asked for: sheets First to First + Sheets - 1 of the set with Key.
struct SetOrder {
    int32_t First = 1;
    int32_t Sheets = 1;
    uint64_t Key = 0;
    bool Answers = false;
};

// How the press of a class set ended.
struct SetResult {
    enum class Outcome {
        Printed,  // every job delivered
        Stopped,  // stopped by its progress before anything was delivered
        Refused,  // the set cannot be made (see Set.status); nothing printed
    };
    Outcome outcome = Outcome::Refused;
    ClassSet Set;         // the set as made (its sheets, or why there are none)
    std::string Warning;  // the set's warning (SetWarningText), empty when there is none
};

// The largest new key: eight digits at most, few enough to read off a sheet and type again.
// Any 64-bit key is still a set's key.
inline constexpr uint64_t kLargestNewSetKey = 99'999'999;

// A new key for a set, 0 to kLargestNewSetKey, from the system's random source: never from
// the program's sheet generator, whose sequence the window's previews go on with.
uint64_t NewSetKey();

// The note a set's documents carry in their metadata: "セットのキー" and the key in decimal.
QString SetKeyNote(uint64_t key);

// Makes the set `order` asks for from `recipe` and, when it can be made, prints it with
// PrintSet on a state of its own that starts as `like` (the margins of the window), never
// touching `like`. Throws as PrintSet does, and std::out_of_range for a number of sheets
// outside 1 to kMaxSetSheets or numbers past the largest 32-bit integer.
SetResult PressClassSet(TPrinter& printer, const SheetRecipe& recipe, const SetOrder& order,
                        const SheetChoices& choices, const SheetState& like,
                        const SetProgress& progress);

// PressClassSet, and when two sheets of the set come out the same by chance under a key that
// was not given (`keyGiven` false), the set of another key, up to three more times; the
// sheets of a given key must be that key's. `order.Key` ends as the key of the set made.
SetResult PressClassSetWithRetry(TPrinter& printer, const SheetRecipe& recipe, SetOrder& order,
                                 bool keyGiven, const SheetChoices& choices, const SheetState& like,
                                 const SetProgress& progress);

// The one-line summary of a set that was printed: the sheets, their numbers, the key and
// where the jobs went (`targets`: the files, or the queue, shown escaped as ShownText shows them).
QString SetSummary(const SetOrder& order, const QStringList& targets);

// The message for the teacher once the window has printed `order` to `targets` (the files
// written, else the queue's name): what was printed (its sheets and numbers, "No.17 の1枚" for
// one, whether with answers), where to, and the set's key with what it is for. Names are shown
// escaped.
QString SetMessage(const SetOrder& order, const QStringList& targets, bool toFiles);

// Where a printed set went, for SetSummary: the PDF file and, when the order has answers, the
// answers' file; or `queue`, the caller's wording of the printer's queue.
QStringList SetTargets(const TPrinter& printer, const SetOrder& order, const QString& queue);

// The drawing choices that `settings` hold.
inline FixedChoices DrawingOf(const WindowSettings& settings) {
    return FixedChoices(settings.style, settings.grid, settings.lineWidth);
}

}  // namespace sumivex
