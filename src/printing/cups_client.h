// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

namespace sumivex {

// How long one call to the print service may take before it is given up.
inline constexpr std::chrono::milliseconds kPrintServiceBound{5000};

// What the local print service says of a queue.
struct QueueLookUp {
    enum class Outcome {
        Found,      // the queue exists and takes jobs
        NoDefault,  // no queue was named and the service has no default printer
        NotFound,   // the service knows no such queue, or refused the question
        Refusing,   // the queue exists but does not take jobs
        NoAnswer,   // the service could not be reached or did not answer in time
    };
    Outcome Result = Outcome::NoAnswer;
    // The queue's name; the default printer's when none was named.
    QString Name;
    // Whether the service gave the queue's default paper; then its size and, with HasArea, its
    // printable margins follow, in hundredths of a millimetre.
    bool HasMedia = false;
    // Whether the queue declares the printable area of that paper (a media name alone does not).
    bool HasArea = false;
    int Width = 0;
    int Length = 0;
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// A finished PDF document for a queue, with the options of its job.
struct QueueJob {
    QString Queue;
    // The job's name in the queue.
    QString Title;
    QByteArray Document;
    int Copies = 1;
    bool Collate = true;
    // The paper to print on (a PPD or PWG name); empty for the queue's default.
    QString Media;
    // Whether the job waits in the queue, not printed, until ReleaseQueuedJob lets it go.
    bool Held = false;
};

// How a hand-over of a job ended.
enum class HandOver {
    Accepted,  // the service took the job with its whole document into the queue
    Refused,   // the service refused the job or its document; nothing of it is left queued
    NoAnswer,  // the service could not be reached or did not answer in time
};

// Every call below blocks the calling thread, a print job's own (never the window's), until the
// service answers or its bound is over; the question itself runs on a thread of its own, so
// that a call given up can be left to end there.

// Asks the local print service about `queue`, or about the default printer when `queue` is
// empty; after `bound` the answer is NoAnswer, whatever comes later.
QueueLookUp LookUpQueue(const QString& queue, std::chrono::milliseconds bound);

// A hand-over of a job whose document is still being finished: reaching the service and
// asking whether the queue takes jobs start at once, on a thread of their own, so that they
// are done by the time the document is. Until Finish nothing of the job reaches the queue.
class PendingJob {
  public:
    // Starts handing over a job with the queue, title and options of `job` (its document comes
    // with Finish), to end within `bound` from now.
    PendingJob(const QueueJob& job, std::chrono::milliseconds bound);
    // Drops a hand-over that was not finished: nothing of it reaches the queue.
    ~PendingJob();
    PendingJob(const PendingJob&) = delete;
    PendingJob& operator=(const PendingJob&) = delete;

    // Hands over `document` and waits for the outcome, once only: Accepted only once the
    // service has taken the whole document for the job it created. A hand-over given up after
    // the bound ends as NoAnswer and never prints later: a job it had created is cancelled.
    HandOver Finish(const QByteArray& document);
    // The id the service gave the job once Finish has seen it accepted; 0 before or otherwise.
    int JobId() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

// Lets held job `id` of `queue` print; whether the service did, within `bound`.
bool ReleaseQueuedJob(const QString& queue, int id, std::chrono::milliseconds bound);

// Cancels job `id` of `queue`, which the service accepted, so that it never prints (or stops
// printing); waits for up to `bound`.
void CancelQueuedJob(const QString& queue, int id, std::chrono::milliseconds bound);

// How many calls to the print service are still running on their threads, those given up
// included.
int PrintServiceCallsRunning();

}  // namespace sumivex
