// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "src/text/utf8.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_permissions.h"

namespace sumivex {
namespace {

// A set of choices unlike the defaults in every value.
WindowSettings Unusual() {
    WindowSettings s;
    int digit = 0;
    for (PlaceSettings& place : s.places) {
        // The pairs run both ways: the first place gets upper {0, 7} and lower {3, 1}, the fifth,
        // with digit 8, gets {8, 5} and {1, 9}. A reader or writer that sorted a pair's bounds
        // would therefore fail the round trip.
        place.upper = {digit % 10, (digit + 7) % 10};
        place.lower = {(digit + 3) % 10, (digit + 1) % 10};
        digit += 2;
    }
    s.Place(DigitPlace::M).carry = CarryMode::Required;
    s.Place(DigitPlace::S).carry = CarryMode::None;
    s.operation = Operation::Subtract;
    s.count = 15;
    s.style = ProblemStyle::Expression;
    s.grid = false;
    s.leftMargin = 70;
    s.lineWidth = 4;
    s.sheetNumber = -12;
    return s;
}

// Gives the writer's own output as an editable object, so a test can spoil one thing in a document
// that is otherwise good. QJsonObject keeps its keys sorted and holds each once, so tests about
// repeated keys must edit the text instead.
QJsonObject Document(const WindowSettings& settings) {
    return QJsonDocument::fromJson(SettingsText(settings)).object();
}

// Sets the value at the dotted `path` of `object`; an undefined value removes the key.
void SetAt(QJsonObject& object, const QStringList& path, const QJsonValue& value) {
    if (path.size() == 1) {
        if (value.isUndefined())
            object.remove(path.front());
        else
            object.insert(path.front(), value);
        return;
    }
    // toObject() returns a copy, so a change made in it is lost unless it is inserted again below.
    // For places.tens.carry the recursion changes a copy of tens, puts it into a copy of places,
    // and puts that into the document.
    QJsonObject inner = object.value(path.front()).toObject();
    SetAt(inner, path.mid(1), value);
    object.insert(path.front(), inner);
}

// Every dotted key of `object`, objects before their keys.
QStringList AllKeys(const QJsonObject& object, const QString& prefix = QString()) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = prefix.isEmpty() ? it.key() : prefix + QLatin1Char('.') + it.key();
        keys << key;
        // The key of the object is passed on as the prefix, which gives places, then
        // places.hundreds, then places.hundreds.carry, and so on down.
        if (it.value().isObject()) keys << AllKeys(it.value().toObject(), key);
    }
    return keys;
}

// The settings read from `bytes`, or the error.
struct Outcome {
    bool ok = false;
    WindowSettings settings;
    std::string message;
    // Empty when the fault lies in the document as a whole and not in one key.
    QString key;
};

// Turns the exception into a value that the tests can examine. On a failure `settings` keeps its
// defaults, so `ok` has to be checked before the settings are compared. Any exception other than
// SettingsError passes through and fails the test.
Outcome Parse(const QByteArray& bytes, const QString& file = QStringLiteral("unit.sumivex")) {
    Outcome outcome;
    try {
        outcome.settings = ParseSettings(bytes, file);
        outcome.ok = true;
    } catch (const SettingsError& e) {
        outcome.message = e.what();
        outcome.key = e.key();
        EXPECT_EQ(e.file(), file);
    }
    return outcome;
}

