// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/command/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "src/generation/class_set.h"
#include "src/text/utf8.h"

namespace sumivex {

namespace {

// Turns the program's arguments into a CommandLine and prints the answers that need no window.
// ParseCommandLine declares the options through DescribeCommandLine, lets Qt split the arguments,
// then checks them in a fixed order: parse faults, repeats, help, version, files, and last the
// class set options. The first fault found ends the reading. PrintCommandLineAnswer builds the
// same description again for the help text, so what is told and what is accepted stay in step. The
// names below tie that description to the later lookups. The stream functions carry those answers
// out and turn a failed write into an error number.
const QString kSheets = QStringLiteral("sheets");
const QString kFrom = QStringLiteral("from");
const QString kKey = QStringLiteral("key");
const QString kAnswers = QStringLiteral("answers");
const QString kPdf = QStringLiteral("pdf");
const QString kPrinter = QStringLiteral("printer");

// An option as the user writes it: "-h" for a one-letter name, "--sheets" otherwise.
QString Spelled(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + ShownText(name);
}

// Why `parser` failed on `arguments`, in Japanese whether or not Qt's own texts are installed.
QString ParseFault(const QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                   const QStringList& arguments) {
    // Unknown names are looked for first. Qt gives them without dashes and splits a single-dash
    // word into letters, so "-xy" can be told as "-x、-y".
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList spelled;
        for (const QString& name : unknown) spelled << Spelled(name);
        return U("%1 というオプションはありません").arg(spelled.join(U("、")));
    }
    // The other faults QCommandLineParser finds: a value missing after the last option, or a
    // value given to an option that takes none ("--version=2").
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QStringLiteral("--"); ++i) {
        // The options that take a value have long names only, so a missing value stands behind an
        // argument with two dashes.
        if (!arguments[i].startsWith(QStringLiteral("--"))) continue;
        // Takes the text between the dashes and the first "=": "--pdf=a=b.pdf" gives "pdf", and
        // "--pdf" gives "pdf" too.
        const QString name = arguments[i].mid(2).section(QLatin1Char('='), 0, 0);
        const bool valued = arguments[i].contains(QLatin1Char('='));
        for (const QCommandLineOption& option : options) {
            if (!option.names().contains(name)) continue;
            const bool takesValue = !option.valueName().isEmpty();
            // Only the last argument can lack its value, as Qt takes whatever follows: in
            // "--sheets --answers" the value is "--answers", which Decimal refuses later.
            if (takesValue && !valued && i + 1 == arguments.size())
                return U("%1 の後に値がありません").arg(Spelled(name));
            if (!takesValue && valued) return U("%1 には値を付けられません").arg(Spelled(name));
        }
    }
    // No known shape matched, so Qt's own text is told, in whatever language Qt has.
    return ShownText(parser.errorText());
}

// The first option of `options` that `parser` found more than once, with how often; the last
// value would silently win otherwise.
std::optional<std::pair<QString, qsizetype>> Repeated(const QCommandLineParser& parser,
                                                      const QList<QCommandLineOption>& options) {
    // Holds a name once for each time it was given, as it was written. "-h --help" gives "h" and
    // "help", which both belong to one option and count as 2.
    const QStringList found = parser.optionNames();
    for (const QCommandLineOption& option : options) {
        qsizetype times = 0;
        for (const QString& name : found) times += option.names().contains(name) ? 1 : 0;
        // The last name is the long one where an option has two. With several options repeated,
        // the one declared first is told, not the one typed first.
        if (times > 1) return std::pair{option.names().back(), times};
    }
    return std::nullopt;
}

// `text` as a whole decimal number with an optional "-" when `sign`, or nothing.
std::optional<qlonglong> Decimal(const QString& text, bool sign) {
    // Ten digits cover the 32-bit range and cannot overflow toLongLong, so its result needs no
    // check. Larger values such as 9999999999 still come through, and the caller must judge the
    // range.
    static const QRegularExpression kSigned(QStringLiteral("^-?[0-9]{1,10}$"));
    static const QRegularExpression kUnsigned(QStringLiteral("^[0-9]{1,10}$"));
    if (!(sign ? kSigned : kUnsigned).match(text).hasMatch()) return std::nullopt;
    return text.toLongLong();
}

}  // namespace

std::optional<uint64_t> ParseSetKey(const QString& text) {
    // 2^64 - 1 has twenty digits, but so have larger numbers: 99999999999999999999 matches here
    // and is refused by `ok` below.
    static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,20}$"));
    if (!kDigits.match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const qulonglong key = text.toULongLong(&ok);
    if (!ok) return std::nullopt;
    return uint64_t{key};
}

