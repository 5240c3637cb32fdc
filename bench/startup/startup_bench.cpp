// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and resident memory of the program against a bare Qt window built the same way, and
// against the same bare window showing one line of Japanese text (what any window with text
// pays for its fonts). Each iteration starts all three in turn (in a rotating order, so that a
// busy moment of the machine falls on each alike) and times each from its start to the moment
// its window is mapped on the X server; once the started program has gone idle, its resident
// memory is read and it is stopped, and the processor time of its whole run is taken. The
// counters give the medians side by side and the program's ratios to the bare window.
// SUMIVEX_BENCH_PROGRAM names another build of the program to measure instead, such as one of
// an earlier commit. Run it on an X server of its own:
//   tests/ui/run_on_xvfb.sh "$(command -v Xvfb)" "$(command -v xauth)" bench/startup/startup_bench
// (from the build directory).
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double milliseconds;     // from the start of the process to its window mapped
    double residentMiB;      // resident memory once idle after that
    double cpuMilliseconds;  // processor time of the whole run, less swayed by a busy machine
};

// A connection to the X server that is told of every window mapped on the root window.
class MapWatch {
  public:
    MapWatch() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(connection_, screen->root,
                                                                        XCB_CW_EVENT_MASK, &mask);
        std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(connection_, cookie), &std::free);
        ready_ = error == nullptr;
    }
    ~MapWatch() { xcb_disconnect(connection_); }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    bool Ready() const { return ready_; }

    // Drops what was reported before.
    void Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

    // Waits up to `timeout` for an ordinary (not override-redirect) top-level window to be
    // mapped; the moment it was reported, or none.
    std::optional<Clock::time_point> WaitForMap(std::chrono::milliseconds timeout) {
        const Clock::time_point end = Clock::now() + timeout;
        while (Clock::now() < end) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped =
                    (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                    reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect == 0;
                std::free(event);
                if (mapped) return Clock::now();
            }
            if (xcb_connection_has_error(connection_) != 0) return std::nullopt;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            pollfd watched{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&watched, 1, static_cast<int>(std::max<long>(left.count(), 1)));
        }
        return std::nullopt;
    }

  private:
    xcb_connection_t* connection_;
    bool ready_ = false;
};

// The CPU time the process has used, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command's name, which is in parentheses and may hold blanks.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

double ResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Starts `program` with `argument` (none when null), times it to its mapped window, reads its
// memory once it has used no CPU time for three looks in a row 20 ms apart, and stops it.
std::optional<Start> StartOnce(MapWatch& watch, const char* program, const char* argument) {
    watch.Drain();
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    pid_t pid = 0;
    const Clock::time_point started = Clock::now();
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return std::nullopt;
    const std::optional<Clock::time_point> mapped = watch.WaitForMap(std::chrono::seconds(20));
    std::optional<Start> result;
    if (mapped) {
        long last = CpuTicks(pid);
        for (int still = 0; still < 3;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const long now = CpuTicks(pid);
            still = now == last ? still + 1 : 0;
            last = now;
        }
        result = Start{std::chrono::duration<double, std::milli>(*mapped - started).count(),
                       ResidentMiB(pid), 0};
    }
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (result) {
        const auto ms = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
        };
        result->cpuMilliseconds = ms(usage.ru_utime) + ms(usage.ru_stime);
    }
    return result;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One of the programs measured, and what its starts gave.
struct Contender {
    const char* name;
    const char* program;
    const char* argument;
    std::vector<double> times, memory, cpu;
};

void BM_StartUpAgainstABareWindow(benchmark::State& bench) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const char* other = std::getenv("SUMIVEX_BENCH_PROGRAM");
    const char* program = other != nullptr && *other != '\0' ? other : SUMIVEX_PROGRAM;
    MapWatch watch;
    if (!watch.Ready()) {
        bench.SkipWithError("no X server to watch the windows on (DISPLAY)");
        return;
    }
    std::vector<Contender> contenders = {{"bare", SUMIVEX_BARE_WINDOW, nullptr, {}, {}, {}},
                                         {"text", SUMIVEX_BARE_WINDOW, "text", {}, {}, {}},
                                         {"sumivex", program, nullptr, {}, {}, {}}};
    // Once each first, so that all start from a warm file cache.
    for (const Contender& contender : contenders) {
        if (!StartOnce(watch, contender.program, contender.argument)) {
            bench.SkipWithError("a program did not map its window");
            return;
        }
    }
    size_t first = 0;
    for (auto _ : bench) {
        for (size_t turn = 0; turn < contenders.size(); ++turn) {
            Contender& contender = contenders[(first + turn) % contenders.size()];
            const std::optional<Start> start =
                StartOnce(watch, contender.program, contender.argument);
            if (!start) {
                bench.SkipWithError("a program did not map its window");
                return;
            }
            contender.times.push_back(start->milliseconds);
            contender.memory.push_back(start->residentMiB);
            contender.cpu.push_back(start->cpuMilliseconds);
        }
        first = (first + 1) % contenders.size();
    }
    for (const Contender& contender : contenders) {
        const std::string name = contender.name;
        bench.counters[name + "_ms"] = Median(contender.times);
        bench.counters[name + "_MiB"] = Median(contender.memory);
        bench.counters[name + "_cpu_ms"] = Median(contender.cpu);
    }
    const Contender& bare = contenders[0];
    const Contender& text = contenders[1];
    const Contender& own = contenders[2];
    bench.counters["time_ratio"] = Median(own.times) / Median(bare.times);
    bench.counters["memory_ratio"] = Median(own.memory) / Median(bare.memory);
    bench.counters["cpu_ratio"] = Median(own.cpu) / Median(bare.cpu);
    // Against the window with text, which pays for the fonts as the program does.
    bench.counters["text_time_ratio"] = Median(own.times) / Median(text.times);
    bench.counters["text_memory_ratio"] = Median(own.memory) / Median(text.memory);
}
BENCHMARK(BM_StartUpAgainstABareWindow)->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