TEST(SettingsFileTest, AWrittenTextReadsBackToTheSameChoices) {
    for (const WindowSettings& settings : {WindowSettings{}, Unusual()}) {
        const QByteArray text = SettingsText(settings);
        const Outcome read = Parse(text);
        // Must come before the comparison: after a failed read the outcome still holds default
        // settings, which would equal the first of the two sets tested here.
        ASSERT_TRUE(read.ok) << read.message;
        EXPECT_EQ(read.settings, settings);
    }
    // Every digit, mode and edge value of each key reads back.
    for (int v = 0; v <= 9; ++v) {
        SCOPED_TRACE(v);
        WindowSettings s;
        // Over the loop the first bound passes the second: v = 2 gives {2, 7} and v = 7 gives {7,
        // 2}, so each digit is tried in both positions.
        s.Place(DigitPlace::J).upper = {v, 9 - v};
        s.Place(DigitPlace::I).lower = {9 - v, v};
        s.Place(DigitPlace::H).carry = static_cast<CarryMode>(v % 3);
        // v % 4 steps through 0 to 3, which gives the counts 9, 12, 15 and 18, the four that a
        // file may hold.
        s.count = 9 + 3 * (v % 4);
        s.leftMargin = v % 2 == 0 ? 1 : 70;
        s.lineWidth = 1 + v % 4;
        s.sheetNumber =
            v % 2 == 0 ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
        const Outcome read = Parse(SettingsText(s));
        ASSERT_TRUE(read.ok) << read.message;
        EXPECT_EQ(read.settings, s);
    }
}

TEST(SettingsFileTest, TheTextIsReadableJsonWithPlainKeysAndItsVersion) {
    const QByteArray text = SettingsText(WindowSettings{});
    EXPECT_TRUE(text.endsWith('\n'));
    EXPECT_TRUE(text.contains("\n    \"version\": 1")) << text.toStdString();
    const QJsonObject top = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(QStringList(top.keys()),
              (QStringList{"count", "form", "grid", "left_margin", "line_width", "operation",
                           "places", "sheet_number", "version"}));
    EXPECT_EQ(QStringList(top.value("places").toObject().keys()),
              (QStringList{"hundreds", "ones", "ten_thousands", "tens", "thousands"}));
    const QJsonObject tens = top.value("places").toObject().value("tens").toObject();
    EXPECT_EQ(tens.value("carry").toString(), "mixed");
    // The fallback of -1 makes a missing or non-numeric value fail, where toInt()'s usual fallback
    // of 0 would look like the right answer. The false passed to toBool below serves the same
    // purpose.
    EXPECT_EQ(tens.value("upper").toObject().value("min").toInt(-1), 0);
    EXPECT_EQ(top.value("operation").toString(), "add");
    EXPECT_EQ(top.value("form").toString(), "column");
    EXPECT_EQ(top.value("grid").toBool(false), true);
    EXPECT_EQ(top.value("count").toInt(), 9);
    EXPECT_EQ(top.value("left_margin").toInt(), 15);
}

TEST(SettingsFileTest, ReadsWhatAPersonMayWriteByHand) {
    struct Case {
        const char* name;
        std::function<QByteArray(QJsonObject)> text;
    };
    const Case cases[] = {
        {"compact, on one line",
         [](QJsonObject o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }},
        {"with a byte-order mark",
         [](QJsonObject o) { return "\xEF\xBB\xBF" + QJsonDocument(o).toJson(); }},
        {"integers written as 15.0",
         [](QJsonObject o) {
             // The pattern relies on the margin of 70 set by Unusual() and on the writer's
             // spacing; replace() leaves the text unchanged when it finds no match, so these have
             // to stay in step.
             return QJsonDocument(o).toJson().replace("\"left_margin\": 70",
                                                      "\"left_margin\": 70.0");
         }},
    };
    const WindowSettings expected = Unusual();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = c.text(Document(expected));
        const Outcome read = Parse(text);
        ASSERT_TRUE(read.ok) << read.message;
        EXPECT_EQ(read.settings, expected);
    }
}

