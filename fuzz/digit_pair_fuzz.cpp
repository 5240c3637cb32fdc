// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the draw of one digit place: whatever the bound texts, operation, carry mode and
// incoming carry, the draws that PickDigitPair asks for and what it writes must follow its
// rules exactly, and the program's generator must give the same result as its plain stream of
// single draws.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/check.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/fuzz_texts.h"
#include "fuzz/reference_conversion.h"
#include "fuzz/steered_draws.h"
#include "src/generation/conversion.h"
#include "src/generation/digit_pair.h"
#include "src/generation/random.h"
#include "tests/support/pick_digit_pair.h"

namespace sumivex::fuzz {
namespace {

// What PickDigitPair wrote, or that it threw the conversion error.
struct Outcome {
    bool threw = false;
    std::string errorText;
    std::string errorMessage;
    int32_t first = 0;
    int32_t second = 0;
    int32_t carry = 0;
};

// The digits' starting values, which a conversion error must leave in place.
constexpr int32_t kUntouched = 0x5A5A5A5A;

struct Place {
    std::array<std::string, 4> texts;  // first operand field 1, 2, second operand field 1, 2
    Operation op = Operation::Add;
    CarryMode mode = CarryMode::Mixed;
    int32_t carry = 0;
};

Outcome Pick(const Place& place) {
    Outcome out;
    out.first = kUntouched;
    out.second = kUntouched;
    out.carry = place.carry;
    try {
        testing::PickDigitPair(place.texts[0], place.texts[1], place.texts[2], place.texts[3],
                               place.op, place.mode, out.first, out.second, out.carry);
    } catch (const ConvertError& e) {
        out.threw = true;
        out.errorText = e.text();
        out.errorMessage = e.what();
    }
    return out;
}

// Whether a draw with the sum or difference `value` (incoming carry included) is accepted, and
// the carry it passes up when it is.
std::pair<bool, int32_t> Judge(Operation op, CarryMode mode, int32_t value) {
    if (op == Operation::Add) {
        switch (mode) {
            case CarryMode::Required:
                return {value >= 10, 1};
            case CarryMode::None:
                return {value <= 9, 0};
            case CarryMode::Mixed:
                return {true, value > 9 ? 1 : 0};
        }
    }
    switch (mode) {
        case CarryMode::Required:
            return {value < 0, -1};
        case CarryMode::None:
            return {value >= 0, 0};
        case CarryMode::Mixed:
            return {true, value < 0 ? -1 : 0};
    }
    return {false, 0};
}

// Checks `out` and the `draws` behind it against the rules of one place.
void CheckAgainstRules(const Place& place, const Outcome& out, const std::vector<Draw>& draws) {
    std::array<std::optional<int32_t>, 4> values;
    for (size_t k = 0; k < 4; ++k) values[k] = ReferenceInteger(place.texts[k]);
    for (size_t k = 0; k < 4; ++k) {
        if (values[k]) continue;
        // The first text that is not an integer is named, before anything is drawn or written.
        Require(out.threw, "a bound text that is not an integer raises the conversion error");
        Require(out.errorText == place.texts[k], "the error names the first such text");
        Require(IsConversionMessage(out.errorMessage.c_str(), place.texts[k]),
                "the error's message");
        Require(draws.empty(), "nothing is drawn before the conversion error");
        Require(out.first == kUntouched && out.second == kUntouched && out.carry == place.carry,
                "the conversion error writes no digit and no carry");
        return;
    }
    Require(!out.threw, "bound texts that are integers convert");

    const int32_t lowF = std::min(*values[0], *values[1]);
    const int32_t highF = std::max(*values[0], *values[1]);
    const int32_t lowS = std::min(*values[2], *values[3]);
    const int32_t highS = std::max(*values[2], *values[3]);
    // The number of values in each range, modulo 2^32 (0 stands for all of them).
    const uint32_t spanF = static_cast<uint32_t>(highF) - static_cast<uint32_t>(lowF) + 1u;
    const uint32_t spanS = static_cast<uint32_t>(highS) - static_cast<uint32_t>(lowS) + 1u;

    const size_t pairs = draws.size() / 2;
    Require(draws.size() % 2 == 0 && pairs >= 1, "draws come in pairs, at least one");
    Require(pairs <= static_cast<size_t>(kMaxRejectedDraws) + 1, "at most 1001 draws");
    for (size_t k = 0; k < pairs; ++k) {
        const Draw& df = draws[2 * k];
        const Draw& ds = draws[2 * k + 1];
        Require(df.n == spanF && ds.n == spanS,
                "each draw takes the first operand's number, then the second's, over the ranges");
        const int32_t f = static_cast<int32_t>(static_cast<uint32_t>(lowF) + df.value);
        const int32_t s = static_cast<int32_t>(static_cast<uint32_t>(lowS) + ds.value);
        const uint32_t c = static_cast<uint32_t>(place.carry);
        const int32_t value = static_cast<int32_t>(
            place.op == Operation::Add ? static_cast<uint32_t>(f) + static_cast<uint32_t>(s) + c
                                       : static_cast<uint32_t>(f) - static_cast<uint32_t>(s) + c);
        const auto [accepted, passed] = Judge(place.op, place.mode, value);
        const bool last = k + 1 == pairs;
        if (!last) {
            Require(!accepted, "only the last draw of a call may be accepted");
            continue;
        }
        if (k == static_cast<size_t>(kMaxRejectedDraws)) {
            // The 1001st draw is judged and then given up, whatever the judgement.
            Require(out.first == -1 && out.second == -1, "a failed place gives both digits -1");
            Require(out.carry == (accepted ? passed : place.carry),
                    "the 1001st draw writes its carry only when it is accepted");
            return;
        }
        Require(accepted, "a call that ends before its 1001st draw ends on an accepted draw");
        Require(out.first == f && out.second == s, "the accepted draw's digits are written");
        Require(lowF <= f && f <= highF && lowS <= s && s <= highS,
                "the digits lie within their ordered bounds");
        Require(out.carry == passed, "the accepted draw's carry is passed up");
    }
}

int32_t IncomingCarry(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return -1;
        default:
            return input.ConsumeIntegral<int32_t>();
    }
}

}  // namespace

