// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes sheet generation over any field texts, operation, carry modes and count: every
// problem it keeps meets the ranges and carry modes of every place, repeats none, has no
// negative difference in subtraction, and the count never exceeds the choice; a shortfall
// comes with the beep and the warning box, and texts that are not integers raise the
// conversion error only.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/fuzz_texts.h"
#include "fuzz/reference_conversion.h"
#include "fuzz/steered_draws.h"
#include "src/generation/conversion.h"
#include "src/generation/digit_pair.h"
#include "src/generation/digit_place.h"
#include "src/generation/int32_math.h"
#include "src/generation/random.h"
#include "src/generation/sheet_generation.h"
#include "src/generation/sheet_state.h"
#include "tests/support/plain_settings_host.h"

namespace sumivex::fuzz {
namespace {

// The most draws one input may ask for. A generation may take ten million draws when a place
// fails in every attempt; this budget keeps an input to a few milliseconds under the
// sanitizers, and still lets a problem of a small setting use up its 1001 attempts on repeats.
constexpr size_t kDrawBudget = 30'000;

// The most draws the input itself may choose: fewer than 300 attempts' worth, each attempt
// taking at least ten, so that it cannot force a shortfall by repeats alone.
constexpr size_t kMaxSteering = 2048;

// The window's values as plain fields; checks the beep and the warning box and keeps the state
// at the moment the box opens.
class FuzzHost : public testing::PlainSettingsHost {
  public:
    explicit FuzzHost(const SheetState& watched) : watched_(watched) {}

    void MessageBeep(unsigned type) override {
        Require(type == kInformationBeep, "the shortfall sounds the information beep");
        Require(!beeped && !warned, "one beep, before the box");
        beeped = true;
    }
    void ShowWarning(const std::string& text, const std::string& title) override {
        Require(beeped && !warned, "one warning box, after the beep");
        Require(text == kShortfallText && title == kShortfallTitle, "the shortfall's box");
        warned = true;
        countAtBox = watched_.ProblemCount;
        for (int k = 1; k <= ProblemTable::kSlots; ++k) {
            textsAtBox[static_cast<size_t>(k - 1)] = {watched_.Table[k].FirstText,
                                                      watched_.Table[k].SecondText};
        }
    }

    bool beeped = false;
    bool warned = false;
    int32_t countAtBox = 0;
    std::array<std::array<std::string, 2>, ProblemTable::kSlots> textsAtBox;

