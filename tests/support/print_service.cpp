// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/print_service.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#ifndef SUMIVEX_CUPSD_PATH
#error "SUMIVEX_CUPSD_PATH must name the cupsd program"
#endif

extern char** environ;

namespace sumivex::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Generous, since fifteen test processes may start their servers at once on a busy machine.
constexpr milliseconds kStartTimeout{15000};
constexpr milliseconds kStopTimeout{5000};
// A Unix socket path must fit in sockaddr_un::sun_path (108 bytes with its terminator).
constexpr qsizetype kMaxSocketPath = 100;

// The queue's printer description: A4 (the default) and Letter, both with printable margins, so
// that Qt finds paper sizes and a printable area. The kept document is what the job sent, since
// the "-" filter hands PDF to the device as it is: no filter runs, and no filter can fail.
constexpr const char kQueuePpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "SUMIVEX.PPD"
*Manufacturer: "Sumivex"
*Product: "(Sumivex Test Printer)"
*ModelName: "Sumivex Test Printer"
*ShortNickName: "Sumivex Test Printer"
*NickName: "Sumivex Test Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/US Letter: "18 36 594 756"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
)ppd";

// The part of kQueuePpd before its papers: the printer and its PDF filter.
QByteArray PpdHead() {
    const QByteArray whole(kQueuePpd);
    return whole.left(whole.indexOf("*OpenUI *PageSize"));
}

// A printer description like kQueuePpd's that offers `papers`, each with its printable area,
// the first the default.
QByteArray PaperPpd(const std::vector<QueuePaper>& papers) {
    const auto n = [](double v) { return QByteArray::number(v, 'g', 10); };
    const QByteArray first = QByteArray::fromStdString(papers.front().name);
    QByteArray sizes;
    QByteArray regions;
    QByteArray areas;
    QByteArray dimensions;
    for (const QueuePaper& paper : papers) {
        const QByteArray name = QByteArray::fromStdString(paper.name);
        const QByteArray size = n(paper.width) + ' ' + n(paper.height);
        const QByteArray device = "\"<</PageSize[" + size + "]/ImagingBBox null>>setpagedevice\"\n";
        sizes += "*PageSize " + name + '/' + name + ": " + device;
        regions += "*PageRegion " + name + '/' + name + ": " + device;
        areas += "*ImageableArea " + name + '/' + name + ": \"" + n(paper.left) + ' ' +
                 n(paper.bottom) + ' ' + n(paper.right) + ' ' + n(paper.top) + "\"\n";
        dimensions += "*PaperDimension " + name + '/' + name + ": \"" + size + "\"\n";
    }
    QByteArray ppd = PpdHead();
    ppd += "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n";
    ppd += "*DefaultPageSize: " + first + '\n' + sizes + "*CloseUI: *PageSize\n";
    ppd += "*OpenUI *PageRegion/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n";
    ppd += "*DefaultPageRegion: " + first + '\n' + regions + "*CloseUI: *PageRegion\n";
    ppd += "*DefaultImageableArea: " + first + '\n' + areas;
    ppd += "*DefaultPaperDimension: " + first + '\n' + dimensions;
    return ppd;
}

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpCloser>;

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// A new request of `operation` about `uri`, from this process's user.
ipp_t* NewRequest(ipp_op_t operation, const char* uri) {
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

// A connection to the server at `socketPath`, or null; a request on it that gets no answer
// within `timeout` fails.
Http Connect(const QByteArray& socketPath, milliseconds timeout = milliseconds(5000)) {
    Http http(httpConnect2(socketPath.constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                           static_cast<int>(timeout.count()), nullptr));
    if (http)
        httpSetTimeout(http.get(), static_cast<double>(timeout.count()) / 1000, nullptr, nullptr);
    return http;
}

// The URI of the queue on the server.
QByteArray QueueUri() {
    return QByteArrayLiteral("ipp://localhost/printers/") + PrintService::kQueueName;
}

// The status of the answer to the last request, with the status text for messages.
struct Answer {
    Ipp response;
    ipp_status_t status;
    QString message;

    bool Ok() const { return response && status <= IPP_STATUS_OK_EVENTS_COMPLETE; }
};

// Sends `request` (which it consumes) to `resource`, with the file at `path` as its document
// when given.
Answer Send(http_t* http, ipp_t* request, const char* resource, const char* path = nullptr) {
    Answer answer{Ipp(cupsDoFileRequest(http, request, resource, path)), IPP_STATUS_OK, {}};
    answer.status = answer.response ? ippGetStatusCode(answer.response.get()) : cupsLastError();
    answer.message =
        QString::fromUtf8(answer.response ? ippErrorString(answer.status) : cupsLastErrorString());
    return answer;
}

// Writes `text` to `path`, readable by all and writable by the owner only: cupsd refuses
// configuration files that others may change.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

// The name of the current process's group, for the server's SystemGroup.
QByteArray OwnGroupName() {
    const group* entry = getgrgid(getgid());
    return entry ? QByteArray(entry->gr_name) : QByteArrayLiteral("root");
}

}  // namespace

