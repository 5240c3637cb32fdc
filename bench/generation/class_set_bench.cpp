// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of class sets: a set of 200 sheets of 18 problems on one thread and on all of them,
// against the floor of 200 window sheets made one after another by GenerateSheet; the same
// for a recipe in which every place must carry, where most draws are rejected, and for a
// recipe of few problems, whose sheets are picked by rank instead of drawn.
#include <benchmark/benchmark.h>

#include <array>
#include <thread>

#include "src/generation/class_set.h"
#include "src/generation/random.h"
#include "src/generation/sheet_generation.h"
#include "src/generation/sheet_recipe.h"
#include "tests/support/fake_host.h"

namespace sumivex {
namespace {

enum Recipe { kThreeDigits, kCarryEverywhere, kTwentyProblems, kRareCarry };

// The window's settings of `recipe`, 18 problems but for the twenty-problem recipe.
testing::FakeHost HostFor(Recipe recipe) {
    testing::FakeHost host;
    host.count = 18;
    switch (recipe) {
        case kThreeDigits:
            for (DigitPlace p : {DigitPlace::I, DigitPlace::J, DigitPlace::H})
                host.SetBounds(p, "0", "9", "0", "9");
            break;
        case kCarryEverywhere:
            for (DigitPlace p : {DigitPlace::I, DigitPlace::J, DigitPlace::H, DigitPlace::S}) {
                host.SetBounds(p, "0", "9", "0", "9");
                host.SetMode(p, CarryMode::Required);
            }
            break;
        case kTwentyProblems:
            host.count = 9;
            host.SetBounds(DigitPlace::I, "0", "3", "0", "4");
            break;
        case kRareCarry:
            // The ones carry only with 9 + 1, and the tens must carry, which it can only after
            // a ones carry: one attempt in twenty holds, the others spend 1001 tens draws.
            host.SetBounds(DigitPlace::I, "0", "9", "0", "1");
            host.SetBounds(DigitPlace::J, "0", "9", "0", "0");
            host.SetMode(DigitPlace::J, CarryMode::Required);
            for (DigitPlace p : {DigitPlace::H, DigitPlace::S, DigitPlace::M})
                host.SetBounds(p, "0", "9", "0", "9");
            break;
    }
    return host;
}

// Args: the recipe, then the threads (0: one per processor).
void BM_ClassSet(benchmark::State& st) {
    const SheetRecipe recipe = MakeRecipe(HostFor(static_cast<Recipe>(st.range(0))));
    const auto threads = static_cast<unsigned>(st.range(1));
    uint64_t key = 1;
    for (auto _ : st) {
        const ClassSet set = MakeClassSet(recipe, key++, 1, kMaxSetSheets, threads);
        if (set.status != SetStatus::Ready) st.SkipWithError("set not made");
        benchmark::DoNotOptimize(set.sheets.data());
    }
    st.counters["threads"] = threads == 0 ? std::thread::hardware_concurrency() : threads;
}
BENCHMARK(BM_ClassSet)
    ->ArgsProduct({{kThreeDigits, kCarryEverywhere, kTwentyProblems, kRareCarry}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: 200 sheets of the window, one after another on one thread, texts and all. The
// program-wide generator is seeded for each sheet as a drawn sheet of a set is, so that both
// take the same numbers.
void BM_TwoHundredWindowSheets(benchmark::State& st) {
    testing::FakeHost host = HostFor(static_cast<Recipe>(st.range(0)));
    SheetState state;
    uint64_t key = 1;
    for (auto _ : st) {
        for (int32_t sheet = 1; sheet <= kMaxSetSheets; ++sheet) {
            RandSeed(SheetSeed(key, sheet));
            const int32_t mark = GenerateSheet(host, state);
            benchmark::DoNotOptimize(mark);
        }
        ++key;
    }
    if (!host.warnings.empty()) st.SkipWithError("a sheet fell short");
}
BENCHMARK(BM_TwoHundredWindowSheets)
    ->Arg(kThreeDigits)
    ->Arg(kCarryEverywhere)
    ->Arg(kTwentyProblems)
    ->Arg(kRareCarry)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace sumivex

BENCHMARK_MAIN();