// Faults of the document as a whole: no key to blame.
TEST(SettingsFileTest, ATextThatIsNoJsonObjectIsRefused) {
    struct Case {
        const char* name;
        QByteArray text;
        // A part of the message that must appear. Byte positions count from 1: in {"version": 1,}
        // the closing brace is byte 15. A byte-order mark counts as three bytes, so the comma in
        // the marked text {,} is byte 5.
        const char* detail;
    };
    const QByteArray good = SettingsText(WindowSettings{});
    // The brackets balance, so the 2000 levels, well past the 1024 named in the message, are what
    // is wrong with this text.
    const QByteArray deep = QByteArray(2000, '[') + QByteArray(2000, ']');
    const Case cases[] = {
        {"empty", "", "JSON の書式が正しくありません (1 バイト目でテキストが途中で終わっています)"},
        {"cut short", good.left(good.size() / 2), "テキストが途中で終わっています"},
        {"trailing comma", "{\"version\": 1,}", "(15 バイト目の「}」は JSON に書けません)"},
        {"INI text", "[settings]\nversion=1\n", "2 バイト目の「s」は JSON に書けません"},
        {"garbage after it", good + "x", "「x」は JSON に書けません"},
        {"binary", QByteArray("\x00\xff\xfe{", 4), "1 バイト目の「\\u0000」は JSON に書けません"},
        {"a byte-order mark counts", "\xEF\xBB\xBF{,}", "5 バイト目の「,」は JSON に書けません"},
        {"a control character in a string", "{\"a\tb\": 1}",
         "4 バイト目の「\\t」は JSON に書けません"},
        {"no UTF-8", "{\"caf\xe9\": 1}", "7 バイト目の近くに UTF-8 の文字ではないバイトがあります"},
        {"a lone surrogate", "{\"\\ud800\": 1}", "JSON の書式が正しくありません"},
        {"a number too large", "{\"count\": 1e999}", "10 バイト目からの数 1e999 は大きすぎます"},
        {"nested too deep", deep, "オブジェクトと配列の入れ子が 1024 段を超えています"},
        {"a comment", "{/* x */}", "JSON の書式が正しくありません"},
        {"an array", "[1, 2]", "JSON のオブジェクト"},
        {"a number", "18", "JSON のオブジェクト"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome read = Parse(c.text, QStringLiteral("/tmp/授業/たし算.sumivex"));
        ASSERT_FALSE(read.ok);
        // rfind with position 0 can match only at the very start, so a result of 0 means that the
        // message begins with this heading. The other tests use the same idiom.
        EXPECT_EQ(
            read.message.rfind("設定ファイル「/tmp/授業/たし算.sumivex」を読み込めません\n", 0), 0u)
            << read.message;
        EXPECT_NE(read.message.find(c.detail), std::string::npos) << read.message;
        EXPECT_TRUE(read.key.isEmpty());
    }
}

// One fault in an otherwise good file: the message names the file, the key and what it must
// hold.
TEST(SettingsFileTest, AWrongKeyOrValueIsRefusedByName) {
    struct Case {
        const char* key;  // dotted
        QJsonValue value;
        const char* expected;
    };
    const char* digit = "0 から 9 までの整数";
    const char* counts = "9、12、15、18 のどれか";
    // Many values sit one step past a limit: 0 and 71 for a margin of 1 to 70, or 2147483648 for a
    // sheet number that must fit in int32_t. Others have the wrong JSON type, such as "18" for 18
    // or 1 for true, and show that the reader does not convert between types.
    const std::vector<Case> cases = {
        {"version", 2, "1 が必要です"},
        {"version", 0, "1 が必要です"},
        {"version", "1", "1 が必要です"},
        {"places.tens.upper.min", 10, digit},
        {"places.ones.lower.max", -1, digit},
        {"places.hundreds.upper.max", 1.5, digit},
        {"places.thousands.lower.min", "3", digit},
        {"places.ten_thousands.upper.min", true, digit},
        {"places.ones.upper.max", QJsonValue::Null, digit},
        {"places.tens.carry", "sometimes",
         "\"required\" (あり)、\"none\" (なし)、\"mixed\" (混合)"},
        {"places.tens.carry", 0, "\"required\" (あり)"},
        {"places.tens.upper", 5, "キー min、max を持つオブジェクト"},
        {"places.ones", QJsonArray{1}, "キー upper、lower、carry を持つオブジェクト"},
        {"places", "all", "キー ten_thousands、thousands、hundreds、tens、ones"},
        {"operation", "multiply", "\"add\" (＋)、\"subtract\" (－) のどれか"},
        {"operation", "Add", "\"add\" (＋)"},
        {"count", 10, counts},
        {"count", 21, counts},
        {"count", 0, counts},
        {"count", "18", counts},
        {"form", "table", "\"column\" (筆算)、\"expression\" (式) のどれか"},
        {"grid", 1, "true (あり) か false (なし)"},
        {"grid", "true", "true (あり) か false (なし)"},
        {"left_margin", 0, "1 から 70 までの整数"},
        {"left_margin", 71, "1 から 70 までの整数"},
        {"left_margin", 7.5, "1 から 70 までの整数"},
        {"line_width", 0, "1 から 4 までの整数"},
        {"line_width", 5, "1 から 4 までの整数"},
        {"sheet_number", 2147483648.0, "-2147483648 から 2147483647 までの整数"},
        {"sheet_number", -2147483649.0, "-2147483648 から 2147483647 までの整数"},
        {"sheet_number", "1", "-2147483648 から 2147483647 までの整数"},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        // The value is wrapped in an array because QJsonDocument takes only an object or an array
        // at the top; the trace then reads like count = [10].
        SCOPED_TRACE(
            key.toStdString() + " = " +
            QJsonDocument(QJsonArray{c.value}).toJson(QJsonDocument::Compact).toStdString());
        QJsonObject document = Document(WindowSettings{});
        SetAt(document, key.split(QLatin1Char('.')), c.value);
        const Outcome read = Parse(QJsonDocument(document).toJson());
        ASSERT_FALSE(read.ok);
        EXPECT_EQ(read.key, key);
        EXPECT_EQ(read.message.rfind("設定ファイル「unit.sumivex」を読み込めません\n", 0), 0u);
        EXPECT_NE(read.message.find(U("キー「%1」の値").arg(key).toStdString()), std::string::npos)
            << read.message;
        EXPECT_NE(read.message.find(c.expected), std::string::npos) << read.message;
    }
}

TEST(SettingsFileTest, EachMissingKeyIsNamed) {
    const QJsonObject good = Document(Unusual());
    const QStringList keys = AllKeys(good);
    // Each place gives 8 keys: its own, three for each of the two pairs (the pair, min and max)
    // and its carry mode. With the 9 at the top that makes 49. The count shows that AllKeys went
    // down to the innermost objects, and it has to change when a key is added to the format.
    ASSERT_EQ(keys.size(), 9 + 5 * (1 + 2 * 3 + 1)) << "9 keys, 5 places of 2 pairs and a mode";
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        QJsonObject document = good;
        // Keys that hold objects are removed too. Without places everything below it is gone as
        // well, yet the key reported must be places and not one of its children.
        SetAt(document, key.split(QLatin1Char('.')), QJsonValue(QJsonValue::Undefined));
        const Outcome read = Parse(QJsonDocument(document).toJson());
        ASSERT_FALSE(read.ok);
        EXPECT_EQ(read.key, key);
        EXPECT_NE(read.message.find(U("キー「%1」がありません。").arg(key).toStdString()),
                  std::string::npos)
            << read.message;
        EXPECT_NE(read.message.find("が必要です"), std::string::npos) << read.message;
    }
}