bool IsFinal(JobState state) {
    return state == JobState::Canceled || state == JobState::Aborted ||
           state == JobState::Completed;
}

const char* JobStateName(JobState state) {
    switch (state) {
        case JobState::Pending:
            return "pending";
        case JobState::Held:
            return "held";
        case JobState::Processing:
            return "processing";
        case JobState::Stopped:
            return "stopped";
        case JobState::Canceled:
            return "canceled";
        case JobState::Aborted:
            return "aborted";
        case JobState::Completed:
            return "completed";
    }
    return "unknown";
}

PrintService::PrintService(Kind kind) { Start(kind, kQueuePpd); }

PrintService::PrintService(const QueuePaper& paper) : PrintService(std::vector{paper}) {}

PrintService::PrintService(const std::vector<QueuePaper>& papers) {
    Start(Kind::WithQueue, PaperPpd(papers));
}

void PrintService::Start(Kind kind, const QByteArray& ppd) {
    // The socket path must stay short, so a long TMPDIR gives way to /tmp.
    QString base = QDir::tempPath();
    if (base.size() > kMaxSocketPath - 40) base = QStringLiteral("/tmp");
    dir_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("/sumivex-cups-XXXXXX"));
    if (!dir_->isValid()) throw std::runtime_error("cannot make a directory for the print server");
    socketPath_ = QFile::encodeName(dir_->filePath(QStringLiteral("cups.sock")));
    if (socketPath_.size() > kMaxSocketPath)
        throw std::runtime_error("socket path too long: " + socketPath_.toStdString());

    WriteConfiguration(kind, ppd);
    StartServer();
    try {
        WaitUntilAnswering();
        if (kind != Kind::NoQueue) AddQueue(kind == Kind::WithQueue);
    } catch (...) {
        StopServer();
        throw;
    }

    const QProcessEnvironment client = ClientEnvironment();
    for (const char* name : {"CUPS_SERVER", "CUPS_SERVERROOT"})
        qputenv(name, client.value(QString::fromLatin1(name)).toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    // libcups reads CUPS_SERVER once per thread and keeps a connection open; this sets both
    // anew, so that a second server in the same process (a repeated test) is the one used.
    cupsSetServer(socketPath_.constData());
}

PrintService::~PrintService() { StopServer(); }

QString PrintService::SocketPath() const { return QFile::decodeName(socketPath_); }

QProcessEnvironment PrintService::ClientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), SocketPath());
    // Client settings (client.conf, lpoptions with a default printer) come from the server's
    // empty directory instead of /etc/cups; PRINTER and LPDEST would override the default.
    environment.insert(QStringLiteral("CUPS_SERVERROOT"), dir_->path());
    environment.remove(QStringLiteral("PRINTER"));
    environment.remove(QStringLiteral("LPDEST"));
    return environment;
}

