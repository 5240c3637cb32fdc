// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/generation/class_set.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "src/generation/sheet_generation.h"

namespace sumivex {

namespace {

// How long the calling thread makes sheets alone before it starts helpers.
constexpr std::chrono::milliseconds kAloneFor{2};

bool SameProblems(const SetSheet& a, const SetSheet& b) {
    return std::equal(a.Problems.begin(), a.Problems.end(), b.Problems.begin(), b.Problems.end(),
                      [](const ProblemSlot& x, const ProblemSlot& y) {
                          return x.First == y.First && x.Second == y.Second;
                      });
}

bool ProblemsBefore(const SetSheet& a, const SetSheet& b) {
    return std::lexicographical_compare(
        a.Problems.begin(), a.Problems.end(), b.Problems.begin(), b.Problems.end(),
        [](const ProblemSlot& x, const ProblemSlot& y) {
            return x.First != y.First ? x.First < y.First : x.Second < y.Second;
        });
}

// The text `format` with `value` in place of its %d.
std::string WithNumber(const char* format, uint64_t value) {
    std::string text = format;
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(value));
    return text;
}

}  // namespace

std::string SetRangeFault(int32_t first, int32_t sheets) {
    if (sheets < 1 || sheets > kMaxSetSheets)
        return "まとめて印刷できるのは 1 枚から " + std::to_string(kMaxSetSheets) +
               " 枚までです (" + std::to_string(sheets) + " 枚)";
    constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
    if (int64_t{first} + sheets - 1 > kLast)
        return "No." + std::to_string(first) + " から " + std::to_string(sheets) +
               " 枚では、プリントの番号が最大の " + std::to_string(kLast) + " を超えます";
    return std::string();
}

ClassSet MakeClassSet(const SheetRecipe& recipe, uint64_t key, int32_t first, int32_t sheets,
                      unsigned threads, uint64_t drawnFrom) {
    if (const std::string fault = SetRangeFault(first, sheets); !fault.empty())
        throw std::out_of_range(fault);

    const SetSheetMaker maker(recipe, key, drawnFrom);
    ClassSet set;
    set.allowedProblems = maker.Space().Problems();
    set.allowedSheets = maker.Space().Sheets();
    set.fewestProblems = maker.Space().ProblemsPerSheet();
    if (set.fewestProblems < kMinSheetProblems) {
        set.status = SetStatus::TooFewProblems;
        return set;
    }
    if (set.allowedSheets < static_cast<uint64_t>(sheets)) {
        set.status = SetStatus::TooFewSheets;
        return set;
    }

    // Every sheet depends on its number alone, so any thread may make any sheet: each takes
    // the next sheet not yet taken until none is left. Most sets take well under a
    // millisecond, less than starting threads costs, so the calling thread works alone at
    // first and calls for help only when the set takes longer.
    std::vector<SetSheet> made(static_cast<size_t>(sheets));
    std::atomic<int32_t> next{0};
    auto work = [&] {
        for (int32_t i = next++; i < sheets; i = next++)
            made[static_cast<size_t>(i)] = maker.Sheet(first + i);
    };
    const auto alone = std::chrono::steady_clock::now() + kAloneFor;
    while (next.load() < sheets && std::chrono::steady_clock::now() < alone) {
        const int32_t i = next++;
        if (i < sheets) made[static_cast<size_t>(i)] = maker.Sheet(first + i);
    }
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::future<void>> helpers;
    const int32_t left = sheets - std::min(sheets, next.load());
    const unsigned wanted = std::min(threads - 1, static_cast<unsigned>(std::max(left - 1, 0)));
    try {
        for (unsigned h = 0; h < wanted; ++h)
            helpers.push_back(std::async(std::launch::async, work));
    } catch (const std::system_error&) {
        // No more threads to be had: those started and this one make the rest.
    }
    work();
    for (std::future<void>& helper : helpers) helper.get();

    for (const SetSheet& sheet : made) {
        set.fewestProblems =
            std::min(set.fewestProblems, static_cast<int32_t>(sheet.Problems.size()));
        set.shortfall = set.shortfall || sheet.Shortfall;
    }
    if (set.fewestProblems < kMinSheetProblems) {
        set.status = SetStatus::TooFewProblems;
        return set;
    }
    std::vector<const SetSheet*> order;
    for (const SetSheet& sheet : made) order.push_back(&sheet);
    std::sort(order.begin(), order.end(), [](const SetSheet* a, const SetSheet* b) {
        return ProblemsBefore(*a, *b) || (!ProblemsBefore(*b, *a) && a->Number < b->Number);
    });
    for (size_t i = 1; i < order.size(); ++i) {
        if (SameProblems(*order[i - 1], *order[i])) {
            set.status = SetStatus::RepeatedSheet;
            set.repeated[0] = order[i - 1]->Number;
            set.repeated[1] = order[i]->Number;
            return set;
        }
    }
    set.sheets = std::move(made);
    return set;
}

std::string SetWarningText(const ClassSet& set) {
    switch (set.status) {
        case SetStatus::Ready:
            return set.shortfall ? kShortfallText : std::string();
        case SetStatus::TooFewProblems:
            return WithNumber(kTooFewProblemsText, static_cast<uint64_t>(set.fewestProblems));
        case SetStatus::TooFewSheets:
            return WithNumber(kTooFewSheetsText, set.allowedSheets);
        case SetStatus::RepeatedSheet:
            return kRepeatedSheetText;
    }
    return {};
}

}  // namespace sumivex
