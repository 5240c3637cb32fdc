// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/sheet_generation.h"

#include <array>

#include "src/generation/conversion.h"
#include "src/generation/digit_pair.h"
#include "src/generation/int32_math.h"

namespace sumivex {

namespace {

struct PlaceSetting {
    PlaceBounds bounds;
    CarryMode mode = CarryMode::Mixed;
    int32_t weight = 0;
};

}  // namespace

int32_t GenerateSheet(GenerationHost& host, SheetState& state) {
    state.PrintNo = StrToInt(host.SheetNumberText());
    state.ProblemCount = ProblemCountFor(host.CountIndex());
    bool giveUp = false;
    state.SheetReady = 1;

    // The settings cannot change while the problems are drawn, so they are read once here,
    // for this generation only.
    const Operation op = host.SheetOperation();
    std::array<PlaceSetting, kDrawOrder.size()> places;
    for (size_t p = 0; p < kDrawOrder.size(); ++p) {
        places[p].bounds = host.Bounds(kDrawOrder[p]);
        places[p].mode = host.Carry(kDrawOrder[p]);
        places[p].weight = PlaceWeight(kDrawOrder[p]);
    }

    ProblemTable& table = state.Table;
    int32_t failMark = kFailMarkClear;
    const int32_t count = state.ProblemCount;
    for (int32_t i = 1; i <= count; ++i) {
        int attempts = 0;
        ProblemSlot& slot = table[i];
        bool retry = false;
        do {
            retry = false;
            failMark = kFailMarkClear;
            int32_t carry = 0;
            int32_t first = 0;
            int32_t second = 0;
            for (const PlaceSetting& place : places) {
                int32_t f = 0;
                int32_t s = 0;
                PickDigitPair(place.bounds.first1, place.bounds.first2, place.bounds.second1,
                              place.bounds.second2, op, place.mode, f, s, carry);
                if (f == -1) failMark = kFailMarkSet;
                first = WrapAdd(first, WrapMul(f, place.weight));
                second = WrapAdd(second, WrapMul(s, place.weight));
            }
            slot.First = first;
            slot.Second = second;
            ++attempts;

            // An attempt with a failed place holds digits outside the ranges: never accept it.
            if (failMark != kFailMarkClear) retry = true;
            if (op == Operation::Subtract && failMark == kFailMarkClear &&
                WrapSub(first, second) < 0)
                retry = true;
            for (const ProblemSlot* earlier = &table[1]; earlier != &slot && !retry; ++earlier) {
                if (earlier->First == first && earlier->Second == second) retry = true;
            }
            if (attempts > kMaxRejectedAttempts) {
                state.ProblemCount = i - 1;
                retry = false;
                giveUp = true;
            }
        } while (retry);

        if (giveUp) {
            host.MessageBeep(kInformationBeep);
            host.ShowWarning(kShortfallText, kShortfallTitle);
            break;
        }
    }

    for (int32_t k = 1; k <= state.ProblemCount; ++k) {
        table[k].FirstText = IntToStr(table[k].First);
        table[k].SecondText = IntToStr(table[k].Second);
    }
    // The sheet is drawn with the operation of its texts: a sheet that wrote none keeps the
    // earlier sheet's, whose problems the table still holds.
    if (state.ProblemCount > 0) state.GeneratedOperation = op;
    return failMark;
}

}  // namespace sumivex
