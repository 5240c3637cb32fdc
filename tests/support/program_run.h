// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>

namespace sumivex::testing {

// What a program printed and how it ended.
struct Ran {
    bool finished = false;
    int status = -1;
    QString out;
    QString err;
};

// Takes the window system out of `env`, so that a program run with it has no display at all.
inline void RemoveDisplay(QProcessEnvironment& env) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
}

// Runs `program` with `arguments` in `env` to its end, for at most `msecs`; `inChild`, when
// given, runs in the child just before the program starts (QProcess::setChildProcessModifier).
inline Ran RunProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& env, int msecs,
                      const std::function<void()>& inChild = {}) {
    QProcess process;
    process.setProcessEnvironment(env);
    if (inChild) process.setChildProcessModifier(inChild);
    process.start(program, arguments);
    Ran ran;
    ran.finished = process.waitForFinished(msecs);
    ran.status = process.exitCode();
    ran.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    ran.err = QString::fromLocal8Bit(process.readAllStandardError());
    return ran;
}

// Waits up to `msecs` until process `pid` catches `signal` with a handler of its own (SigCgt in
// its /proc status), so that the signal sent then reaches the program, not the default action
// that ends it; false when it does not in time or the process has gone.
inline bool WaitUntilCatching(qint64 pid, int signal, int msecs) {
    const QDeadlineTimer deadline(msecs);
    const quint64 bit = quint64{1} << (signal - 1);
    do {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly)) return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("SigCgt:")) continue;
            bool ok = false;
            if ((line.mid(7).trimmed().toULongLong(&ok, 16) & bit) != 0 && ok) return true;
        }
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return false;
}

}  // namespace sumivex::testing
