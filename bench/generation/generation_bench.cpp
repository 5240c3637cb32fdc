// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of sheet generation: the worst case (every place impossible, so problem 1 gives up
// after 1001 attempts of five places of 1001 draws), a bare loop taking the same count of
// bounded random numbers, and a typical three-digit addition sheet.
#include <benchmark/benchmark.h>

#include <array>

#include "src/generation/generation_host.h"
#include "src/generation/random.h"
#include "src/generation/sheet_generation.h"

namespace sumivex {
namespace {

// Settings as plain values; the warning box is counted, not shown.
class BenchHost : public GenerationHost {
  public:
    BenchHost() {
        for (PlaceBounds& b : bounds) b = {"0", "0", "0", "0"};
        modes.fill(CarryMode::Mixed);
    }
    std::string SheetNumberText() const override { return "1"; }
    int32_t ProblemCount() const override { return count; }
    Operation SheetOperation() const override { return Operation::Add; }
    PlaceBounds Bounds(DigitPlace p) const override { return bounds[static_cast<size_t>(p)]; }
    CarryMode Carry(DigitPlace p) const override { return modes[static_cast<size_t>(p)]; }
    void MessageBeep(unsigned) override {}
    void ShowWarning(const std::string&, const std::string&) override { ++warnings; }

    int32_t count = 18;
    std::array<PlaceBounds, 5> bounds;
    std::array<CarryMode, 5> modes;
    long warnings = 0;
};

// Random numbers the worst case takes: 1001 attempts x 5 places x 1001 draws x 2 operands.
constexpr long kWorstCaseNumbers = 1001L * 5 * 1001 * 2;

void BM_WorstCaseGiveUp(benchmark::State& st) {
    BenchHost host;
    for (DigitPlace p : kDrawOrder) host.modes[static_cast<size_t>(p)] = CarryMode::Required;
    SheetState state;
    RandSeed(1);
    for (auto _ : st) {
        const int32_t mark = GenerateSheet(host, state);
        benchmark::DoNotOptimize(mark);
    }
    if (state.ProblemCount != 0 || host.warnings == 0)
        st.SkipWithError("worst case did not give up");
    st.counters["numbers"] = static_cast<double>(kWorstCaseNumbers);
}
BENCHMARK(BM_WorstCaseGiveUp)->Unit(benchmark::kMillisecond);

void BM_BareRandomLoop(benchmark::State& st) {
    RandSeed(1);
    for (auto _ : st) {
        // The range comes from outside the loop, as the bounds do in a digit draw.
        uint32_t span = 1;
        benchmark::DoNotOptimize(span);
        uint32_t acc = 0;
        WithRandomDraws([&](auto& random) {
            for (long i = 0; i < kWorstCaseNumbers / 2; ++i) {
                uint32_t a = 0;
                uint32_t b = 0;
                random.Pair(span, span, a, b);
                acc += a + b;
            }
        });
        benchmark::DoNotOptimize(acc);
    }
}
BENCHMARK(BM_BareRandomLoop)->Unit(benchmark::kMillisecond);

void BM_TypicalSheet(benchmark::State& st) {
    BenchHost host;
    for (DigitPlace p : {DigitPlace::I, DigitPlace::J, DigitPlace::H})
        host.bounds[static_cast<size_t>(p)] = {"0", "9", "0", "9"};
    SheetState state;
    RandSeed(2);
    for (auto _ : st) {
        const int32_t mark = GenerateSheet(host, state);
        benchmark::DoNotOptimize(mark);
    }
    if (state.ProblemCount != 18) st.SkipWithError("typical sheet fell short");
}
BENCHMARK(BM_TypicalSheet)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sumivex

BENCHMARK_MAIN();
