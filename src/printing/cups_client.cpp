// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/printing/cups_client.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <QThreadPool>
#include <QThreadStorage>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace sumivex {

namespace {

// The functions of libcups that the calls use.
#define SUMIVEX_CUPS_FUNCTIONS(X) \
    X(cupsAddOption)              \
    X(cupsCancelJob2)             \
    X(cupsCreateJob)              \
    X(cupsDoRequest)              \
    X(cupsEncryption)             \
    X(cupsFinishDocument)         \
    X(cupsFreeOptions)            \
    X(cupsGetDefault2)            \
    X(cupsLastError)              \
    X(cupsServer)                 \
    X(cupsSetPasswordCB2)         \
    X(cupsSetServer)              \
    X(cupsStartDocument)          \
    X(cupsUser)                   \
    X(cupsWriteRequestData)       \
    X(httpAssembleURIf)           \
    X(httpClose)                  \
    X(httpConnect2)               \
    X(httpSetTimeout)             \
    X(ippAddInteger)              \
    X(ippAddString)               \
    X(ippAddStrings)              \
    X(ippDelete)                  \
    X(ippFindAttribute)           \
    X(ippGetBoolean)              \
    X(ippGetCollection)           \
    X(ippGetInteger)              \
    X(ippGetStatusCode)           \
    X(ippGetString)               \
    X(ippNewRequest)              \
    X(ippPort)                    \
    X(pwgMediaForPWG)

// libcups, opened at the first call to the print service rather than when the program starts:
// most runs print nothing, and the library brings many others with it.
struct CupsLibrary {
#define SUMIVEX_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    SUMIVEX_CUPS_FUNCTIONS(SUMIVEX_CUPS_POINTER)
#undef SUMIVEX_CUPS_POINTER
    // Whether the library and all its functions were found.
    bool Loaded = false;
};

const CupsLibrary& Cups() {
    static const CupsLibrary library = [] {
        CupsLibrary cups;
        void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return cups;
        bool all = true;
#define SUMIVEX_CUPS_RESOLVE(name)                                         \
    cups.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    all = all && cups.name != nullptr;
        SUMIVEX_CUPS_FUNCTIONS(SUMIVEX_CUPS_RESOLVE)
#undef SUMIVEX_CUPS_RESOLVE
        cups.Loaded = all;
        return cups;
    }();
    return library;
}

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The shortest wait of a request for an answer.
constexpr double kMinWaitSeconds = 0.1;
// The piece of a document written at a time.
constexpr qsizetype kChunk = 64 * 1024;

std::atomic<int> g_running{0};

// The limits of one call, shared by the thread that waits and the thread that works: once the
// waiting thread has given up, the work's result is not taken.
struct Limits {
    Clock::time_point Deadline;
    std::atomic<bool> GivenUp{false};
    std::mutex Mutex;
    std::condition_variable Ended;
    bool Claimed = false;  // the work's result will be taken
    bool Done = false;     // the work's result is there
    // A job's document, handed in by the waiting thread once it is finished; Dropped when
    // there will be none.
    std::condition_variable Handed;
    std::optional<QByteArray> Document;
    bool Dropped = false;
    // The id the service gave an accepted job.
    int JobId = 0;

    bool Over() const { return GivenUp.load() || Clock::now() >= Deadline; }
    // Waits for the job's document; false when the call is over or the job dropped first.
    bool AwaitDocument(QByteArray& document) {
        std::unique_lock<std::mutex> lock(Mutex);
        Handed.wait_until(lock, Deadline, [&] { return Document || Dropped || GivenUp.load(); });
        if (!Document || GivenUp) return false;
        document = *Document;
        return true;
    }
    // Claims the result for the waiting thread; false when it has given up already.
    bool Claim() {
        std::lock_guard<std::mutex> lock(Mutex);
        if (GivenUp) return false;
        Claimed = true;
        return true;
    }
    int MillisecondsLeft() const {
        const auto left = std::chrono::duration_cast<milliseconds>(Deadline - Clock::now());
        return static_cast<int>(std::max<milliseconds::rep>(left.count(), 1));
    }
};

// The threads the calls run on. They stay for the whole run, so that a print finds libcups's
// settings of the thread read already, and are never waited for at the end: a call given up
// ends on its own within its bound.
QThreadPool& Workers() {
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(8);
        threads->setExpiryTimeout(-1);
        return threads;
    }();
    return *pool;
}

