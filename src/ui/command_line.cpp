// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace sumivex {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Converts to the locale's encoding, which a terminal expects, and flushes so that the text is out
// before the caller goes on.
void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        U("たし算・ひき算の筆算の練習プリントを作ります。設定ファイル (.sumivex) を指定すると、"
          "その設定でウィンドウを開きます。"));
    // This declares `help` and `help-all`, and the next call `version`; ParseCommandLine() asks
    // for them by these names.
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE.sumivex"),
                                 U("開く設定ファイル (「設定を保存…」で保存したもの)"),
                                 QStringLiteral("[FILE.sumivex]"));
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    CommandLine line;
    // parse() only reports failure, where process() would print and end the program itself. An
    // unknown option is therefore an Error even beside --help.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Error;
        line.error = parser.errorText();
        return line;
    }
    // The order of the checks sets the precedence: --help wins over --version, and both win over a
    // wrong number of files.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    // Two names, as in `a.sumivex b.sumivex`, give an error that states the count 2. Whether a
    // single file exists is not checked here.
    if (files.size() > 1) {
        line.action = CommandLine::Action::Error;
        line.error =
            U("設定ファイルは 1 つだけ指定できます (%1 個指定されています)").arg(files.size());
        return line;
    }
    // With no file, `settingsFile` stays empty and `action` keeps its default, Window.
    if (!files.isEmpty()) line.settingsFile = files.front();
    return line;
}

QStringList ArgumentsOf(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int PrintCommandLineAnswer(const CommandLine& line) {
    const QString name = QCoreApplication::applicationName();
    switch (line.action) {
        case CommandLine::Action::Help: {
            // The parser that read the arguments was local to ParseCommandLine(), so a new one is
            // described for its help text.
            QCommandLineParser parser;
            DescribeCommandLine(parser);
            Print(stdout, parser.helpText());
            return 0;
        }
        case CommandLine::Action::Version:
            // The form QCommandLineParser::showVersion() prints.
            Print(stdout, name + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                              QLatin1Char('\n'));
            return 0;
        case CommandLine::Action::Error:
            // The error text is joined with +, and arg() applies to the usage hint alone, so a %1
            // within the error stays as it is.
            Print(stderr, name + QStringLiteral(": ") + line.error + QLatin1Char('\n') +
                              U("使い方は %1 --help で表示します\n").arg(name));
            return kCommandLineError;
        // A window needs no printed answer, so this falls out to the status 0 below.
        case CommandLine::Action::Window:
            break;
    }
    return 0;
}

}  // namespace sumivex
