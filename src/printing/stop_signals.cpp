// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace sumivex {

namespace {

std::atomic<bool> stopRequested{false};
int pipeEnds[2] = {-1, -1};

static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnStopSignal(int) {
    const int saved = errno;
    stopRequested = true;
    const char byte = 1;
    // Full when the window has not read the earlier ones: one byte is enough.
    (void)!write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

int InstallStopSignals() {
    static const int reading = [] {
        if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        // Calls under way go on: each of them is bounded, and the print checks afterwards.
        action.sa_flags = SA_RESTART;
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
        return pipeEnds[0];
    }();
    return reading;
}

bool StopRequested() { return stopRequested; }

}  // namespace sumivex
