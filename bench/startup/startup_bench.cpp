// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the program to its painted window against floors built the same way: a bare Qt
// window of the same size; that window showing one line of Japanese text in each of the
// program's two faces (what any window with that text pays for its fonts), the floor the program
// is held to; and that window showing each of the main window's captions once as a plain label in
// the face and size the window shows it in (what its text alone costs). Each iteration starts
// all four in turn, in a rotating order so that a busy moment of the machine falls on each
// alike, and watches the started window on the X server: from the start of the process to its
// window mapped, and to the end of its first complete paint, which is the last drawing the
// server reports on the screen (X DAMAGE) after the mapping, once the process has gone a while
// with no drawing and no processor time. Then the peak of its resident memory is read and it is
// killed, and the processor time of its run to that moment is taken. The counters give the
// medians side by side and the program's ratios to each floor. A second benchmark starts each
// under valgrind's callgrind and counts the instructions of the same run, to its painted window
// and idle (dumped then, before the kill);
// SUMIVEX_BENCH_CALLGRIND_DIR keeps the profiles there (for callgrind_annotate) instead of in a
// scratch folder. SUMIVEX_BENCH_PROGRAM names another build of the program to measure instead, such
// as one of an earlier commit. Run it on an X server of its own:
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
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// How long a painted window must stay without drawing, and its process without processor time,
// before the paint counts as complete: longer than the gaps within one paint, shorter than a
// text cursor's blink.
constexpr Milliseconds kQuiet(100);
// How often the process's processor time is looked at while waiting.
constexpr Milliseconds kLook(20);

// Why a start gave no figures.
struct StartFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A started window, and the moments it was mapped and last drawn on before it went quiet.
struct Shown {
    xcb_window_t window;
    Clock::time_point mapped;
    Clock::time_point painted;
};

// What one start gave.
struct Start {
    double mappedMilliseconds;   // from the start of the process to its window mapped
    double paintedMilliseconds;  // from the start of the process to its first paint complete
    double peakMiB;              // the peak of its resident memory until then
    double cpuMilliseconds;      // processor time of the whole run, less swayed by a busy machine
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

// The peak resident memory of the process so far.
double PeakMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Whether the process has ended; it is left to be waited for.
bool Ended(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
           info.si_pid == pid;
}

// A connection to the X server that is told of every top-level window mapped and destroyed and of
// every drawing on the screen. The drawing is followed on the root window, which takes in all
// windows: a damage object made on a new window could come too late for its first paint.
class WindowWatch {
  public:
    WindowWatch() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) return;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0) return;
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The server takes no damage request from a client that has not told its version.
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        ready_ =
            Done(xcb_change_window_attributes_checked(connection_, screen->root, XCB_CW_EVENT_MASK,
                                                      &mask)) &&
            Done(xcb_damage_create_checked(connection_, xcb_generate_id(connection_), screen->root,
                                           XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES));
    }
    ~WindowWatch() { xcb_disconnect(connection_); }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool Ready() const { return ready_; }

    // Drops what was reported before.
    void Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

    // Waits up to `timeout` for `window` to be destroyed, then drops what was reported until
    // then (the drawing on the windows it uncovered too).
    void WaitForDestroy(xcb_window_t window, Milliseconds timeout) {
        const Clock::time_point end = Clock::now() + timeout;
        for (bool gone = false; !gone && Clock::now() < end;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                gone = gone ||
                       ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
                        reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window);
                std::free(event);
            }
            if (!gone) WaitForEvent(end);
        }
        // A round trip, so that whatever the server sent before is in.
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        Drain();
    }

    // Waits up to `timeout` for an ordinary (not override-redirect) top-level window to be
    // mapped and painted, and for `pid` to go quiet after its last drawing; when it was mapped
    // and last drawn, or why not.
    std::variant<Shown, std::string> WaitForPaint(pid_t pid, Milliseconds timeout) {
        const Clock::time_point end = Clock::now() + timeout;
        std::optional<xcb_window_t> window;
        Clock::time_point mapped;
        std::optional<Clock::time_point> painted;
        long ticks = CpuTicks(pid);
        int still = 0;
        Clock::time_point look = Clock::now() + kLook;
        while (Clock::now() < end) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const uint8_t type = event->response_type & 0x7f;
                if (type == XCB_MAP_NOTIFY && !window) {
                    const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                    if (map->override_redirect == 0) {
                        window = map->window;
                        mapped = Clock::now();
                    }
                } else if (type == damageNotify_ && window) {
                    painted = Clock::now();
                }
                std::free(event);
            }
            if (xcb_connection_has_error(connection_) != 0) return "the X server went away";
            const Clock::time_point now = Clock::now();
            if (now >= look) {
                if (Ended(pid))
                    return window ? "it ended before its paint was complete"
                                  : "it ended before its window was mapped";
                const long then = ticks;
                ticks = CpuTicks(pid);
                still = ticks == then ? still + 1 : 0;
                look = now + kLook;
                if (painted && still * kLook >= kQuiet && now - *painted >= kQuiet)
                    return Shown{*window, mapped, *painted};
            }
            WaitForEvent(look);
        }
        return !window   ? "its window was not mapped in time"
               : painted ? "it did not go quiet in time"
                         : "its window was not painted in time";
    }

  private:
    // Whether the request went through.
    bool Done(xcb_void_cookie_t cookie) {
        std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(connection_, cookie), &std::free);
        return error == nullptr;
    }

    // Waits until the server has sent something or `until`; whether it has.
    bool WaitForEvent(Clock::time_point until) {
        const auto left = std::chrono::duration_cast<Milliseconds>(until - Clock::now());
        pollfd watched{xcb_get_file_descriptor(connection_), POLLIN, 0};
        return poll(&watched, 1, static_cast<int>(std::max<long>(left.count(), 1))) > 0;
    }

    xcb_connection_t* connection_;
    uint8_t damageNotify_ = 0;
    bool ready_ = false;
};

