// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: how it is read, and the real program answering it.
#include "src/command/command_line.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "src/settings/settings_file.h"
#include "src/text/utf8.h"
#include "tests/support/program_run.h"

namespace sumivex {
namespace {

using testing::Ran;

TEST(CommandLineTest, ReadsTheOptionsAndTheFile) {
    using Action = CommandLine::Action;
    struct Case {
        QStringList arguments;  // after the program's name
        Action action;
        const char* file;
        const char* error;  // a part of the error text
    };
    const Case cases[] = {
        {{}, Action::Window, "", ""},
        {{"unit.sumivex"}, Action::Window, "unit.sumivex", ""},
        {{"/tmp/授業 1/たし算.sumivex"}, Action::Window, "/tmp/授業 1/たし算.sumivex", ""},
        {{"--", "-odd.sumivex"}, Action::Window, "-odd.sumivex", ""},
        {{"--help"}, Action::Help, "", ""},
        {{"-h"}, Action::Help, "", ""},
        {{"--help-all"}, Action::Help, "", ""},
        {{"unit.sumivex", "--help"}, Action::Help, "", ""},
        {{"--version"}, Action::Version, "", ""},
        {{"-v"}, Action::Version, "", ""},
        {{"--bogus"}, Action::Error, "", "bogus"},
        {{"-x"}, Action::Error, "", "x"},
        {{"--help", "--bogus"}, Action::Error, "", "bogus"},
        {{"--version=2"}, Action::Error, "", "--version には値を付けられません"},
        {{"--answers=yes", "--sheets", "1"}, Action::Error, "", "--answers には値を付けられません"},
        {{"--sheets"}, Action::Error, "", "--sheets の後に値がありません"},
        {{"--bogus", "-q"}, Action::Error, "", "--bogus、-q というオプションはありません"},
        {{"--\x1b[2Jx"}, Action::Error, "", "--\\u001B[2Jx というオプションはありません"},
        {{"--\u202Etxt"}, Action::Error, "", "--\\u202Etxt というオプション"},
        {{"a.sumivex", "b.sumivex"}, Action::Error, "", "1 つだけ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine line = ParseCommandLine(QStringList{"sumivex"} + c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.settingsFile, U(c.file));
        EXPECT_TRUE(line.error.contains(U(c.error))) << line.error.toStdString();
        EXPECT_EQ(line.error.isEmpty(), c.action != Action::Error);
    }
}

// The last of two values would win without a word, so that a script's mistake prints the wrong
// set: an option given twice, with the same value or another, is refused.
TEST(CommandLineTest, AnOptionGivenTwiceIsRefused) {
    struct Case {
        QStringList arguments;  // after the program's name
        const char* error;
    };
    const Case cases[] = {
        {{"--sheets", "3", "--sheets", "5"},
         "--sheets は 1 回だけ指定できます (2 回指定されています)"},
        {{"--sheets", "3", "--sheets=3"}, "--sheets は 1 回だけ"},
        {{"--sheets", "1", "--pdf", "a", "--pdf", "b"}, "--pdf は 1 回だけ"},
        {{"--sheets", "1", "--from", "1", "--from", "2"}, "--from は 1 回だけ"},
        {{"--sheets", "1", "--key", "1", "--key", "1", "--key", "1"},
         "--key は 1 回だけ指定できます (3 回指定されています)"},
        {{"--sheets", "1", "--answers", "--answers"}, "--answers は 1 回だけ"},
        {{"--sheets", "1", "--printer", "a", "--printer", "b"}, "--printer は 1 回だけ"},
        {{"--pdf", "a", "--pdf", "a"}, "--pdf は 1 回だけ"},
        {{"--help", "--help"}, "--help は 1 回だけ"},
        {{"-h", "--help"}, "--help は 1 回だけ"},
        {{"-v", "-v"}, "--version は 1 回だけ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine line = ParseCommandLine(QStringList{"sumivex"} + c.arguments);
        EXPECT_EQ(line.action, CommandLine::Action::Error);
        EXPECT_TRUE(line.error.contains(U(c.error))) << line.error.toStdString();
    }
    // A value that looks like an option is a value, not the option again.
    const CommandLine line =
        ParseCommandLine({"sumivex", "--sheets", "1", "--pdf", "--pdf", "--answers"});
    ASSERT_EQ(line.action, CommandLine::Action::ClassSet) << line.error.toStdString();
    EXPECT_EQ(line.set.pdf, QStringLiteral("--pdf"));
}

TEST(CommandLineTest, ReadsTheClassSetOptionsStrictly) {
    using Set = CommandLine::SetOptions;
    struct Case {
        QStringList arguments;  // after the program's name
        bool ok;
        Set set;            // when ok
        const char* error;  // a part of the error text otherwise
    };
    const auto set = [](int32_t sheets, std::optional<int32_t> from, std::optional<uint64_t> key,
                        bool answers, const char* pdf, const char* printer) {
        return Set{sheets, from, key, answers, U(pdf), U(printer)};
    };
    const Case cases[] = {
        {{"--sheets", "1"}, true, set(1, {}, {}, false, "", ""), ""},
        {{"--sheets", "200", "--answers"}, true, set(200, {}, {}, true, "", ""), ""},
        {{"--sheets=35", "--from", "-3", "--key", "0"}, true, set(35, -3, 0, false, "", ""), ""},
        {{"--sheets", "1", "--from", "2147483647", "--key", "18446744073709551615"},
         true,
         set(1, 2147483647, 18446744073709551615ULL, false, "", ""),
         ""},
        {{"--sheets", "2", "--from", "-2147483648"},
         true,
         set(2, INT32_MIN, {}, false, "", ""),
         ""},
        {{"--sheets", "2", "--pdf", "授業.pdf", "a.sumivex"},
         true,
         set(2, {}, {}, false, "授業.pdf", ""),
         ""},
        {{"--sheets", "2", "--printer", "lab"}, true, set(2, {}, {}, false, "", "lab"), ""},
        {{"--sheets", "0"}, false, {}, "1 から 200"},
        {{"--sheets", "201"}, false, {}, "1 から 200"},
        {{"--sheets", "+5"}, false, {}, "--sheets"},
        {{"--sheets", " 5"}, false, {}, "--sheets"},
        {{"--sheets", "0x5"}, false, {}, "--sheets"},
        {{"--sheets", ""}, false, {}, "--sheets"},
        {{"--sheets"}, false, {}, "sheets"},
        {{"--sheets", "200", "--from", "2147483448"},
         true,
         set(200, 2147483448, {}, false, "", ""),
         ""},
        {{"--sheets", "200", "--from", "2147483449"},
         false,
         {},
         "No.2147483449 から 200 枚では、プリントの番号が最大の 2147483647 を超えます"},
        {{"--sheets", "2", "--from", "2147483647"}, false, {}, "を超えます"},
        {{"--sheets", "2", "--from", "2147483648"}, false, {}, "--from"},
        {{"--sheets", "2", "--from", "1\u202E2"}, false, {}, "(「1\\u202E2」)"},
        {{"--sheets", "2\n3"}, false, {}, "(「2\\n3」)"},
        {{"--sheets", "2", "--key", "\x1b[0m"}, false, {}, "(「\\u001B[0m」)"},
        {{"--sheets", "2", "--from", "1e3"}, false, {}, "--from"},
        {{"--sheets", "2", "--key", "18446744073709551616"}, false, {}, "--key"},
        {{"--sheets", "2", "--key", "-1"}, false, {}, "--key"},
        {{"--sheets", "2", "--key", "abc"}, false, {}, "--key"},
        {{"--sheets", "2", "--pdf", "a.pdf", "--printer", "lab"}, false, {}, "一緒に使えません"},
        {{"--sheets", "2", "--pdf", ""}, false, {}, "--pdf"},
        {{"--from", "3"}, false, {}, "--from は --sheets"},
        {{"--key", "3", "a.sumivex"}, false, {}, "--key は --sheets"},
        {{"--answers"}, false, {}, "--answers は --sheets"},
        {{"--printer", "lab"}, false, {}, "--printer は --sheets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine line = ParseCommandLine(QStringList{"sumivex"} + c.arguments);
        if (!c.ok) {
            EXPECT_EQ(line.action, CommandLine::Action::Error);
            EXPECT_TRUE(line.error.contains(U(c.error))) << line.error.toStdString();
            continue;
        }
        ASSERT_EQ(line.action, CommandLine::Action::ClassSet) << line.error.toStdString();
        EXPECT_EQ(line.set.sheets, c.set.sheets);
        EXPECT_EQ(line.set.from, c.set.from);
        EXPECT_EQ(line.set.key, c.set.key);
        EXPECT_EQ(line.set.answers, c.set.answers);
        EXPECT_EQ(line.set.pdf, c.set.pdf);
        EXPECT_EQ(line.set.printer, c.set.printer);
    }
}

// The program with its own runtime and home folders and, unless `display`, no window system at
// all.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime_.isValid());
        ASSERT_TRUE(files_.isValid());
        ASSERT_TRUE(home_.isValid());
    }

    // What the program has written into its home folder.
    QStringList HomeEntries() const {
        return QDir(home_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QProcessEnvironment Environment(bool display) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        testing::RemoveDisplay(env);
        if (display) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("HOME"), home_.path());
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.remove(QStringLiteral("XDG_CACHE_HOME"));
        return env;
    }

    // Runs the program to its end.
    Ran Run(const QStringList& arguments, bool display) {
        return testing::RunProgram(QStringLiteral(SUMIVEX_PROGRAM), arguments, Environment(display),
                                   30000);
    }

    QString Path(const char* name) const { return files_.filePath(QString::fromUtf8(name)); }

    QTemporaryDir runtime_;
    QTemporaryDir files_;
    QTemporaryDir home_;
};

TEST_F(ProgramTest, HelpAndVersionNeedNoDisplay) {
    // Words that stay as they are in a Japanese help: names and the placeholders of values.
    static const QStringList kept{QStringLiteral("Qt"),     QStringLiteral("FILE"),
                                  QStringLiteral("PDF"),    QStringLiteral("pdf"),
                                  QStringLiteral("KEY"),    QStringLiteral("NAME"),
                                  QStringLiteral("sumivex")};
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (const char* help : {"--help", "-h", "--help-all"}) {
        SCOPED_TRACE(help);
        const Ran ran = Run({QString::fromLatin1(help)}, false);
        ASSERT_TRUE(ran.finished);
        EXPECT_EQ(ran.status, 0);
        // --pdf replaces a file of that name without asking, as command lines do, and says so.
        for (const char* part : {"[FILE.sumivex]", "-h, --help", "-v, --version", "FILE.sumivex",
                                 "設定ファイル (.sumivex)", "尋ねずに置き換えます"})
            EXPECT_TRUE(ran.out.contains(U(part))) << part << "\n" << ran.out.toStdString();
        EXPECT_TRUE(ran.err.isEmpty()) << ran.err.toStdString();
        // Each option's description is Japanese, Qt's own ones too.
        for (const QString& line : ran.out.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QStringLiteral("  "))) continue;
            const QString description =
                line.trimmed().section(QRegularExpression(QStringLiteral("\\s{2,}")), 1);
            for (auto it = word.globalMatch(description); it.hasNext();) {
                const QString found = it.next().captured();
                EXPECT_TRUE(kept.contains(found))
                    << found.toStdString() << " in: " << line.toStdString();
            }
        }
    }
    const Ran version = Run({QStringLiteral("--version")}, false);
    ASSERT_TRUE(version.finished);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("sumivex " SUMIVEX_VERSION "\n"));
}

