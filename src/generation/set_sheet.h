// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "src/generation/problem_space.h"
#include "src/generation/sheet_recipe.h"
#include "src/generation/sheet_state.h"

namespace sumivex {

// From how many distinct sheets on the sheets of a set are drawn rather than picked; see
// SetSheetMaker.
inline constexpr uint64_t kDrawnSheetsFrom = uint64_t{1} << 48;

// One sheet of a set: its number and its problems, with their texts.
struct SetSheet {
    int32_t Number = 0;                 // the sheet number of its heading
    std::vector<ProblemSlot> Problems;  // in sheet order; slot k of the table is Problems[k-1]
    bool Shortfall = false;             // fewer problems than the recipe's count
    Operation Op = Operation::Add;      // the operation the problems were made for
};

// The seed of the generator that draws sheet `number` of the set with `key`.
uint64_t SheetSeed(uint64_t key, int32_t number);

// Makes the sheets of one set: every sheet follows from the recipe, the set key and its own
// number alone, whichever sheets are made with it, in whichever order or thread, so a single
// sheet made again later is the sheet the set held. It never draws from the program-wide
// generator, so sets may be made on any thread while the window goes on using it.
//
// Keeping the sheets of a set apart takes one of two ways, chosen by how many distinct sheets
// the recipe allows (D, from ProblemSpace), never by the set:
// - Many (at least kDrawnSheetsFrom, and enough problems for full sheets): each sheet is drawn
//   as GenerateSheet draws one, by the same digit draw and the same rules, from a generator of
//   its own seeded by SheetSeed. When the problems are about equally likely, two sheets of a
//   set of 200 match by chance in fewer than one set in 10^10; a set in which two do is refused
//   (SetStatus::RepeatedSheet) rather than one of them drawn again, which would make that
//   sheet depend on the other, so that made alone it would come out differently.
// - Few: drawn sheets would match often, so sheet n is the sheet of rank P(n mod D) among all
//   D sheets, for a shuffle P chosen by the key. Any D consecutive numbers then hold D
//   different sheets, and a set is refused only when the recipe allows fewer sheets than it
//   asks for. These sheets keep every rule too, each of them with the same chance.
class SetSheetMaker {
  public:
    // A maker for the sheets of the set with `key`; `drawnFrom` moves the boundary between
    // the two ways (tests). Throws std::invalid_argument for a recipe that MakeRecipe cannot
    // give: a count outside 1 to kMaxSheetProblems, or a range that is not ordered digits.
    SetSheetMaker(const SheetRecipe& recipe, uint64_t key, uint64_t drawnFrom = kDrawnSheetsFrom);

    // The distinct problems and sheets the recipe allows.
    const ProblemSpace& Space() const { return space_; }

    // Whether sheets are drawn (many distinct sheets) rather than picked by rank (few).
    bool Drawn() const { return drawn_; }

    // Sheet `number` of the set; safe to call from several threads at once.
    SetSheet Sheet(int32_t number) const;

  private:
    SetSheet DrawnSheet(int32_t number) const;
    SetSheet PickedSheet(int32_t number) const;

    SheetRecipe recipe_;
    uint64_t key_;
    ProblemSpace space_;
    bool drawn_;
};

// Sheet `number` of the set with `key` made from `recipe`, as MakeClassSet makes it.
SetSheet MakeSetSheet(const SheetRecipe& recipe, uint64_t key, int32_t number);

// Puts `sheet` into `state` as a generation would leave it for drawing: the sheet number,
// the count and the slots with their texts, the sheet marked ready.
void PutOnState(const SetSheet& sheet, SheetState& state);

}  // namespace sumivex
