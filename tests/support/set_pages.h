// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <algorithm>
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "tests/support/pdf_reader.h"

namespace sumivex::testing {

// One problem as a printed page shows it in the column form.
struct PageProblem {
    int32_t first = 0;
    int32_t second = 0;
    std::optional<int32_t> answer;  // on an answer page
    auto operator<=>(const PageProblem&) const = default;
};

// What one printed page of a set shows: its heading's number and its problems in sheet order.
struct SetPage {
    int32_t number = 0;
    std::vector<PageProblem> problems;
    bool operator==(const SetPage&) const = default;
};

// The problems of a page read back from its words: the characters of one line of the page
// stand a blank apart within a problem and farther apart between the three problems of a row;
// a line that starts with a sign holds the second operands, the line above them the first
// operands and, on an answer page, the line below them the answers.
inline SetPage ReadSetPage(const std::vector<PdfWord>& words) {
    SetPage page;
    // The characters of each line, keyed by the line's top.
    std::map<int, std::vector<PdfWord>> lines;
    for (const PdfWord& word : words) {
        if (word.text.startsWith(QString::fromUtf8("問題No.")))
            page.number = word.text.mid(5).toInt();
        const bool sign = word.text == QStringLiteral("+") || word.text == QStringLiteral("-");
        bool digit = false;
        word.text.toInt(&digit);
        if (!sign && !digit) continue;
        lines[static_cast<int>(word.yMin * 4)].push_back(word);
    }
    // Each line as its problems' texts, left to right.
    std::vector<std::vector<QString>> rows;
    for (auto& [top, line] : lines) {
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        std::vector<QString> groups(1);
        for (size_t i = 0; i < line.size(); ++i) {
            const double width = line[i].xMax - line[i].xMin;
            if (i > 0 && line[i].xMin - line[i - 1].xMax > 2 * width) groups.emplace_back();
            groups.back() += line[i].text;
        }
        rows.push_back(groups);
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<QString>& seconds = rows[r];
        if (seconds.empty() ||
            !(seconds[0].startsWith(QLatin1Char('+')) || seconds[0].startsWith(QLatin1Char('-'))))
            continue;
        const std::vector<QString>& firsts = rows[r - 1];
        const bool answered = r + 1 < rows.size() && rows[r + 1].size() == seconds.size() &&
                              !rows[r + 1][0].startsWith(QLatin1Char('+')) &&
                              !rows[r + 1][0].startsWith(QLatin1Char('-')) &&
                              (r + 2 >= rows.size() || !rows[r + 2][0].startsWith('+'));
        for (size_t k = 0; k < seconds.size() && k < firsts.size(); ++k) {
            PageProblem problem;
            problem.first = firsts[k].toInt();
            problem.second = seconds[k].mid(1).toInt();
            if (answered) problem.answer = rows[r + 1][k].toInt();
            page.problems.push_back(problem);
        }
    }
    return page;
}

// Every page of the PDF file at `path`, read as ReadSetPage reads one.
inline std::vector<SetPage> ReadSetPages(const QString& path) {
    const std::vector<PdfWord> words = PdfReader(path).Words();
    int pages = 0;
    for (const PdfWord& word : words) pages = std::max(pages, word.page);
    std::vector<SetPage> read;
    for (int p = 1; p <= pages; ++p) {
        std::vector<PdfWord> onPage;
        for (const PdfWord& word : words)
            if (word.page == p) onPage.push_back(word);
        read.push_back(ReadSetPage(onPage));
    }
    return read;
}

// Checks that `answers` is the answer page of `page`: the same number, the same problems in
// the same order, each with its sum.
inline void ExpectAnswerPage(const SetPage& answers, const SetPage& page) {
    EXPECT_EQ(answers.number, page.number);
    ASSERT_EQ(answers.problems.size(), page.problems.size());
    for (size_t p = 0; p < page.problems.size(); ++p) {
        EXPECT_EQ(answers.problems[p].first, page.problems[p].first);
        EXPECT_EQ(answers.problems[p].second, page.problems[p].second);
        EXPECT_EQ(answers.problems[p].answer, page.problems[p].first + page.problems[p].second);
    }
}

// The whole text of the PDF file at `path` as pdftotext -bbox gives it, for comparing runs.
inline QString AllText(const QString& path) {
    QString text;
    for (const PdfWord& word : PdfReader(path).Words())
        text += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                    .arg(word.page)
                    .arg(word.xMin)
                    .arg(word.yMin)
                    .arg(word.xMax)
                    .arg(word.yMax)
                    .arg(word.text);
    return text;
}

}  // namespace sumivex::testing