  private:
    const SheetState& watched_;
};

// The bound values of one place in draw order, ordered low to high, when all four convert.
struct Ranges {
    int32_t lowF, highF, lowS, highS;
};

// The first text, in the order the generation converts them, that is not an integer.
std::optional<std::string> FirstBadBound(const FuzzHost& host) {
    for (const DigitPlace place : kDrawOrder) {
        const PlaceBounds b = host.Bounds(place);
        for (const std::string* text : {&b.first1, &b.first2, &b.second1, &b.second2}) {
            if (!ReferenceInteger(*text)) return *text;
        }
    }
    return std::nullopt;
}

Ranges RangesOf(const PlaceBounds& b) {
    const int32_t f1 = *ReferenceInteger(b.first1);
    const int32_t f2 = *ReferenceInteger(b.first2);
    const int32_t s1 = *ReferenceInteger(b.second1);
    const int32_t s2 = *ReferenceInteger(b.second2);
    return {std::min(f1, f2), std::max(f1, f2), std::min(s1, s2), std::max(s1, s2)};
}

bool SameSlot(const ProblemSlot& a, const ProblemSlot& b) {
    return a.First == b.First && a.Second == b.Second && a.FirstText == b.FirstText &&
           a.SecondText == b.SecondText;
}

bool SameTable(const SheetState& a, const SheetState& b, int from) {
    for (int k = from; k <= ProblemTable::kSlots; ++k) {
        if (!SameSlot(a.Table[k], b.Table[k])) return false;
    }
    return true;
}

// Checks a problem whose places all hold digits 0 to 9: read back place by place from the
// ones up, each digit lies in its range and the carry or borrow of every place meets its mode.
void CheckDigits(const FuzzHost& host, const ProblemSlot& slot) {
    Require(0 <= slot.First && slot.First <= 99999 && 0 <= slot.Second && slot.Second <= 99999,
            "a problem of digit places has no failed place and at most five digits");
    int32_t carry = 0;
    for (const DigitPlace place : kDrawOrder) {
        const Ranges r = RangesOf(host.Bounds(place));
        const int32_t f = slot.First / PlaceWeight(place) % 10;
        const int32_t s = slot.Second / PlaceWeight(place) % 10;
        Require(r.lowF <= f && f <= r.highF && r.lowS <= s && s <= r.highS,
                "every digit lies in its place's range");
        const CarryMode mode = host.Carry(place);
        if (host.operation == Operation::Add) {
            const int32_t sum = f + s + carry;
            Require(mode != CarryMode::Required || sum >= 10, "a required carry happens");
            Require(mode != CarryMode::None || sum <= 9, "a forbidden carry does not happen");
            carry = sum > 9 ? 1 : 0;
        } else {
            const int32_t difference = f - s + carry;
            Require(mode != CarryMode::Required || difference < 0, "a required borrow happens");
            Require(mode != CarryMode::None || difference >= 0,
                    "a forbidden borrow does not happen");
            carry = difference < 0 ? -1 : 0;
        }
    }
}

// The chance that one attempt gives a problem that the sheet may keep after its first `kept`
// problems: every place accepts a draw within its 1000 judged draws, and the pair is new and,
// in subtraction, not negative. Worked out by going through every pair of every place, so
// only for digit places with few pairs in all; nothing for larger settings.
std::optional<double> FreshChance(const FuzzHost& host, const SheetState& state, int kept) {
    std::array<Ranges, 5> ranges;
    double pairs = 1;
    for (size_t p = 0; p < kDrawOrder.size(); ++p) {
        ranges[p] = RangesOf(host.Bounds(kDrawOrder[p]));
        pairs *= double(ranges[p].highF - ranges[p].lowF + 1) *
                 double(ranges[p].highS - ranges[p].lowS + 1);
    }
    if (pairs > 20000) return std::nullopt;

    const bool add = host.operation == Operation::Add;
    double chance = 0;
    // One place at a time from the ones up, with the chance of the draws so far.
    auto visit = [&](auto& self, size_t p, int32_t carry, int32_t first, int32_t second,
                     double reached) -> void {
        if (p == kDrawOrder.size()) {
            if (!add && first < second) return;
            for (int k = 1; k <= kept; ++k) {
                if (state.Table[k].First == first && state.Table[k].Second == second) return;
            }
            chance += reached;
            return;
        }
        const Ranges& r = ranges[p];
        const CarryMode mode = host.Carry(kDrawOrder[p]);
        struct Accepted {
            int32_t f, s, carry;
        };
        std::vector<Accepted> accepted;
        for (int32_t f = r.lowF; f <= r.highF; ++f) {
            for (int32_t s = r.lowS; s <= r.highS; ++s) {
                const int32_t v = add ? f + s + carry : f - s + carry;
                const bool up = add ? v > 9 : v < 0;
                if (mode == CarryMode::Required && !up) continue;
                if (mode == CarryMode::None && up) continue;
                accepted.push_back({f, s, up ? (add ? 1 : -1) : 0});
            }
        }
        if (accepted.empty()) return;
        const double all = double(r.highF - r.lowF + 1) * double(r.highS - r.lowS + 1);
        const double within = 1 - std::pow(1 - double(accepted.size()) / all, kMaxRejectedDraws);
        const int32_t weight = PlaceWeight(kDrawOrder[p]);
        for (const Accepted& a : accepted) {
            self(self, p + 1, a.carry, first + a.f * weight, second + a.s * weight,
                 reached * within / double(accepted.size()));
        }
    };
    visit(visit, 0, 0, 0, 0, 1.0);
    return chance;
}

void ReadHost(FuzzedDataProvider& input, FuzzHost& host) {
    host.operation = input.ConsumeBool() ? Operation::Subtract : Operation::Add;
    host.count = kProblemCounts[input.ConsumeIntegralInRange<size_t>(0, kProblemCounts.size() - 1)];
    for (CarryMode& mode : host.modes) {
        // Mixed when the input has run out, so that short inputs make cheap sheets.
        mode = static_cast<CarryMode>(2 - input.ConsumeIntegralInRange<int>(0, 2));
    }
    // Mostly a sheet number as the window holds it, sometimes any text.
    host.sheetNumber = input.ConsumeProbability<float>() < 0.9f
                           ? IntToStr(input.ConsumeIntegral<int32_t>())
                           : input.ConsumeRandomLengthString(12);
    for (PlaceBounds& b : host.bounds) {
        b.first1 = FieldText(input, 10);
        b.first2 = FieldText(input, 10);
        b.second1 = FieldText(input, 10);
        b.second2 = FieldText(input, 10);
    }
}

// Fills `state` with a sheet that an earlier generation could have left.
void ReadEarlierState(FuzzedDataProvider& input, SheetState& state) {
    state.ProblemCount = input.ConsumeIntegralInRange<int32_t>(0, 18);
    state.PrintNo = input.ConsumeIntegral<int32_t>();
    state.SheetReady = input.ConsumeBool() ? 1 : 0;
    state.GeneratedOperation = input.ConsumeBool() ? Operation::Add : Operation::Subtract;
    for (int k = 1; k <= ProblemTable::kSlots; ++k) {
        ProblemSlot& slot = state.Table[k];
        slot.First = 100000 + k;
        slot.Second = -k;
        if (k <= 18 && input.ConsumeBool()) {
            slot.FirstText = IntToStr(slot.First);
            slot.SecondText = IntToStr(slot.Second);
        }
    }
}

}  // namespace

int FuzzOne(std::span<const uint8_t> bytes) {
    FuzzedDataProvider input(bytes.data(), bytes.size());
    SheetState state;
    FuzzHost host(state);
    ReadHost(input, host);
    ReadEarlierState(input, state);
    Wyrand seeded;
    seeded.Seed(input.ConsumeIntegral<uint64_t>());
    const std::vector<uint8_t> steering = input.ConsumeBytes<uint8_t>(kMaxSteering);

    const SheetState before = state;
    SteeredDraws draws(seeded, steering, kDrawBudget);
    draws.StopRecording();
    int32_t failMark = kFailMarkClear;
    try {
        ScopedRandomScript script(draws);
        failMark = GenerateSheet(host, state);
    } catch (const BudgetSpent&) {
        return -1;  // too costly to finish: neither checked nor kept
    } catch (const ConvertError& e) {
        const std::optional<int32_t> printNo = ReferenceInteger(host.sheetNumber);
        const std::string named = printNo ? FirstBadBound(host).value_or("") : host.sheetNumber;
        Require(!printNo || FirstBadBound(host).has_value(),
                "only a text that is not an integer raises the conversion error");
        Require(e.text() == named, "the error names the sheet number or the first bad bound");
        Require(IsConversionMessage(e.what(), named), "the error's message");
        Require(!host.beeped && !host.warned, "a conversion error comes with no box");
        Require(SameTable(state, before, 1), "a conversion error changes no slot");
        Require(state.GeneratedOperation == before.GeneratedOperation,
                "a conversion error keeps the older sheet's operation");
        if (!printNo) {
            Require(state.PrintNo == before.PrintNo && state.ProblemCount == before.ProblemCount &&
                        state.SheetReady == before.SheetReady,
                    "a bad sheet number changes nothing");
        } else {
            Require(state.PrintNo == *printNo && state.SheetReady == 1 &&
                        state.ProblemCount == host.count,
                    "a bad bound comes after the number, the count and the ready mark");
        }
        return 0;
    }

    Require(ReferenceInteger(host.sheetNumber).has_value() && !FirstBadBound(host).has_value(),
            "a text that is not an integer raises the conversion error");
    const int32_t chosen = host.count;
    const int32_t count = state.ProblemCount;
    Require(state.PrintNo == *ReferenceInteger(host.sheetNumber), "the sheet number is read");
    Require(state.SheetReady == 1, "a generation makes the sheet ready");
    Require(0 <= count && count <= chosen, "the count never exceeds the choice");
    const bool shortfall = count < chosen;
    Require(host.warned == shortfall, "the box comes exactly with a shortfall");
    // Every attempt draws all five places at least once, two numbers each.
    const size_t attempts = static_cast<size_t>(count) + (shortfall ? 1001 : 0);
    Require(draws.Count() >= 10 * attempts,
            "every problem takes an attempt, and a shortfall follows 1001 attempts");
    Require(shortfall || failMark == kFailMarkClear, "a complete sheet hands back a clear mark");
    Require(failMark == kFailMarkClear || failMark == kFailMarkSet, "the mark is clear or set");
    if (shortfall) {
        Require(host.countAtBox == count, "the box opens with the reduced count");
        for (int k = 1; k <= ProblemTable::kSlots; ++k) {
            const ProblemSlot& old = before.Table[k];
            const auto& atBox = host.textsAtBox[static_cast<size_t>(k - 1)];
            Require(atBox[0] == old.FirstText && atBox[1] == old.SecondText,
                    "the texts are written only after the box has closed");
        }
    }

    bool digitPlaces = true;
    for (const DigitPlace place : kDrawOrder) {
        const Ranges r = RangesOf(host.Bounds(place));
        digitPlaces = digitPlaces && r.lowF >= 0 && r.highF <= 9 && r.lowS >= 0 && r.highS <= 9;
    }
    for (int k = 1; k <= count; ++k) {
        const ProblemSlot& slot = state.Table[k];
        Require(slot.FirstText == ReferenceDecimal(slot.First) &&
                    slot.SecondText == ReferenceDecimal(slot.Second),
                "every kept problem gets its decimal texts");
        if (host.operation == Operation::Subtract) {
            Require(WrapSub(slot.First, slot.Second) >= 0, "no negative difference is kept");
        }
        for (int earlier = 1; earlier < k; ++earlier) {
            Require(state.Table[earlier].First != slot.First ||
                        state.Table[earlier].Second != slot.Second,
                    "no problem repeats an earlier one");
        }
        if (digitPlaces) CheckDigits(host, slot);
    }
    // A problem gives up after 1000 rejected attempts, of which the input steers about two
    // hundred at most: with three chances in a hundred of a new problem in each of the rest,
    // that does not happen once in ten billion shortfalls.
    if (shortfall && digitPlaces) {
        if (const std::optional<double> chance = FreshChance(host, state, count)) {
            Require(*chance < 0.03, "a shortfall comes only when new problems are rare");
        }
    }
    // The abandoned problem's slot holds its last attempt; the slots after it keep the older
    // sheet, and so do the texts of every slot past the count.
    Require(SameTable(state, before, shortfall ? count + 2 : count + 1),
            "the slots after the sheet keep the older sheet");
    Require(state.GeneratedOperation == (count > 0 ? host.operation : before.GeneratedOperation),
            "the sheet takes the operation its texts were made with; one without texts keeps "
            "the older sheet's");
    if (shortfall) {
        const ProblemSlot& abandoned = state.Table[count + 1];
        const ProblemSlot& old = before.Table[count + 1];
        Require(abandoned.FirstText == old.FirstText && abandoned.SecondText == old.SecondText,
                "the abandoned problem gets no texts");
    }
    return 0;
}

}  // namespace sumivex::fuzz