void PrintService::WriteConfiguration(Kind kind, const QByteArray& ppd) {
    const QString root = dir_->path();
    for (const char* sub : {"spool", "spool/tmp", "cache", "state", "log", "ssl"}) {
        if (!QDir(root).mkpath(QString::fromLatin1(sub)))
            throw std::runtime_error(std::string("cannot make the server's directory ") + sub);
    }
    const bool rootUser = geteuid() == 0;
    // As root, cupsd runs its helpers as lp, which must reach the spool below this directory.
    if (rootUser) chmod(QFile::encodeName(root).constData(), 0755);

    const QByteArray r = QFile::encodeName(root);
    QByteArrayList files = {
        "ServerRoot " + r,
        "RequestRoot " + r + "/spool",
        "TempDir " + r + "/spool/tmp",
        "CacheDir " + r + "/cache",
        "StateDir " + r + "/state",
        "ServerKeychain " + r + "/ssl",
        "AccessLog " + r + "/log/access_log",
        "ErrorLog " + r + "/log/error_log",
        "PageLog " + r + "/log/page_log",
        "Printcap " + r + "/printcap",
        "FileDevice Yes",
        "SystemGroup " + OwnGroupName(),
    };
    if (rootUser)
        files << "User lp"
              << "Group lp";
    WriteFile(root + QStringLiteral("/cups-files.conf"), files.join('\n') + '\n');

    // No port, no browsing, no sharing; jobs and their documents are kept; a failing job is
    // aborted without stopping the queue; anyone may do anything, so that no request needs a
    // password whoever runs the tests.
    const QByteArray conf = "Listen " + socketPath_ +
                            "\n"
                            "LogLevel info\n"
                            "MaxLogSize 0\n"
                            "Browsing No\n"
                            "BrowseLocalProtocols none\n"
                            "DefaultShared No\n"
                            "WebInterface No\n"
                            "PreserveJobFiles Yes\n"
                            "PreserveJobHistory Yes\n"
                            "ErrorPolicy abort-job\n"
                            "DefaultAuthType None\n"
                            "<Location />\n"
                            "  Order allow,deny\n"
                            "  Allow all\n"
                            "</Location>\n"
                            "<Policy default>\n"
                            "  JobPrivateAccess all\n"
                            "  JobPrivateValues none\n"
                            "  SubscriptionPrivateAccess all\n"
                            "  SubscriptionPrivateValues none\n"
                            "  <Limit All>\n"
                            "    Order allow,deny\n"
                            "    Allow all\n"
                            "  </Limit>\n"
                            "</Policy>\n";
    WriteFile(root + QStringLiteral("/cupsd.conf"), conf);
    if (kind == Kind::WithQueue) WriteFile(root + QStringLiteral("/queue.ppd"), ppd);
}

void PrintService::StartServer() {
    const QByteArray root = QFile::encodeName(dir_->path());
    const QByteArray conf = root + "/cupsd.conf";
    const QByteArray files = root + "/cups-files.conf";
    const QByteArray output = root + "/log/cupsd.out";
    const char* argv[] = {SUMIVEX_CUPSD_PATH, "-f",   "-c", conf.constData(), "-s",
                          files.constData(),  nullptr};
    const int outputFd = open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (outputFd < 0) throw std::runtime_error("cannot open " + output.toStdString());
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid == 0) {
        // The server dies with the thread that started it, so a crashed test leaves none behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int nullFd = open("/dev/null", O_RDONLY);
        if (nullFd >= 0) dup2(nullFd, STDIN_FILENO);
        dup2(outputFd, STDOUT_FILENO);
        dup2(outputFd, STDERR_FILENO);
        execve(argv[0], const_cast<char* const*>(argv), environ);
        _exit(127);
    }
    const int forkError = errno;
    close(outputFd);
    if (pid < 0)
        throw std::runtime_error(std::string("cannot start cupsd: ") + std::strerror(forkError));
    serverPid_ = pid;
}