QList<QCommandLineOption> DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        U("たし算・ひき算の筆算の練習プリントを作ります。設定ファイル (.sumivex) を指定すると、"
          "その設定でウィンドウを開きます。"));
    // The value name, the last item of an entry, is what makes an option take a value. Without
    // one, as for --answers, it is a plain switch; ParseFault relies on the same mark.
    const QList<QCommandLineOption> ours = {
        {kSheets, U("ウィンドウを開かずに、クラス分 N 枚 (1～200) のプリントをまとめて印刷します"),
         QStringLiteral("N")},
        {kFrom, U("最初のプリントの番号 (省略すると設定ファイルのプリント番号)"),
         QStringLiteral("K")},
        {kKey,
         U("セットのキー (0～18446744073709551615)。"
           "同じキー・同じ設定・同じ番号からは同じプリントができます"
           " (省略すると新しいキー)"),
         QStringLiteral("KEY")},
        {kAnswers, U("解答のプリントも印刷します")},
        {kPdf,
         U("プリンタではなく PDF ファイル FILE に書き出します (解答は FILE_解答.pdf)。"
           "同じ名前のファイルがあれば、尋ねずに置き換えます"),
         QStringLiteral("FILE")},
        {kPrinter, U("印刷するプリンタ (省略するとデフォルト プリンタ)"), QStringLiteral("NAME")},
    };
    // Qt's --help-all stands beside -h and --help; addHelpOption adds it without returning it.
    QList<QCommandLineOption> options = {parser.addHelpOption(),
                                         QCommandLineOption(QStringLiteral("help-all")),
                                         parser.addVersionOption()};
    // Only our own options are added here: Qt's are on the parser already, and it refuses a name
    // declared twice. The returned list needs both, as ParseFault and Repeated search it.
    parser.addOptions(ours);
    options << ours;
    // This only feeds the help text. The parser accepts any number of files, and ParseCommandLine
    // checks the count.
    parser.addPositionalArgument(QStringLiteral("FILE.sumivex"),
                                 U("開く設定ファイル (「設定を保存…」で保存したもの)"),
                                 QStringLiteral("[FILE.sumivex]"));
    return options;
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QList<QCommandLineOption> options = DescribeCommandLine(parser);
    CommandLine line;
    // parse() only reports a fault, where process() would print it and end the program itself.
    // That lets main() read the arguments twice.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::Error;
        line.error = ParseFault(parser, options, arguments);
        return line;
    }
    // Comes before the help, so "--help --help" is an error.
    if (const auto repeated = Repeated(parser, options)) {
        line.action = CommandLine::Action::Error;
        line.error = U("%1 は 1 回だけ指定できます (%2 回指定されています)")
                         .arg(Spelled(repeated->first), QString::number(repeated->second));
        return line;
    }
    // Help wins over the version and over values not yet judged: "--sheets 0 --help" prints the
    // usage.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        line.action = CommandLine::Action::Error;
        line.error =
            U("設定ファイルは 1 つだけ指定できます (%1 個指定されています)").arg(files.size());
        return line;
    }
    // Kept for both actions: the window opens this file, and a class set takes its settings from
    // it.
    if (!files.isEmpty()) line.settingsFile = files.front();
    // Overwrites an action set earlier, so a fault found after ClassSet was chosen still comes out
    // as Error.
    const auto fail = [&line](const QString& error) {
        line.action = CommandLine::Action::Error;
        line.error = error;
        return line;
    };
    // Without --sheets the action stays at its default, Window. Options that would have no effect
    // there are refused rather than ignored.
    if (!parser.isSet(kSheets)) {
        for (const QString& name : {kFrom, kKey, kAnswers, kPdf, kPrinter})
            if (parser.isSet(name))
                return fail(U("--%1 は --sheets と一緒にだけ使えます").arg(name));
        return line;
    }
    line.action = CommandLine::Action::ClassSet;
    // Read as 64 bits and judged before the cast narrows it. "-5" is no match for the unsigned
    // form and gets the same message as 0.
    const std::optional<qlonglong> sheets = Decimal(parser.value(kSheets), false);
    if (!sheets || *sheets < 1 || *sheets > kMaxSetSheets)
        return fail(U("--sheets には 1 から %1 までの枚数を指定してください (「%2」)")
                        .arg(QString::number(kMaxSetSheets), ShownText(parser.value(kSheets))));
    line.set.sheets = static_cast<int32_t>(*sheets);
    if (parser.isSet(kFrom)) {
        // Sheet numbers may be negative. 3000000000 has ten digits and passes Decimal, but lies
        // above 2147483647 and is refused here.
        const std::optional<qlonglong> from = Decimal(parser.value(kFrom), true);
        if (!from || *from < std::numeric_limits<int32_t>::min() ||
            *from > std::numeric_limits<int32_t>::max())
            return fail(U("--from にはプリントの番号 (32 ビットの整数) を指定してください (「%1」)")
                            .arg(ShownText(parser.value(kFrom))));
        line.set.from = static_cast<int32_t>(*from);
        // Judges the first number together with the count, so --sheets must be read before. When
        // the first number comes from the settings file, RunClassSetCommand makes this check.
        const std::string fault = SetRangeFault(*line.set.from, line.set.sheets);
        if (!fault.empty()) return fail(QString::fromStdString(fault));
    }
    if (parser.isSet(kKey)) {
        // An empty key means "none given" to RunClassSetCommand, which then makes a new one, so a
        // wrong key must stop here.
        line.set.key = ParseSetKey(parser.value(kKey));
        if (!line.set.key)
            return fail(
                U("--key には 0 から 18446744073709551615 までの数を指定してください (「%1」)")
                    .arg(ShownText(parser.value(kKey))));
    }
    line.set.answers = parser.isSet(kAnswers);
    if (parser.isSet(kPdf) && parser.isSet(kPrinter))
        return fail(U("--pdf と --printer は一緒に使えません"));
    // value() is empty for an option not given, and an empty text later means just that. "--pdf="
    // would look the same, so the two checks below refuse it.
    line.set.pdf = parser.value(kPdf);
    line.set.printer = parser.value(kPrinter);
    if (parser.isSet(kPdf) && line.set.pdf.isEmpty())
        return fail(U("--pdf には書き出す PDF ファイルを指定してください"));
    if (parser.isSet(kPrinter) && line.set.printer.isEmpty())
        return fail(U("--printer にはプリンタの名前を指定してください"));
    return line;
}