// Tells libcups to stop waiting once the call is over.
int KeepWaiting(http_t*, void* limits) { return static_cast<Limits*>(limits)->Over() ? 0 : 1; }

// No password is asked for: a service that wants one refuses the request instead of libcups
// prompting on the terminal.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

struct HttpCloser {
    void operator()(http_t* http) const { Cups().httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpCloser>;

struct IppDeleter {
    void operator()(ipp_t* ipp) const { Cups().ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// A connection to the local print service whose requests give up when `limits` are over; null
// when it cannot be reached or libcups is missing.
Http Connect(Limits& limits) {
    if (!Cups().Loaded) return Http();
    // libcups keeps its settings per thread, and the threads serve call after call: the
    // server is taken anew when the environment names another one.
    static QThreadStorage<QByteArray> named;
    const QByteArray server = qgetenv("CUPS_SERVER");
    if (!named.hasLocalData() || server != named.localData()) {
        Cups().cupsSetServer(server.isEmpty() ? nullptr : server.constData());
        named.setLocalData(server);
    }
    Cups().cupsSetPasswordCB2(NoPassword, nullptr);
    Http http(Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC,
                                  Cups().cupsEncryption(), 1, limits.MillisecondsLeft(), nullptr));
    // One wait lasts at most what is left of the call; the waiting thread stops waiting at
    // the deadline itself, and a call given up ends with its current wait.
    if (http) {
        Cups().httpSetTimeout(http.get(),
                              std::max(limits.MillisecondsLeft() / 1000.0, kMinWaitSeconds),
                              KeepWaiting, &limits);
    }
    return http;
}

QByteArray PrinterUri(const QByteArray& queue) {
    char uri[HTTP_MAX_URI];
    Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost",
                            Cups().ippPort(), "/printers/%s", queue.constData());
    return QByteArray(uri);
}

int IntegerIn(ipp_t* collection, const char* name) {
    ipp_attribute_t* attribute = Cups().ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return attribute != nullptr ? Cups().ippGetInteger(attribute, 0) : 0;
}

// Reads the queue's default paper from `response`: the media-col-default collection with its
// margins, or else the size that the media-default name stands for, without margins.
void ReadMedia(ipp_t* response, QueueLookUp& found) {
    ipp_attribute_t* col =
        Cups().ippFindAttribute(response, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    if (col != nullptr) {
        ipp_t* media = Cups().ippGetCollection(col, 0);
        ipp_attribute_t* size =
            Cups().ippFindAttribute(media, "media-size", IPP_TAG_BEGIN_COLLECTION);
        if (size != nullptr) {
            ipp_t* dimensions = Cups().ippGetCollection(size, 0);
            found.Width = IntegerIn(dimensions, "x-dimension");
            found.Length = IntegerIn(dimensions, "y-dimension");
            found.Left = IntegerIn(media, "media-left-margin");
            found.Right = IntegerIn(media, "media-right-margin");
            found.Top = IntegerIn(media, "media-top-margin");
            found.Bottom = IntegerIn(media, "media-bottom-margin");
            found.HasMedia = found.Width > 0 && found.Length > 0;
            found.HasArea = found.HasMedia;
            if (found.HasMedia) return;
        }
    }
    ipp_attribute_t* name = Cups().ippFindAttribute(response, "media-default", IPP_TAG_ZERO);
    const char* keyword = name != nullptr ? Cups().ippGetString(name, 0, nullptr) : nullptr;
    const pwg_media_t* pwg = keyword != nullptr ? Cups().pwgMediaForPWG(keyword) : nullptr;
    if (pwg == nullptr) return;
    found = QueueLookUp{found.Result, found.Name, true, false, pwg->width, pwg->length, 0, 0, 0, 0};
}

QueueLookUp AskQueue(const QString& queue, Limits& limits) {
    QueueLookUp found;
    Http http = Connect(limits);
    if (!http) return found;
    QByteArray name = queue.toUtf8();
    if (name.isEmpty()) {
        // The user's own default (LPDEST, PRINTER, lpoptions), else the service's.
        const char* fallback = Cups().cupsGetDefault2(http.get());
        if (fallback == nullptr) {
            if (!limits.Over() && Cups().cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
                found.Result = QueueLookUp::Outcome::NoDefault;
            return found;
        }
        name = fallback;
    }
    found.Name = QString::fromUtf8(name);

    ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                        PrinterUri(name).constData());
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                        Cups().cupsUser());
    static const char* const kAttributes[] = {"printer-is-accepting-jobs", "media-col-default",
                                              "media-default"};
    Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                         static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
    const Ipp response(Cups().cupsDoRequest(http.get(), request, "/"));
    if (!response || limits.Over()) return found;
    if (Cups().ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        found.Result = QueueLookUp::Outcome::NotFound;
        return found;
    }
    ipp_attribute_t* accepting =
        Cups().ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    found.Result = accepting != nullptr && !Cups().ippGetBoolean(accepting, 0)
                       ? QueueLookUp::Outcome::Refusing
                       : QueueLookUp::Outcome::Found;
    ReadMedia(response.get(), found);
    return found;
}

// Whether the service answers that `queue` takes jobs.
bool QueueTakesJobs(http_t* http, const QByteArray& queue) {
    ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                        PrinterUri(queue).constData());
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                        Cups().cupsUser());
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                        nullptr, "printer-is-accepting-jobs");
    const Ipp response(Cups().cupsDoRequest(http, request, "/"));
    if (!response || Cups().ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return false;
    ipp_attribute_t* accepting =
        Cups().ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    return accepting == nullptr || Cups().ippGetBoolean(accepting, 0);
}

