// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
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

}  // namespace sumivex::testing