int FuzzOne(std::span<const uint8_t> bytes) {
    FuzzedDataProvider input(bytes.data(), bytes.size());
    Place place;
    place.op = input.ConsumeBool() ? Operation::Subtract : Operation::Add;
    place.mode = static_cast<CarryMode>(input.ConsumeIntegralInRange<int>(0, 2));
    place.carry = IncomingCarry(input);
    const uint64_t seed = input.ConsumeIntegral<uint64_t>();
    // Sometimes 995 to 1001 repeats of one pair of draws, so that a place can miss a thousand
    // times and then meet its condition at the last draws, or fail where misses are rare.
    const size_t repeatedPairs =
        input.ConsumeBool() ? input.ConsumeIntegralInRange<size_t>(995, 1001) : 0;
    const uint8_t repeatedF = input.ConsumeIntegral<uint8_t>();
    const uint8_t repeatedS = input.ConsumeIntegral<uint8_t>();
    for (std::string& text : place.texts) text = FieldText(input, 12);
    const std::vector<uint8_t> steering = input.ConsumeRemainingBytes<uint8_t>();

    // Draws steered by the input, then from a seeded generator.
    Wyrand seeded;
    seeded.Seed(seed);
    {
        SteeredDraws draws(seeded, steering);
        draws.RepeatFirst(2 * repeatedPairs, repeatedF, repeatedS);
        Outcome out;
        {
            ScopedRandomScript script(draws);
            out = Pick(place);
        }
        CheckAgainstRules(place, out, draws.Draws());
    }

    // The program's own generator, which draws pairs at once, against its stream of single
    // draws from the same state.
    RandSeed(seed);
    const Wyrand before = detail::g_random;
    const Outcome real = Pick(place);
    const Wyrand after = detail::g_random;
    SteeredDraws single(before);
    Outcome replayed;
    {
        ScopedRandomScript script(single);
        replayed = Pick(place);
    }
    CheckAgainstRules(place, replayed, single.Draws());
    Require(real.threw == replayed.threw && real.errorText == replayed.errorText,
            "the generator fails as its single draws do");
    Require(real.first == replayed.first && real.second == replayed.second &&
                real.carry == replayed.carry,
            "the generator's pair draws give what its single draws give");
    Require(SameStream(after, single.Engine()), "the generator ends where its single draws end");
    return 0;
}

}  // namespace sumivex::fuzz