// Runs a program and waits for it to end; false when it could not be started or failed.
bool RunToEnd(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `command` (a program and its arguments), times it to its mapped and painted window,
// reads its peak memory once it is quiet, runs `atQuiet` (if any) on its process id, and kills
// it, so that its processor time is that of its run to the quiet moment, without its way out
// (which a program that ends cleanly on a signal would add and a bare one would not); throws
// StartFailure when it gave no painted window.
Start StartOnce(WindowWatch& watch, const std::vector<std::string>& command, Milliseconds timeout,
                const std::function<void(pid_t)>& atQuiet = {}) {
    watch.Drain();
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const Clock::time_point started = Clock::now();
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw StartFailure(command[0] + " could not be started");
    const std::variant<Shown, std::string> waited = watch.WaitForPaint(pid, timeout);
    const Shown* shown = std::get_if<Shown>(&waited);
    const double peak = shown != nullptr ? PeakMiB(pid) : 0;
    if (shown != nullptr && atQuiet) atQuiet(pid);
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (shown == nullptr) throw StartFailure(std::get<std::string>(waited));
    watch.WaitForDestroy(shown->window, Milliseconds(5000));
    const auto since = [started](Clock::time_point moment) {
        return std::chrono::duration<double, std::milli>(moment - started).count();
    };
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return Start{since(shown->mapped), since(shown->painted), peak,
                 ms(usage.ru_utime) + ms(usage.ru_stime)};
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One of the programs measured, and what its starts gave, by figure.
struct Contender {
    std::string name;
    std::vector<std::string> command;
    std::vector<std::vector<double>> figures;
};

// The floors and the program (SUMIVEX_BENCH_PROGRAM, or this build's), the program last.
std::vector<Contender> Contenders() {
    const char* other = std::getenv("SUMIVEX_BENCH_PROGRAM");
    const char* program = other != nullptr && *other != '\0' ? other : SUMIVEX_PROGRAM;
    return {{"bare", {SUMIVEX_BARE_WINDOW}, {}},
            {"text", {SUMIVEX_BARE_WINDOW, "text"}, {}},
            {"captions", {SUMIVEX_BARE_WINDOW, "captions"}, {}},
            {"sumivex", {program}, {}}};
}

// The one connection of the whole run, for every benchmark and repetition: the X server now and
// then refuses a connection that comes at once after another has closed.
WindowWatch& Watch() {
    static WindowWatch watch;
    return watch;
}

// Tells the benchmark why it has no figures, and standard error too: with repetitions, the library
// stops at a failed one before it reports any.
void Fail(benchmark::State& bench, const std::string& why) {
    std::fprintf(stderr, "startup_bench: %s\n", why.c_str());
    bench.SkipWithError(why.c_str());
}

// Sets up the display for the benchmark; false, with the benchmark told why, when there is none.
bool OnDisplay(benchmark::State& bench, const WindowWatch& watch) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (watch.Ready()) return true;
    Fail(bench, "no X server with the DAMAGE extension to watch the windows on (DISPLAY)");
    return false;
}

// Measures every contender once with `measure` (which gives its figures, or throws StartFailure)
// when `warmUp`, and then once in each iteration, starting with the next contender each time;
// false, with the benchmark told who failed and why, on a failure.
bool Rotate(benchmark::State& bench, std::vector<Contender>& contenders, bool warmUp,
            const std::function<std::vector<double>(Contender&)>& measure) {
    Contender* current = nullptr;
    try {
        for (Contender& contender : contenders) {
            if (!warmUp) break;
            current = &contender;
            measure(contender);
        }
        size_t first = 0;
        for (auto _ : bench) {
            for (size_t turn = 0; turn < contenders.size(); ++turn) {
                current = &contenders[(first + turn) % contenders.size()];
                const std::vector<double> figures = measure(*current);
                current->figures.resize(figures.size());
                for (size_t i = 0; i < figures.size(); ++i)
                    current->figures[i].push_back(figures[i]);
            }
            first = (first + 1) % contenders.size();
        }
    } catch (const StartFailure& failure) {
        Fail(bench, current->name + ": " + failure.what());
        return false;
    }
    return true;
}

// Sets the counters "<contender>_<figure>" to each median, and "<ratio>", "text_<ratio>" and
// "captions_<ratio>" to the program's median over the bare window's, the text window's and the
// captions window's, for each figure that has a ratio name.
void Report(benchmark::State& bench, const std::vector<Contender>& contenders,
            const std::vector<std::pair<std::string, std::string>>& figureAndRatio) {
    for (size_t i = 0; i < figureAndRatio.size(); ++i) {
        const auto& [figure, ratio] = figureAndRatio[i];
        for (const Contender& contender : contenders)
            bench.counters[contender.name + "_" + figure] = Median(contender.figures[i]);
        if (ratio.empty()) continue;
        const double own = Median(contenders.back().figures[i]);
        for (size_t floor = 0; floor + 1 < contenders.size(); ++floor) {
            const std::string prefix = floor == 0 ? "" : contenders[floor].name + "_";
            bench.counters[prefix + ratio] = own / Median(contenders[floor].figures[i]);
        }
    }
}

void BM_StartUpAgainstABareWindow(benchmark::State& bench) {
    WindowWatch& watch = Watch();
    if (!OnDisplay(bench, watch)) return;
    std::vector<Contender> contenders = Contenders();
    const auto measure = [&watch](Contender& contender) {
        const Start start = StartOnce(watch, contender.command, Milliseconds(20000));
        return std::vector<double>{start.paintedMilliseconds, start.mappedMilliseconds,
                                   start.cpuMilliseconds, start.peakMiB};
    };
    // Once each first, so that all start from a warm file cache.
    if (!Rotate(bench, contenders, true, measure)) return;
    Report(bench, contenders,
           {{"ms", "time_ratio"},
            {"map_ms", ""},
            {"cpu_ms", "cpu_ratio"},
            {"peak_MiB", "memory_ratio"}});
}
BENCHMARK(BM_StartUpAgainstABareWindow)->Iterations(21)->Unit(benchmark::kMillisecond);

// The instructions of a callgrind profile, from its totals line.
double ProfiledInstructions(const std::filesystem::path& profile) {
    std::ifstream in(profile);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("totals:", 0) == 0) return std::stod(line.substr(7));
    throw StartFailure("callgrind left no totals in " + profile.string());
}

