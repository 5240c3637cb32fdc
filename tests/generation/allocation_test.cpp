// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Counts heap allocations made while sheets are generated: the draw and attempt loops must not
// allocate, however many draws a sheet takes. Its own executable, since it replaces the global
// operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "src/generation/random.h"
#include "src/generation/sheet_generation.h"
#include "tests/support/fake_host.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace sumivex {
namespace {

long AllocationsOf(testing::FakeHost& host, SheetState& state) {
    const long before = g_allocations.load();
    GenerateSheet(host, state);
    return g_allocations.load() - before;
}

TEST(GenerationAllocations, WorstCaseDoesNotAllocatePerDrawOrAttempt) {
    // Every place must carry with every digit 0: five million draws, 1001 attempts.
    SheetState state;
    testing::FakeHost host(nullptr);
    host.count = 18;
    for (DigitPlace p : kDrawOrder) host.SetMode(p, CarryMode::Required);
    RandSeed(1);
    const long allocations = AllocationsOf(host, state);
    EXPECT_EQ(state.ProblemCount, 0);
    ASSERT_EQ(host.warnings.size(), 1u);
    RecordProperty("allocations", static_cast<int>(allocations));
    EXPECT_LT(allocations, 40);
}

TEST(GenerationAllocations, TypicalSheetAllocatesOnlyForItsSetup) {
    SheetState state;
    testing::FakeHost host(nullptr);
    host.count = 18;
    for (DigitPlace p : {DigitPlace::I, DigitPlace::J, DigitPlace::H})
        host.SetBounds(p, "0", "9", "0", "9");
    RandSeed(2);
    const long allocations = AllocationsOf(host, state);
    EXPECT_EQ(state.ProblemCount, 18);
    RecordProperty("allocations", static_cast<int>(allocations));
    EXPECT_LT(allocations, 40);
}

}  // namespace
}  // namespace sumivex