QStringList ArgumentsOf(int argc, const char* const* argv) {
    QStringList arguments;
    // Qt's own options are still among these, unlike in QCoreApplication::arguments().
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int PrintText(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    // Cleared because a stream can fail without setting errno; EIO then stands in, so a failure
    // does not come back as 0.
    errno = 0;
    const size_t written =
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    if (written != static_cast<size_t>(bytes.size())) {
        // Taken before the flush, which may change errno.
        const int error = errno != 0 ? errno : EIO;
        std::fflush(stream);
        return error;
    }
    // Text that fits the stream's buffer reaches the file or pipe only here, so a full disk often
    // shows up at this point.
    if (std::fflush(stream) != 0) return errno != 0 ? errno : EIO;
    return 0;
}

QString StreamFailure(int error) {
    switch (error) {
        case EBADF:
            return U("閉じています");
        // Comes back as an error only while SIGPIPE is ignored, as PrintSummary arranges;
        // otherwise the signal ends the program.
        case EPIPE:
            return U("読み手のいないパイプです");
        case ENOSPC:
            return U("書き込む先に空きがありません");
        case EFBIG:
            return U("ファイルの大きさの上限を超えます");
        case EIO:
            return U("入出力エラーです");
        default:
            return U("書き込めません (エラー番号 %1)").arg(error);
    }
}

void ReserveStandardStreams() {
    // Goes upwards so that the lower numbers are taken by the time a stream is reached. With 0 and
    // 2 closed, the first open() gives 0 and the next gives 2.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() takes the lowest free number, which is this one.
        const int opened = open("/dev/null", O_RDONLY);
        if (opened != fd && opened != -1) close(opened);
    }
}

int PrintCommandLineAnswer(const CommandLine& line) {
    const QString name = QCoreApplication::applicationName();
    switch (line.action) {
        case CommandLine::Action::Help: {
            // A parser made only for its text; it reads no arguments. --help-all leads here too
            // and prints the same.
            QCommandLineParser parser;
            DescribeCommandLine(parser);
            PrintText(stdout, parser.helpText());
            return 0;
        }
        case CommandLine::Action::Version:
            // The form QCommandLineParser::showVersion() prints.
            PrintText(stdout, name + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                                  QLatin1Char('\n'));
            return 0;
        case CommandLine::Action::Error:
            PrintText(stderr, name + QStringLiteral(": ") + line.error + QLatin1Char('\n') +
                                  U("使い方は %1 --help で表示します\n").arg(name));
            return kCommandLineError;
        // These two have no text to print, so nothing is written and the status is 0.
        case CommandLine::Action::Window:
        case CommandLine::Action::ClassSet:
            break;
    }
    return 0;
}

}  // namespace sumivex