void PrintService::WaitUntilAnswering() {
    const auto deadline = Clock::now() + kStartTimeout;
    for (;;) {
        int status = 0;
        if (waitpid(serverPid_, &status, WNOHANG) == serverPid_) {
            serverPid_ = -1;
            throw std::runtime_error(
                Failure(WIFEXITED(status)
                            ? QStringLiteral("cupsd exited with status %1").arg(WEXITSTATUS(status))
                            : QStringLiteral("cupsd ended by signal %1").arg(WTERMSIG(status))));
        }
        if (QFileInfo::exists(QFile::decodeName(socketPath_))) {
            Http http = Connect(socketPath_, milliseconds(1000));
            if (http) {
                // Any answer will do, "no printers" included: the server reads requests now.
                Answer answer =
                    Send(http.get(), NewRequest(IPP_OP_CUPS_GET_PRINTERS, "ipp://localhost/"), "/");
                if (answer.response) return;
            }
        }
        if (Clock::now() > deadline) {
            throw std::runtime_error(
                Failure(QStringLiteral("cupsd did not answer on %1 within %2 ms")
                            .arg(SocketPath())
                            .arg(kStartTimeout.count())));
        }
        std::this_thread::sleep_for(milliseconds(2));
    }
}

void PrintService::AddQueue(bool described) {
    Http http = Connect(socketPath_);
    if (!http) throw std::runtime_error(Failure(QStringLiteral("cannot connect to add the queue")));

    ipp_t* add = NewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER, QueueUri().constData());
    ippAddString(add, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, "file:///dev/null");
    ippAddString(add, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr,
                 "Sumivex test printer");
    ippAddBoolean(add, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddBoolean(add, IPP_TAG_PRINTER, "printer-is-shared", 0);
    ippAddInteger(add, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    const QByteArray ppd = QFile::encodeName(dir_->filePath(QStringLiteral("queue.ppd")));
    Answer added = Send(http.get(), add, "/admin/", described ? ppd.constData() : nullptr);
    if (!added.Ok())
        throw std::runtime_error(Failure(QStringLiteral("cannot add the queue: ") + added.message));

    Answer madeDefault =
        Send(http.get(), NewRequest(IPP_OP_CUPS_SET_DEFAULT, QueueUri().constData()), "/admin/");
    if (!madeDefault.Ok()) {
        throw std::runtime_error(
            Failure(QStringLiteral("cannot make the queue the default: ") + madeDefault.message));
    }
}

void PrintService::QueueRequest(int operation, const char* what) {
    Http http = Connect(socketPath_);
    if (!http) throw std::runtime_error(Failure(QStringLiteral("cannot connect to ") + what));
    Answer answer =
        Send(http.get(), NewRequest(static_cast<ipp_op_t>(operation), QueueUri().constData()),
             "/admin/");
    if (!answer.Ok()) {
        throw std::runtime_error(Failure(
            QStringLiteral("cannot %1: %2").arg(QString::fromLatin1(what), answer.message)));
    }
}

void PrintService::DeleteQueue() { QueueRequest(IPP_OP_CUPS_DELETE_PRINTER, "delete the queue"); }

void PrintService::RejectJobs() {
    QueueRequest(IPP_OP_CUPS_REJECT_JOBS, "make the queue reject jobs");
}

void PrintService::StopQueue() { QueueRequest(IPP_OP_PAUSE_PRINTER, "stop the queue"); }

std::vector<PrintedJob> PrintService::Jobs() const {
    Http http = Connect(socketPath_);
    if (!http) throw std::runtime_error(Failure(QStringLiteral("cannot connect to list the jobs")));
    ipp_t* request = NewRequest(IPP_OP_GET_JOBS, "ipp://localhost/");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 0);
    // Asked for the id, name and state alone, the server sometimes leaves out the name of a
    // finished job whose attributes it has put away; asked for the fuller set that libcups
    // itself asks for, it reads them back and names every job.
    static const char* const kAttributes[] = {
        "job-id",       "job-name",         "job-state",      "job-originating-user-name",
        "job-k-octets", "time-at-creation", "document-format"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
    Answer answer = Send(http.get(), request, "/");
    // "Not found" is how the server says it has no jobs.
    if (!answer.Ok() && answer.status != IPP_STATUS_ERROR_NOT_FOUND)
        throw std::runtime_error(
            Failure(QStringLiteral("cannot list the jobs: ") + answer.message));

    std::vector<PrintedJob> jobs;
    if (!answer.response) return jobs;
    PrintedJob job;
    // The jobs come as runs of job attributes, one run per job, parted by separators.
    const auto finish = [&] {
        if (job.id > 0) {
            const QString document = dir_->filePath(
                QStringLiteral("spool/d%1-001").arg(job.id, 5, 10, QLatin1Char('0')));
            if (QFileInfo::exists(document)) job.documentPath = document;
            jobs.push_back(job);
        }
        job = PrintedJob{};
    };
    for (ipp_attribute_t* attribute = ippFirstAttribute(answer.response.get()); attribute;
         attribute = ippNextAttribute(answer.response.get())) {
        const char* name = ippGetName(attribute);
        if (!name) {
            finish();
            continue;
        }
        if (ippGetGroupTag(attribute) != IPP_TAG_JOB) continue;
        if (std::strcmp(name, "job-id") == 0) {
            job.id = ippGetInteger(attribute, 0);
        } else if (std::strcmp(name, "job-name") == 0) {
            job.title = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
        } else if (std::strcmp(name, "job-state") == 0) {
            job.state = static_cast<JobState>(ippGetInteger(attribute, 0));
        }
    }
    finish();
    std::sort(jobs.begin(), jobs.end(),
              [](const PrintedJob& a, const PrintedJob& b) { return a.id < b.id; });
    return jobs;
}

std::vector<PrintedJob> PrintService::WaitForJobs(int count, milliseconds timeout) const {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        std::vector<PrintedJob> jobs = Jobs();
        const bool done = static_cast<int>(jobs.size()) >= count &&
                          std::all_of(jobs.begin(), jobs.end(),
                                      [](const PrintedJob& j) { return IsFinal(j.state); });
        if (done || Clock::now() > deadline) return jobs;
        std::this_thread::sleep_for(milliseconds(5));
    }
}