// A folder for the profiles that is removed at its end unless the user named it.
class ProfileFolder {
  public:
    ProfileFolder() {
        const char* kept = std::getenv("SUMIVEX_BENCH_CALLGRIND_DIR");
        if (kept != nullptr && *kept != '\0') {
            path_ = kept;
            std::filesystem::create_directories(path_);
            return;
        }
        std::string scratch = (std::filesystem::temp_directory_path() / "startup-XXXXXX").string();
        if (mkdtemp(scratch.data()) != nullptr) path_ = scratch;
        remove_ = true;
    }
    ~ProfileFolder() {
        std::error_code ignored;
        if (remove_) std::filesystem::remove_all(path_, ignored);
    }
    ProfileFolder(const ProfileFolder&) = delete;
    ProfileFolder& operator=(const ProfileFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
    bool remove_ = false;
};

void BM_InstructionsAgainstABareWindow(benchmark::State& bench) {
    WindowWatch& watch = Watch();
    if (!OnDisplay(bench, watch)) return;
    const ProfileFolder folder;
    std::vector<Contender> contenders = Contenders();
    int run = 0;
    const auto measure = [&](Contender& contender) {
        const std::filesystem::path profile =
            folder.Path() / (contender.name + "." + std::to_string(++run) + ".callgrind");
        std::vector<std::string> command = {"valgrind", "--tool=callgrind", "--quiet",
                                            "--callgrind-out-file=" + profile.string()};
        command.insert(command.end(), contender.command.begin(), contender.command.end());
        // Ten to a hundred times slower under callgrind. The counts are dumped at the quiet
        // moment (into the profile's first part), before the process is killed.
        bool dumped = false;
        StartOnce(watch, command, Milliseconds(300000), [&dumped](pid_t pid) {
            dumped = RunToEnd({"callgrind_control", "--dump=quiet", std::to_string(pid)});
        });
        if (!dumped) throw StartFailure("callgrind_control could not dump the counts");
        return std::vector<double>{ProfiledInstructions(profile.string() + ".1") / 1e6};
    };
    if (folder.Path().empty()) {
        Fail(bench, "no folder for the profiles");
        return;
    }
    if (!Rotate(bench, contenders, false, measure)) return;
    Report(bench, contenders, {{"Minstructions", "instruction_ratio"}});
}
BENCHMARK(BM_InstructionsAgainstABareWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