TEST(SettingsFileTest, AnUnknownKeyIsNamedWithTheKeysAllowedThere) {
    struct Case {
        const char* key;
        // The start of the list of allowed keys, which belongs to the object holding the unknown
        // key. For places.tens.middle it names places.tens, while at the top level no object is
        // named.
        const char* allowed;
    };
    const Case cases[] = {
        {"colour", "使えるキーは version、places、operation"},
        {"places.hundred", "「places」で使えるキーは ten_thousands、thousands、hundreds"},
        {"places.tens.middle", "「places.tens」で使えるキーは upper、lower、carry"},
        {"places.ones.upper.mid", "「places.ones.upper」で使えるキーは min、max"},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        SCOPED_TRACE(c.key);
        QJsonObject document = Document(WindowSettings{});
        SetAt(document, key.split(QLatin1Char('.')), 3);
        const Outcome read = Parse(QJsonDocument(document).toJson());
        ASSERT_FALSE(read.ok);
        EXPECT_EQ(read.key, key);
        EXPECT_NE(read.message.find(U("キー「%1」は使えません。").arg(key).toStdString()),
                  std::string::npos)
            << read.message;
        EXPECT_NE(read.message.find(c.allowed), std::string::npos) << read.message;
    }
}

// Found by the fuzzer: a key holding a NUL cut the message short at it.
TEST(SettingsFileTest, AnUnknownKeyIsShownWithItsControlCharactersEscaped) {
    QJsonObject document = Document(WindowSettings{});
    // The length is given because the text holds a NUL, at which a conversion without it would
    // stop. The 8 bytes are p, l, a, NUL, line feed, c, e and s.
    document.insert(QString::fromUtf8("pla\0\nces", 8), 1);
    const Outcome read = Parse(QJsonDocument(document).toJson());
    ASSERT_FALSE(read.ok);
    // The error's key() keeps the raw characters; only the message shows them escaped.
    EXPECT_EQ(read.key, QString::fromUtf8("pla\0\nces", 8));
    EXPECT_NE(read.message.find("キー「pla\\u0000\\nces」は使えません。"), std::string::npos)
        << read.message;
    // If the first and the last line break are the same one, the key has added no line of its own
    // to the message.
    EXPECT_EQ(read.message.find('\n'), read.message.rfind('\n')) << "two lines";
}

