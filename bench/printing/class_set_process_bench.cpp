// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole process of a class set from the command line, from its start to its end:
//   sumivex SETTINGS --sheets 200 --key 42 --answers --pdf FILE
// side by side with its floor, bare_class_set, a bare program built with the same compiler,
// flags and Qt that writes the same 400 pages with plain QPdfWriter and QPainter calls into two
// PDF files, on one thread. SETTINGS ask for eighteen three-digit additions a sheet; the bare
// program reads the pages as a script (page_script.h), recorded here before the clock starts,
// and both pairs of files are checked page by page to draw alike. Each iteration starts both,
// one after the other in an order that alternates; the counters give the medians of their wall
// and processor times and the program's ratios to the floor. Run it with the build's programs
// beside it (it names them itself); QT_QPA_PLATFORM is offscreen for both.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/printing/page_script.h"
#include "bench/printing/set_runs.h"
#include "src/settings/settings_file.h"
#include "src/settings/window_settings.h"
#include "tests/support/pdf_contents.h"

extern char** environ;

namespace sumivex {
namespace {

using bench::EighteenAdditions;
using bench::Median;
using bench::ReadAll;
using Clock = std::chrono::steady_clock;

constexpr int32_t kSheets = 200;
constexpr uint64_t kKey = 42;

// What one run took.
struct Run {
    double wallMs;
    double cpuMs;  // user and system time of the process
};

// Runs `command` to its end, its output thrown away; throws std::runtime_error when it cannot
// start or does not end well.
Run RunToEnd(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error(command[0] + " could not be started");
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(command[0] + " did not end well");
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {wall, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// Whether the documents at `a` and `b` draw alike, page by page, and have `pages` pages.
bool SamePages(const QString& a, const QString& b, size_t pages) {
    try {
        const std::vector<QByteArray> contents = testing::PageContents(ReadAll(a));
        return contents.size() == pages && contents == testing::PageContents(ReadAll(b));
    } catch (const std::exception&) {
        return false;
    }
}

void BM_ClassSetProcessAgainstBare(benchmark::State& bench) {
    const QTemporaryDir dir;
    const auto path = [&](const char* name) {
        return dir.filePath(QString::fromUtf8(name)).toStdString();
    };
    const WindowSettings settings = EighteenAdditions();
    WriteSettingsFile(QString::fromStdString(path("set.sumivex")), settings);
    {
        QFile script(QString::fromStdString(path("set.script")));
        if (!script.open(QIODevice::WriteOnly) ||
            !bench::WriteSetScript(bench::RecordCommandScript(settings, kSheets, kKey, true),
                                   script)) {
            bench.SkipWithError("the script was not written");
            return;
        }
    }
    const std::vector<std::string> program = {
        SUMIVEX_PROGRAM,      path("set.sumivex"), "--sheets", std::to_string(kSheets), "--key",
        std::to_string(kKey), "--answers",         "--pdf",    path("program.pdf")};
    const std::vector<std::string> bare = {SUMIVEX_BARE_CLASS_SET, path("set.script"),
                                           path("bare.pdf"), path("bare_answers.pdf")};
    std::vector<double> figures[4];  // program wall, program cpu, bare wall, bare cpu
    try {
        // Once each before the clock, from a warm file cache, and the pages checked.
        RunToEnd(program);
        RunToEnd(bare);
        if (!SamePages(QString::fromStdString(path("bare.pdf")),
                       QString::fromStdString(path("program.pdf")), kSheets) ||
            !SamePages(QString::fromStdString(path("bare_answers.pdf")),
                       QString::fromStdString(path("program_解答.pdf")), kSheets)) {
            bench.SkipWithError("the bare program does not write the program's pages");
            return;
        }
        bool programFirst = true;
        for (auto _ : bench) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool ours = (turn == 0) == programFirst;
                const Run run = RunToEnd(ours ? program : bare);
                figures[ours ? 0 : 2].push_back(run.wallMs);
                figures[ours ? 1 : 3].push_back(run.cpuMs);
            }
            programFirst = !programFirst;
        }
    } catch (const std::exception& error) {
        bench.SkipWithError(error.what());
        return;
    }
    bench.counters["sumivex_ms"] = Median(figures[0]);
    bench.counters["bare_ms"] = Median(figures[2]);
    bench.counters["time_ratio"] = Median(figures[0]) / Median(figures[2]);
    bench.counters["sumivex_cpu_ms"] = Median(figures[1]);
    bench.counters["bare_cpu_ms"] = Median(figures[3]);
    bench.counters["cpu_ratio"] = Median(figures[1]) / Median(figures[3]);
}
BENCHMARK(BM_ClassSetProcessAgainstBare)->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sumivex

int main(int argc, char** argv) {
    // Both programs and the script's recording here run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
