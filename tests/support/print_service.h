// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QTemporaryDir;

namespace sumivex::testing {

// The states of a print job, numbered as IPP numbers them.
enum class JobState {
    Pending = 3,
    Held = 4,
    Processing = 5,
    Stopped = 6,
    Canceled = 7,
    Aborted = 8,
    Completed = 9,
};

// Whether a job in `state` has left the queue for good (canceled, aborted or completed).
bool IsFinal(JobState state);

// The name of `state` ("completed"), for test messages.
const char* JobStateName(JobState state);

// One job as the private print server lists it.
struct PrintedJob {
    // The server's job id; ids grow in the order the jobs arrived.
    int id = 0;
    // The job's name (job-name), which Qt takes from QPrinter::docName().
    QString title;
    // Where the job stands now.
    JobState state = JobState::Pending;
    // The document file the server keeps for the job; empty when it has none.
    QString documentPath;
};

// One paper of a queue's printer description, portrait, in points (1/72 inch).
struct QueuePaper {
    // The description's name of the paper, such as "A4", "Letter", "B5" (JIS B5) or "B4".
    std::string name;
    double width = 0;
    double height = 0;
    // The printable area (ImageableArea), from the paper's bottom left corner: within the paper
    // by the printer's hardware margins, or the whole paper.
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};

// A print server of the test process's own: a cupsd in a fresh temporary directory that
// listens on a Unix socket there and nowhere else, so that tests print for real without
// touching the system's print service. Once it is made, libcups in this process (and so
// QPrinter and QPrinterInfo) talks to it and to nothing else. Each test process makes its own
// server; servers of parallel processes share nothing. Make it on the thread that prints: the
// server is ended when that thread ends, even by a crash. Construction throws
// std::runtime_error, with the server's error log, when the server does not come up in time.
class PrintService {
  public:
    // Which printers the server starts with.
    enum class Kind {
        // One queue, kQueueName, the default printer, accepting and enabled, with A4 paper.
        WithQueue,
        // No printer at all.
        NoQueue,
        // One queue, kQueueName, the default printer, made without a printer description (a
        // raw queue): it declares no paper and no printable area.
        RawQueue,
    };

    // The name of the queue of a WithQueue server.
    static constexpr const char* kQueueName = "sumivex-test";

    // Starts a server of `kind`, waits until it answers and points this process's libcups at
    // it (CUPS_SERVER and the other variables of ClientEnvironment()).
    explicit PrintService(Kind kind = Kind::WithQueue);
    // Starts a server with one queue, kQueueName, the default printer, whose description offers
    // `paper` alone, with its printable area.
    explicit PrintService(const QueuePaper& paper);
    // Starts a server with one queue, kQueueName, the default printer, whose description offers
    // `papers` (not empty), each with its printable area, the first the default.
    explicit PrintService(const std::vector<QueuePaper>& papers);
    // Stops the server (SIGTERM, then SIGKILL after a time-out) and removes its directory. The
    // process keeps pointing at the removed socket, so later printing fails instead of
    // reaching the system's server.
    ~PrintService();

    PrintService(const PrintService&) = delete;
    PrintService& operator=(const PrintService&) = delete;

    // The path of the server's Unix socket, the value of CUPS_SERVER.
    QString SocketPath() const;
    // The system environment with the variables that send a child process's printing to this
    // server.
    QProcessEnvironment ClientEnvironment() const;

    // Every job the server knows, pending or done, in the order of their ids.
    std::vector<PrintedJob> Jobs() const;
    // Waits up to `timeout` until the server knows at least `count` jobs and all of them are
    // final; returns the jobs as they then stand, also on time-out (the caller checks them).
    // With no jobs yet, a `count` of 0 returns at once.
    std::vector<PrintedJob> WaitForJobs(int count, std::chrono::milliseconds timeout) const;

    // Removes the queue; its jobs go with it.
    void DeleteQueue();
    // Makes the queue refuse new jobs (it stays enabled and keeps its jobs).
    void RejectJobs();
    // Stops the queue: it still accepts jobs but holds them pending.
    void StopQueue();

    // Stops the server process (SIGSTOP), so that it takes connections and requests but
    // answers none, as a print service that hangs; Thaw lets it go on. A frozen server is
    // thawed before it is ended. Jobs() and the other requests wait for a frozen server.
    void Freeze();
    void Thaw();

    // The number of copies job `id` was given (its "copies" attribute; 1 when it has none),
    // or 0 when the server does not know the job.
    int JobCopies(int id) const;

    // The server's error log so far, for failure messages.
    QString ErrorLog() const;

  private:
    // Starts a server of `kind`; a WithQueue server's queue is described by `ppd`, a RawQueue
    // server's by nothing.
    void Start(Kind kind, const QByteArray& ppd);
    // Writes the configuration files (and the queue's PPD, `ppd`) into the directory.
    void WriteConfiguration(Kind kind, const QByteArray& ppd);
    // Starts cupsd as a child process.
    void StartServer();
    // Waits until the server answers a request; throws with the log on time-out.
    void WaitUntilAnswering();
    // Adds the queue, with its PPD when `described`, and makes it the default.
    void AddQueue(bool described);
    // Sends one administrative request about the queue; throws when the server refuses.
    void QueueRequest(int operation, const char* what);
    // Stops the child, SIGKILL after a time-out.
    void StopServer();
    // A std::runtime_error message: `what`, then the server's error log.
    std::string Failure(const QString& what) const;

    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray socketPath_;
    pid_t serverPid_ = -1;
    bool frozen_ = false;
};

}  // namespace sumivex::testing