void PrintService::Freeze() {
    if (serverPid_ <= 0 || frozen_) return;
    if (kill(serverPid_, SIGSTOP) != 0) throw std::runtime_error("cannot stop cupsd");
    // The signal is taken when the process next runs; waiting for the stop makes it sure.
    int status = 0;
    if (waitpid(serverPid_, &status, WUNTRACED) != serverPid_ || !WIFSTOPPED(status))
        throw std::runtime_error("cupsd did not stop");
    frozen_ = true;
}

void PrintService::Thaw() {
    if (serverPid_ <= 0 || !frozen_) return;
    kill(serverPid_, SIGCONT);
    frozen_ = false;
}

int PrintService::JobCopies(int id) const {
    Http http = Connect(socketPath_);
    if (!http) throw std::runtime_error(Failure(QStringLiteral("cannot connect to read a job")));
    const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(id);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "all");
    Answer answer = Send(http.get(), request, "/");
    if (!answer.Ok()) return 0;
    ipp_attribute_t* copies = ippFindAttribute(answer.response.get(), "copies", IPP_TAG_INTEGER);
    return copies != nullptr ? ippGetInteger(copies, 0) : 1;
}

QString PrintService::ErrorLog() const {
    QString log;
    for (const char* name : {"log/error_log", "log/cupsd.out"}) {
        QFile file(dir_->filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::ReadOnly)) log += QString::fromLocal8Bit(file.readAll());
    }
    return log;
}

std::string PrintService::Failure(const QString& what) const {
    return (what + QStringLiteral("\n--- cupsd's log ---\n") + ErrorLog()).toStdString();
}

void PrintService::StopServer() {
    if (serverPid_ <= 0) return;
    Thaw();
    const auto deadline = Clock::now() + kStopTimeout;
    int status = 0;
    for (int round = 0; waitpid(serverPid_, &status, WNOHANG) == 0; ++round) {
        if (Clock::now() > deadline) {
            kill(serverPid_, SIGKILL);
            waitpid(serverPid_, &status, 0);
            break;
        }
        // cupsd may take a SIGTERM just before it blocks in select() and then sleep up to a
        // second before it looks at it; a repeated signal wakes it.
        if (round % 10 == 0) kill(serverPid_, SIGTERM);
        std::this_thread::sleep_for(milliseconds(2));
    }
    serverPid_ = -1;
}

}  // namespace sumivex::testing
