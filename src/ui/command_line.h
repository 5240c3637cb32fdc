// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace sumivex {

// The exit status of a command line that cannot be followed.
inline constexpr int kCommandLineError = 2;

// What the command line asks for.
struct CommandLine {
    enum class Action {
        Window,   // open the window, with `settingsFile` when it is not empty
        Help,     // print the usage and exit
        Version,  // print the version and exit
        Error,    // print `error` and exit with kCommandLineError
    };
    Action action = Action::Window;
    QString settingsFile;
    QString error;
};

// Declares the program's options and arguments on `parser`: the one description of the command
// line, which the help text is made from.
void DescribeCommandLine(QCommandLineParser& parser);

// Reads `arguments`, the program's name first. Needs no application object; the error text is
// in Japanese once an application has Qt's Japanese texts installed.
CommandLine ParseCommandLine(const QStringList& arguments);

// The arguments of main() as texts, as QCoreApplication::arguments() gives them.
QStringList ArgumentsOf(int argc, const char* const* argv);

// Prints what `line` asks for that is not a window (the usage or the version on standard
// output, an error on standard error) and returns the exit status. Needs an application object
// for the program's name.
int PrintCommandLineAnswer(const CommandLine& line);

}  // namespace sumivex