TEST_F(ProgramTest, AWrongCommandLineEndsWithStatusTwo) {
    struct Case {
        QStringList arguments;
        bool display;
        const char* said;
    };
    const Case cases[] = {
        {{"--bogus"}, false, "bogus"},
        {{"--bogus"}, true, "bogus"},
        {{"-q", "unit.sumivex"}, true, "q"},
        {{"a.sumivex", "b.sumivex"}, true, "1 つだけ"},
        {{"a.sumivex", "b.sumivex"}, false, "1 つだけ"},
        {{"--sheets", "3", "--sheets", "5"}, false, "--sheets は 1 回だけ"},
        {{"--sheets", "1", "--pdf", "a", "--pdf", "b"}, false, "--pdf は 1 回だけ"},
        {{"--help", "--help"}, false, "--help は 1 回だけ"},
        {{"unit.sumivex", "--version", "--version"}, true, "--version は 1 回だけ"},
        {{"--sheets", "200", "--from", "2147483647"}, false, "プリントの番号が最大の"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString() +
                     (c.display ? " on a display" : " without a display"));
        const Ran ran = Run(c.arguments, c.display);
        ASSERT_TRUE(ran.finished);
        EXPECT_EQ(ran.status, kCommandLineError);
        EXPECT_TRUE(ran.err.startsWith(QStringLiteral("sumivex: "))) << ran.err.toStdString();
        EXPECT_TRUE(ran.err.contains(U(c.said))) << ran.err.toStdString();
        EXPECT_TRUE(ran.err.contains(QStringLiteral("--help")));
        EXPECT_TRUE(ran.out.isEmpty());
    }
}

