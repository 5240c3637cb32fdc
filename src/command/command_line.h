// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <optional>

class QCommandLineOption;
class QCommandLineParser;

namespace sumivex {

// The exit status of a command line that cannot be followed.
inline constexpr int kCommandLineError = 2;

// What the command line asks for.
struct CommandLine {
    enum class Action {
        Window,    // open the window, with `settingsFile` when it is not empty
        Help,      // print the usage and exit
        Version,   // print the version and exit
        Error,     // print `error` and exit with kCommandLineError
        ClassSet,  // print the class set `set` asks for, without a window
    };
    // What --sheets and the options that go with it ask for.
    struct SetOptions {
        int32_t sheets = 0;
        std::optional<int32_t> from;  // the first number; the settings' sheet number without
        std::optional<uint64_t> key;  // a new random key without
        bool answers = false;
        QString pdf;      // the PDF file, when not empty
        QString printer;  // the queue, when not empty; the default printer without either
    };
    Action action = Action::Window;
    QString settingsFile;
    QString error;
    SetOptions set;
};

// Declares the program's options and arguments on `parser`: the one description of the command
// line, which the help text is made from. Returns every option, Qt's help and version included.
QList<QCommandLineOption> DescribeCommandLine(QCommandLineParser& parser);

// Reads `arguments`, the program's name first. Needs no application object; the error text is
// in Japanese once an application has Qt's Japanese texts installed.
CommandLine ParseCommandLine(const QStringList& arguments);

// The key of a class set in `text`: decimal digits only, at most 2^64 - 1; nothing otherwise.
std::optional<uint64_t> ParseSetKey(const QString& text);

// The arguments of main() as texts, as QCoreApplication::arguments() gives them.
QStringList ArgumentsOf(int argc, const char* const* argv);

// Writes `text` to `stream` in the locale's encoding and flushes it, so that what the program
// tells reaches the terminal in order. Returns 0, or the errno of the write or flush that failed.
int PrintText(std::FILE* stream, const QString& text);

// The reason, in Japanese, that a write to a standard stream failed with `error` (an errno).
QString StreamFailure(int error);

// Opens /dev/null for reading in place of each standard stream that is closed, so that no file
// the program opens later takes its number and a write meant for the stream fails (EBADF) and
// is told, instead of landing in that file. Call first thing in main().
void ReserveStandardStreams();

// Prints what `line` asks for that is not a window (the usage or the version on standard
// output, an error on standard error) and returns the exit status. Needs an application object
// for the program's name.
int PrintCommandLineAnswer(const CommandLine& line);

}  // namespace sumivex