// Cancels job `id` of `queue` on a connection of its own, with a time of its own: the call's
// own time may be over, and a job that is not cancelled would print behind the user's back.
void CancelJob(const QByteArray& queue, int id) {
    Limits limits;
    limits.Deadline = Clock::now() + kPrintServiceBound;
    Http http = Connect(limits);
    if (http) Cups().cupsCancelJob2(http.get(), queue.constData(), id, 0);
}

// Releases held job `id` of `queue`; whether the service did.
bool ReleaseJob(const QByteArray& queue, int id, Limits& limits) {
    Http http = Connect(limits);
    if (!http) return false;
    ipp_t* request = Cups().ippNewRequest(IPP_OP_RELEASE_JOB);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                        PrinterUri(queue).constData());
    Cups().ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                        Cups().cupsUser());
    const Ipp response(Cups().cupsDoRequest(http.get(), request, "/"));
    return response && Cups().ippGetStatusCode(response.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

HandOver HandJobOver(const QueueJob& job, Limits& limits) {
    Http http = Connect(limits);
    if (!http) return HandOver::NoAnswer;
    const auto failed = [&] { return limits.Over() ? HandOver::NoAnswer : HandOver::Refused; };
    const QByteArray queue = job.Queue.toUtf8();
    const QByteArray title = job.Title.toUtf8();
    cups_option_t* options = nullptr;
    int count =
        Cups().cupsAddOption("copies", QByteArray::number(job.Copies).constData(), 0, &options);
    if (job.Copies > 1)
        count = Cups().cupsAddOption("collate", job.Collate ? "true" : "false", count, &options);
    if (!job.Media.isEmpty())
        count = Cups().cupsAddOption("media", job.Media.toUtf8().constData(), count, &options);
    if (job.Held) count = Cups().cupsAddOption("job-hold-until", "indefinite", count, &options);
    // A service that has stopped answering would take a job's creation in and carry it out
    // once it goes on, long after the caller was told; a harmless question first finds it.
    if (!QueueTakesJobs(http.get(), queue)) {
        Cups().cupsFreeOptions(count, options);
        return failed();
    }
    QByteArray document;
    if (!limits.AwaitDocument(document)) {
        Cups().cupsFreeOptions(count, options);
        return HandOver::NoAnswer;
    }
    const int id = limits.Over() ? 0
                                 : Cups().cupsCreateJob(http.get(), queue.constData(),
                                                        title.constData(), count, options);
    Cups().cupsFreeOptions(count, options);
    if (id <= 0) return failed();

    bool sent = Cups().cupsStartDocument(http.get(), queue.constData(), id, title.constData(),
                                         CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    for (qsizetype at = 0; sent && at < document.size(); at += kChunk) {
        const qsizetype piece = std::min(kChunk, document.size() - at);
        sent = !limits.Over() &&
               Cups().cupsWriteRequestData(http.get(), document.constData() + at,
                                           static_cast<size_t>(piece)) == HTTP_STATUS_CONTINUE;
    }
    // A document cut short is dropped by the service; the job then has none and never prints.
    // The verdict is the service's own answer to this document, not a status left from an
    // earlier request: the job it created holds the whole document.
    sent =
        sent && !limits.Over() &&
        Cups().cupsFinishDocument(http.get(), queue.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    // Accepted only while the caller still waits; a caller that gave up has been told so.
    limits.JobId = id;
    if (!sent || !limits.Claim()) {
        const HandOver outcome = failed();
        http.reset();
        CancelJob(queue, id);
        return outcome;
    }
    return HandOver::Accepted;
}

// One call to the print service on a thread of its own: the work runs at once, and the result
// is waited for later (Wait), up to the deadline. The caller is a print job's own thread, never
// the window's, so the wait simply blocks.
template <typename Result>
struct Call {
    Limits Bounds;
    Result Answer;

    // Starts `work` with `bound` from now; `givenUp` is the result of a call given up.
    static std::shared_ptr<Call> Start(std::function<Result(Limits&)> work, milliseconds bound,
                                       Result givenUp) {
        auto call = std::make_shared<Call>();
        call->Bounds.Deadline = Clock::now() + bound;
        call->Answer = givenUp;
        ++g_running;
        Workers().start([call, work = std::move(work)] {
            Result answer = work(call->Bounds);
            if (call->Bounds.Claim()) {
                std::lock_guard<std::mutex> lock(call->Bounds.Mutex);
                call->Answer = answer;
                call->Bounds.Done = true;
            }
            call->Bounds.Ended.notify_all();
            --g_running;
        });
        return call;
    }

    // Gives the call up unless its result is taken already.
    void GiveUp() {
        {
            std::lock_guard<std::mutex> lock(Bounds.Mutex);
            if (Bounds.Claimed) return;
            Bounds.GivenUp = true;
        }
        Bounds.Handed.notify_all();
    }

    // Waits for the result up to the deadline; returns the result of a call given up when the
    // time is over, and the work then sees its limits over and ends on its own. A result that
    // the work has claimed comes in a moment, and is waited for past the deadline.
    Result Wait() {
        std::unique_lock<std::mutex> lock(Bounds.Mutex);
        Bounds.Ended.wait_until(lock, Bounds.Deadline, [&] { return Bounds.Done; });
        if (Bounds.Claimed && !Bounds.Done) Bounds.Ended.wait(lock, [&] { return Bounds.Done; });
        if (Bounds.Done) return Answer;
        Bounds.GivenUp = true;
        lock.unlock();
        Bounds.Handed.notify_all();
        return Answer;
    }
};

}  // namespace

struct PendingJob::State {
    std::shared_ptr<Call<HandOver>> Job;
    bool Finished = false;
};

PendingJob::PendingJob(const QueueJob& job, milliseconds bound)
    : state_(std::make_shared<State>()) {
    state_->Job = Call<HandOver>::Start([job](Limits& limits) { return HandJobOver(job, limits); },
                                        bound, HandOver::NoAnswer);
}

PendingJob::~PendingJob() {
    if (state_->Finished) return;
    Limits& limits = state_->Job->Bounds;
    {
        std::lock_guard<std::mutex> lock(limits.Mutex);
        limits.Dropped = true;
    }
    limits.Handed.notify_all();
    state_->Job->GiveUp();
}

HandOver PendingJob::Finish(const QByteArray& document) {
    state_->Finished = true;
    Limits& limits = state_->Job->Bounds;
    {
        std::lock_guard<std::mutex> lock(limits.Mutex);
        limits.Document = document;
    }
    limits.Handed.notify_all();
    return state_->Job->Wait();
}

int PendingJob::JobId() const {
    Limits& limits = state_->Job->Bounds;
    std::lock_guard<std::mutex> lock(limits.Mutex);
    return limits.Done ? limits.JobId : 0;
}

QueueLookUp LookUpQueue(const QString& queue, milliseconds bound) {
    QueueLookUp givenUp;
    givenUp.Name = queue;
    return Call<QueueLookUp>::Start([queue](Limits& limits) { return AskQueue(queue, limits); },
                                    bound, givenUp)
        ->Wait();
}

bool ReleaseQueuedJob(const QString& queue, int id, milliseconds bound) {
    const QByteArray name = queue.toUtf8();
    return Call<bool>::Start([name, id](Limits& limits) { return ReleaseJob(name, id, limits); },
                             bound, false)
        ->Wait();
}

void CancelQueuedJob(const QString& queue, int id, milliseconds bound) {
    const QByteArray name = queue.toUtf8();
    (void)Call<bool>::Start(
        [name, id](Limits&) {
            CancelJob(name, id);
            return true;
        },
        bound, false)
        ->Wait();
}

int PrintServiceCallsRunning() { return g_running.load(); }

}  // namespace sumivex