TEST_F(ProgramTest, TheWindowOpensWithAFileOrWithoutAndAFileWithAFaultIsTold) {
    WriteSettingsFile(Path("good.sumivex"), WindowSettings{});
    QFile bad(Path("bad.sumivex"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{\"version\": 3}");
    bad.close();

    struct Case {
        const char* file;  // empty for none
        const char* told;  // on standard error; empty for nothing
    };
    const Case cases[] = {
        {"", ""},
        {"good.sumivex", ""},
        {"bad.sumivex", "キー「version」の値 3 は使えません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QProcess process;
        process.setProcessEnvironment(Environment(true));
        process.setReadChannel(QProcess::StandardError);
        process.start(QStringLiteral(SUMIVEX_PROGRAM),
                      *c.file == '\0' ? QStringList() : QStringList{Path(c.file)});
        ASSERT_TRUE(process.waitForStarted());
        QByteArray err;
        if (*c.told != '\0') {
            // Told on standard error, with the window running on behind its box.
            const QByteArray wanted = QByteArray(c.told);
            while (!err.contains(wanted) && process.waitForReadyRead(30000))
                err += process.readAllStandardError();
            EXPECT_TRUE(err.contains(wanted)) << err.toStdString();
            EXPECT_TRUE(err.contains(("sumivex: 設定ファイル「" + Path(c.file) + "」").toUtf8()));
        }
        // The window stays open until it is closed.
        EXPECT_FALSE(process.waitForFinished(2000)) << process.readAllStandardError().toStdString();
        err += process.readAllStandardError();
        if (*c.told == '\0') {
            EXPECT_FALSE(err.contains("sumivex:")) << err.toStdString();
        }
        process.kill();
        process.waitForFinished();
        EXPECT_EQ(HomeEntries(), QStringList()) << "nothing is written, nothing kept for later";
    }
}

// SIGINT, SIGTERM and SIGHUP end the window's run with status 1, through its own handler rather
// than the default action, so that a print it runs can take back what it holds first.
TEST_F(ProgramTest, ASignalEndsTheWindowWithStatusOne) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        QProcess process;
        process.setProcessEnvironment(Environment(true));
        process.start(QStringLiteral(SUMIVEX_PROGRAM), QStringList());
        ASSERT_TRUE(process.waitForStarted());
        ASSERT_TRUE(testing::WaitUntilCatching(process.processId(), signal, 30000));
        kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1) << process.readAllStandardError().toStdString();
    }
}

}  // namespace
}  // namespace sumivex