// The last of two keys would win without a word, so that a file read is not the file a person
// checked: a key given twice is a fault wherever it stands.
TEST(SettingsFileTest, AKeyGivenTwiceIsRefused) {
    struct Case {
        const char* name;
        const char* once;   // a part of the good text
        const char* twice;  // what takes its place
        const char* key;
    };
    // A repeat has to be reported ahead of other faults. The first count, 99, is out of range, a
    // second version of 2 would be refused by itself, and notes is an unknown key, yet each case
    // expects the message about the repeat. Array positions in a reported key count from 0, so
    // notes[1].a lies in the second element.
    const Case cases[] = {
        {"top level", "\"count\": 9,", "\"count\": 99, \"count\": 18,", "count"},
        {"the same value twice", "\"grid\": true,", "\"grid\": true, \"grid\": true,", "grid"},
        {"two versions", "\"version\": 1", "\"version\": 1, \"version\": 2", "version"},
        {"two good versions", "\"version\": 1", "\"version\": 1, \"version\": 1", "version"},
        {"a version of another kind first", "\"version\": 1", "\"version\": \"x\", \"version\": 1",
         "version"},
        {"nested in a pair", "\"max\": 0,", "\"max\": 0, \"max\": 9,", "places.hundreds.lower.max"},
        {"a place twice", "\"places\": {", "\"places\": {\"tens\": {}, ", "places.tens"},
        {"spelled with an escape", "\"grid\": true,", "\"grid\": true, \"gr\\u0069d\": false,",
         "grid"},
        {"inside an unknown key's array", "\"grid\": true,",
         "\"grid\": true, \"notes\": [1, {\"a\": 1, \"a\": 2}],", "notes[1].a"},
    };
    const QByteArray good = SettingsText(WindowSettings{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fragments depend on the writer's exact spacing and key order. Without this check, a
        // changed layout would give indexOf's -1 to the replace below.
        ASSERT_TRUE(good.contains(c.once)) << good.toStdString();
        QByteArray text = good;
        // Replaces the first occurrence only. The writer's keys are in alphabetical order, so the
        // first "max": 0, belongs to hundreds, then lower, which is why that case expects
        // places.hundreds.lower.max.
        text.replace(text.indexOf(c.once), qsizetype(std::strlen(c.once)), c.twice);
        const Outcome read = Parse(text);
        ASSERT_FALSE(read.ok);
        EXPECT_EQ(read.key, QString::fromLatin1(c.key));
        EXPECT_EQ(read.message.rfind("設定ファイル「unit.sumivex」を読み込めません\n", 0), 0u);
        EXPECT_NE(read.message.find(U("キー「%1」が 2 回あります").arg(c.key).toStdString()),
                  std::string::npos)
            << read.message;
    }
    // The same key in different objects is no repeat.
    const Outcome read = Parse(good);
    // The good text has a min and a max in each of its ten pairs, so repeats have to be tracked
    // for each object and not for the whole document.
    EXPECT_TRUE(read.ok) << read.message;
}

// What a file holds is shown, never applied: a key, a value or a file name cannot turn the box's
// text round, colour the terminal or fill a placeholder of the message.
TEST(SettingsFileTest, KeysValuesAndTheFileAreShownEscaped) {
    struct Case {
        const char* name;
        const char* file;
        const char* key;  // dotted
        QJsonValue value;
        const char* shown;  // a part of the message
    };
    // Values such as "%2%1" look like the markers that QString::arg fills; they must come out
    // unchanged, not be replaced by another part of the message. Some literals are split in two
    // because a C++ hex escape takes in every hex digit after it: "\x9b" followed directly by 31
    // would be read as one longer escape.
    const Case cases[] = {
        {"a right-to-left override in a key", "unit.sumivex", "col\u202eour", 1,
         "キー「col\\u202Eour」は使えません"},
        {"an isolate in a value", "unit.sumivex", "operation", "add\u2067",
         "値 \"add\\u2067\" は使えません"},
        {"an ESC sequence in a value", "unit.sumivex", "form", "\x1b[31mred",
         "値 \"\\u001b[31mred\" は使えません"},
        {"a C1 control in a value", "unit.sumivex", "form",
         "\xc2\x9b"
         "31m",
         "値 \"\\u009B31m\" は使えません"},
        {"a placeholder as the version", "unit.sumivex", "version", "%1",
         "キー「version」の値 \"%1\" は使えません。1 が必要です"},
        {"a placeholder as a value", "unit.sumivex", "form", "%2%1",
         "キー「form」の値 \"%2%1\" は使えません。\"column\""},
        {"a placeholder as a key", "unit.sumivex", "%1", 1, "キー「%1」は使えません。使えるキーは"},
        {"a right-to-left override in the file name",
         "kadai\xe2\x80\xae"
         "xoc.sumivex",
         "grid", 1, "設定ファイル「kadai\\u202Exoc.sumivex」を読み込めません\n"},
        {"a line break in the file name", "a\nb.sumivex", "grid", 1,
         "設定ファイル「a\\nb.sumivex」を読み込めません\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject document = Document(WindowSettings{});
        // U() and not fromLatin1, since one of these keys holds a character outside Latin-1.
        SetAt(document, U(c.key).split(QLatin1Char('.')), c.value);
        const Outcome read = Parse(QJsonDocument(document).toJson(), U(c.file));
        ASSERT_FALSE(read.ok);
        EXPECT_NE(read.message.find(c.shown), std::string::npos) << read.message;
        // The raw UTF-8 bytes of U+202E, U+2067, ESC and U+009B. The check above shows that the
        // escaped form is there; this one shows that the character itself is not there as well.
        for (const char* hidden : {"\xe2\x80\xae", "\xe2\x81\xa7", "\x1b", "\xc2\x9b"})
            EXPECT_EQ(read.message.find(hidden), std::string::npos) << read.message;
        EXPECT_EQ(read.message.find('\n'), read.message.rfind('\n')) << "two lines";
    }
}

TEST(SettingsFileTest, AnotherVersionIsToldBeforeItsOtherKeys) {
    QJsonObject document = Document(WindowSettings{});
    // The document now has three faults: another version, an unknown key and a missing one. Only
    // the version may be reported, since the key rules of version 1 need not hold for a file of
    // another version.
    document.insert("version", 2);
    document.insert("colour", "red");
    document.remove("count");
    const Outcome read = Parse(QJsonDocument(document).toJson());
    ASSERT_FALSE(read.ok);
    EXPECT_EQ(read.key, "version");
}

TEST(SettingsFileTest, TheWriterRefusesWhatNoFileMayHold) {
    struct Case {
        const char* name;
        // Puts one value out of its range in settings that are otherwise the defaults. Setting the
        // lower maximum of S to 10, for example, must be reported as places.thousands.lower.max,
        // the same dotted key that the reader would use.
        std::function<void(WindowSettings&)> spoil;
        const char* key;
    };
    const Case cases[] = {
        {"count 6", [](WindowSettings& s) { s.count = 6; }, "count"},
        {"digit 10", [](WindowSettings& s) { s.Place(DigitPlace::S).lower.max = 10; },
         "places.thousands.lower.max"},
        {"margin 0", [](WindowSettings& s) { s.leftMargin = 0; }, "left_margin"},
        {"no such mode",
         [](WindowSettings& s) { s.Place(DigitPlace::I).carry = static_cast<CarryMode>(7); },
         "places.ones.carry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowSettings settings;
        c.spoil(settings);
        try {
            SettingsText(settings);
            // Reached only when nothing was thrown; without it, a writer that accepted the bad
            // value would pass unnoticed.
            ADD_FAILURE() << "written";
        } catch (const SettingsError& e) {
            EXPECT_EQ(e.key(), QString::fromLatin1(c.key));
            EXPECT_EQ(std::string(e.what()).rfind("この設定は保存できません\n", 0), 0u) << e.what();
        }
    }
}

// A directory of files for the tests that read and write them; its files are named in it.
class SettingsFilesTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
    // directory.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // The message ReadSettingsFile gives for `path`, or "" when it reads.
    static std::string ReadError(const QString& path) {
        // Catches SettingsError only, so an error of another type ends the test as a failure and
        // is not mistaken for a successful read.
        try {
            ReadSettingsFile(path);
        } catch (const SettingsError& e) {
            EXPECT_EQ(e.file(), path);
            return e.what();
        }
        return "";
    }

    QTemporaryDir dir_;
};

TEST_F(SettingsFilesTest, AGoodFileReads) {
    const QString path = Path("4年_ひき算.sumivex");
    // Written with the test helper and not with WriteSettingsFile, so that this test depends on
    // the reader and on SettingsText alone.
    testing::WriteFile(path, SettingsText(Unusual()));
    EXPECT_EQ(ReadSettingsFile(path), Unusual());
}

TEST_F(SettingsFilesTest, AFileThatCannotBeReadIsRefusedUnread) {
    // A valid document padded with blanks to `size` bytes.
    const auto padded = [](qsizetype size) {
        QByteArray text = SettingsText(WindowSettings{});
        // JSON allows blanks after the document, so the padding changes the size and not the
        // meaning. `size` must be at least the length of the text.
        text.append(size - text.size(), ' ');
        return text;
    };
    // The limit is inclusive: 65536 bytes are still read, and the case "huge" below shows that
    // 65537 are refused.
    testing::WriteFile(Path("limit.sumivex"), padded(kMaxSettingsFileSize));
    EXPECT_EQ(ReadError(Path("limit.sumivex")), "") << "64 kB exactly is read";

    struct Case {
        const char* name;
        // Called inside the loop, so each file, folder or pipe is made just before its own read.
        std::function<QString()> make;  // makes the path to read
        const char* detail;
    };
    const Case cases[] = {
        {"huge",
         [&] {
             testing::WriteFile(Path("huge.sumivex"), padded(kMaxSettingsFileSize + 1));
             return Path("huge.sumivex");
         },
         "65536 バイトを超えるファイルは読み込みません (このファイルは 65537 バイト)"},
        {"missing", [&] { return Path("none.sumivex"); }, "ファイルがありません"},
        {"a directory",
         [&] {
             EXPECT_TRUE(QDir(dir_.path()).mkdir("folder.sumivex"));
             return Path("folder.sumivex");
         },
         "フォルダです"},
        {"a pipe",
         [&] {
             // Opening a pipe for reading normally waits until something opens it for writing, and
             // nothing does here. The reader therefore has to find out what kind of file it is
             // before it opens it in the usual way, or this test would hang.
             EXPECT_EQ(mkfifo(Path("pipe.sumivex").toLocal8Bit().constData(), 0600), 0);
             return Path("pipe.sumivex");
         },
         "通常のファイルではありません"},
        {"no permission",
         [&] {
             testing::WriteFile(Path("secret.sumivex"), SettingsText(WindowSettings{}));
             // Leaves the owner only the right to write, so the file exists and is a regular one
             // but opening it for reading is refused.
             EXPECT_TRUE(QFile::setPermissions(Path("secret.sumivex"), QFileDevice::WriteOwner));
             return Path("secret.sumivex");
         },
         "ファイルを開けません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        testing::FilePermissionsCount permissions;
        const std::string message = ReadError(path);
        EXPECT_EQ(
            message.rfind(U("設定ファイル「%1」を読み込めません\n").arg(path).toStdString(), 0), 0u)
            << message;
        EXPECT_NE(message.find(c.detail), std::string::npos) << message;
    }
}

TEST_F(SettingsFilesTest, WritingReplacesTheFileWhole) {
    const QString path = Path("unit.sumivex");
    // The old content is longer than the new text, so writing over it without cutting it off would
    // leave a tail of x bytes. It is no JSON either, which shows that saving does not need a
    // readable old file.
    testing::WriteFile(path, QByteArray(5000, 'x'));
    WriteSettingsFile(path, Unusual());
    EXPECT_EQ(testing::FileContents(path), SettingsText(Unusual()));
    EXPECT_EQ(ReadSettingsFile(path), Unusual());
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"unit.sumivex"})
        << "no temporary file is left";
}

TEST_F(SettingsFilesTest, AFailedSaveLeavesTheOldFileAsItWas) {
    const QString locked = Path("locked");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("locked"));
    const QString path = locked + "/unit.sumivex";
    const QByteArray old = SettingsText(WindowSettings{});
    testing::WriteFile(path, old);
    // Without write permission on the directory no entry can be created or renamed in it, although
    // unit.sumivex itself may still be written to. The save is expected to fail even so: it must
    // not fall back to overwriting the old file in place, where an interruption could leave it
    // half written.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    {
        testing::FilePermissionsCount permissions;
        try {
            WriteSettingsFile(path, Unusual());
            ADD_FAILURE() << "saved into a directory without write permission";
        } catch (const SettingsError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(
                          U("設定ファイル「%1」に保存できません\n").arg(path).toStdString(), 0),
                      0u)
                << e.what();
        }
    }
    EXPECT_EQ(testing::FileContents(path), old);
    // Nothing may remain beside the old file after the failed attempt.
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{"unit.sumivex"});
    // A directory in the file's place is not replaced either.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("taken.sumivex"));
    // Here the parent directory is writable, so the refusal comes from what already stands at the
    // path.
    EXPECT_THROW(WriteSettingsFile(Path("taken.sumivex"), Unusual()), SettingsError);
    EXPECT_TRUE(QFileInfo(Path("taken.sumivex")).isDir());
    // Gives back write permission so that the temporary directory can delete what `locked` holds.
    // This has to stay after the checks that rely on the directory being locked.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace sumivex
