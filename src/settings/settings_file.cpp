// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/settings/settings_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/files/whole_files.h"
#include "src/text/utf8.h"

namespace sumivex {

namespace {

// The key of each place, from the ten-thousands down.
struct PlaceKey {
    DigitPlace place;
    const char* key;
};
// PlaceKeys, ParseWith and SettingsText all work from this table, so a place left out here is
// neither accepted, read nor written. Its order is also the order in which the places are checked.
constexpr PlaceKey kPlaceKeys[] = {
    {DigitPlace::M, "ten_thousands"}, {DigitPlace::S, "thousands"}, {DigitPlace::H, "hundreds"},
    {DigitPlace::J, "tens"},          {DigitPlace::I, "ones"},
};

// The file's name of each value of an enumeration, with the window's item text.
template <typename E>
struct Named {
    E value;
    // Goes through fromLatin1 and QLatin1String, so it must stay within Latin-1; `item` appears
    // only in messages.
    const char* name;
    const char* item;
};
constexpr Named<Operation> kOperations[] = {
    {Operation::Add, "add", "＋"},
    {Operation::Subtract, "subtract", "－"},
};
constexpr Named<CarryMode> kCarryModes[] = {
    {CarryMode::Required, "required", "あり"},
    {CarryMode::None, "none", "なし"},
    {CarryMode::Mixed, "mixed", "混合"},
};
constexpr Named<ProblemStyle> kStyles[] = {
    {ProblemStyle::Column, "column", "筆算"},
    {ProblemStyle::Expression, "expression", "式"},
};

template <typename E>
QString NameOf(std::span<const Named<E>> names, E value) {
    for (const Named<E>& n : names)
        if (n.value == value) return QString::fromLatin1(n.name);
    // A value missing from the table gets an empty name. SettingsText writes that name, and its
    // reading back then refuses it in Choice.
    return QString();
}

QString ReadHead(const QString& file) {
    return U("設定ファイル「%1」を読み込めません").arg(ShownText(file));
}

// `text` cut to its first `longest` characters and "…".
QString Shortened(const QString& text, qsizetype longest) {
    // The length is counted in UTF-16 units, and the mark comes on top: a value cut at 40 is shown
    // with 41.
    return text.size() > longest ? text.left(longest) + U("…") : text;
}

// A value as the file spells it, as messages show it (ShownText), shortened.
QString Shown(const QJsonValue& value) {
    // QJsonDocument takes only an object or array at the top, so the value is wrapped in an array
    // and the brackets are cut off again: [12] becomes 12.
    QString text =
        QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    return Shortened(ShownText(text.mid(1, text.size() - 2)), 40);
}

// A key as messages show it (ShownText), shortened.
QString ShownKey(const QString& key) { return Shortened(ShownText(key), 60); }

QString Join(const QString& path, const QString& key) {
    // "places" and "tens" give "places.tens"; at the top level the path is empty and the key
    // stands alone.
    return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

// Reads one document, failing at the first key that is missing, unknown or out of range.
class Reader {
  public:
    Reader(QString file, QString head) : file_(std::move(file)), head_(std::move(head)) {}

    // The checks of this class all end here when they fail. The exception carries the full key,
    // while `detail` may show a shortened one.
    [[noreturn]] void Fail(const QString& key, const QString& detail) const {
        throw SettingsError(file_, key, head_ + QLatin1Char('\n') + detail);
    }

    // The value of `key` in `object`, which lies at `path`.
    QJsonValue Value(const QJsonObject& object, const QString& path, const QString& key,
                     const QString& expected) const {
        // Only an absent key fails here. A key whose value is null is found, and is refused later
        // by the caller's type check.
        const auto found = object.constFind(key);
        if (found == object.constEnd())
            Fail(Join(path, key),
                 U("キー「%1」がありません。%2が必要です").arg(Join(path, key), expected));
        return found.value();
    }

    [[noreturn]] void Wrong(const QString& key, const QJsonValue& value,
                            const QString& expected) const {
        // All three texts go into one arg call, so a "%2" inside the shown value is not taken for
        // a placeholder.
        Fail(key,
             U("キー「%1」の値 %2 は使えません。%3が必要です").arg(key, Shown(value), expected));
    }

    // The object at `key` of `object`, holding exactly `keys`.
    QJsonObject Object(const QJsonObject& object, const QString& path, const QString& key,
                       const QStringList& keys) const {
        const QString expected = ObjectExpected(keys);
        const QJsonValue value = Value(object, path, key, expected);
        if (!value.isObject()) Wrong(Join(path, key), value, expected);
        const QJsonObject inner = value.toObject();
        // Refuses keys that are too many; a missing one is noticed only when the caller asks for
        // its value.
        OnlyKeys(inner, Join(path, key), keys);
        return inner;
    }

    // Fails at the first key of `object` (at `path`) that is not one of `keys`.
    void OnlyKeys(const QJsonObject& object, const QString& path, const QStringList& keys) const {
        // QJsonObject keeps its keys sorted, so the first unknown key is the first in that order,
        // not the first in the file.
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (keys.contains(it.key())) continue;
            Fail(Join(path, it.key()),
                 U("キー「%1」は使えません。%2")
                     .arg(ShownKey(Join(path, it.key())), AllowedKeys(path, keys)));
        }
    }

    // The integer at `key`, from `lowest` to `highest`.
    int64_t Integer(const QJsonObject& object, const QString& path, const QString& key,
                    int64_t lowest, int64_t highest) const {
        const QString expected =
            U("%1 から %2 までの整数").arg(QString::number(lowest), QString::number(highest));
        const QJsonValue value = Value(object, path, key, expected);
        if (!IsIntegerIn(value, lowest, highest)) Wrong(Join(path, key), value, expected);
        // Must follow the range check, because casting a double that int64_t cannot hold is
        // undefined.
        return static_cast<int64_t>(value.toDouble());
    }

    // The value of `key` named as one of `names`.
    template <typename E>
    E Choice(const QJsonObject& object, const QString& path, const QString& key,
             std::span<const Named<E>> names) const {
        // Lists each accepted spelling with its window text, such as "add" (＋), for both the
        // missing-key and the wrong-value message.
        QStringList spelled;
        for (const Named<E>& n : names)
            spelled << U("\"%1\" (%2)").arg(QString::fromLatin1(n.name), U(n.item));
        const QString expected = spelled.join(U("、")) + U(" のどれか");
        const QJsonValue value = Value(object, path, key, expected);
        for (const Named<E>& n : names)
            if (value.isString() && value.toString() == QLatin1String(n.name)) return n.value;
        // No return follows, since Wrong never comes back.
        Wrong(Join(path, key), value, expected);
    }

    bool Boolean(const QJsonObject& object, const QString& path, const QString& key,
                 const QString& expected) const {
        const QJsonValue value = Value(object, path, key, expected);
        // Nothing is converted: 0, 1 or "true" in quotes is refused.
        if (!value.isBool()) Wrong(Join(path, key), value, expected);
        return value.toBool();
    }

    static bool IsIntegerIn(const QJsonValue& value, int64_t lowest, int64_t highest) {
        // JSON has one kind of number, so the value decides and not the spelling: 5, 5.0 and 5e0
        // pass as 5, while 5.5 and "5" fail.
        if (!value.isDouble()) return false;
        const double d = value.toDouble();
        return std::isfinite(d) && d == std::trunc(d) && d >= static_cast<double>(lowest) &&
               d <= static_cast<double>(highest);
    }

  private:
    static QString ObjectExpected(const QStringList& keys) {
        return U("キー %1 を持つオブジェクト ({ … })").arg(keys.join(U("、")));
    }
    static QString AllowedKeys(const QString& path, const QStringList& keys) {
        return path.isEmpty() ? U("使えるキーは %1 です").arg(keys.join(U("、")))
                              : U("「%1」で使えるキーは %2 です").arg(path, keys.join(U("、")));
    }

    QString file_;
    QString head_;
};

const QStringList& TopKeys() {
    static const QStringList keys = {
        QStringLiteral("version"),     QStringLiteral("places"),     QStringLiteral("operation"),
        QStringLiteral("count"),       QStringLiteral("form"),       QStringLiteral("grid"),
        QStringLiteral("left_margin"), QStringLiteral("line_width"), QStringLiteral("sheet_number"),
    };
    return keys;
}

const QStringList& PlaceKeys() {
    // Derived from kPlaceKeys so that the accepted keys and the keys that are read cannot drift
    // apart.
    static const QStringList keys = [] {
        QStringList k;
        for (const PlaceKey& p : kPlaceKeys) k << QString::fromLatin1(p.key);
        return k;
    }();
    return keys;
}

// The document of a JSON text, built as the parser reads it so that a key given twice in one
// object is refused: QJsonDocument keeps the last of them without a word.
class DocumentBuilder : public nlohmann::json_sax<nlohmann::json> {
  public:
    // Objects and arrays nest no deeper than QJsonDocument lets them.
    static constexpr size_t kDeepest = 1024;

    // The text read, and the bytes before it (a byte-order mark) for the place of a fault.
    std::string_view text;
    // 3 when a byte-order mark was cut off, otherwise 0; added to positions so that messages count
    // bytes as the file has them.
    size_t skipped = 0;
    // The document once the text is read whole.
    QJsonValue document;
    // The first fault: the key at fault (empty for the text as a whole) and what is wrong.
    QString faultKey;
    QString fault;

    // The parser calls these handlers as it reads. Returning false stops it and makes sax_parse
    // return false, after which ParseWith reports `faultKey` and `fault`.
    bool null() override { return Add(QJsonValue(QJsonValue::Null)); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(qint64{value}); }
    // A number above the qint64 maximum is kept as a double, so that 9223372036854775808 stays
    // large and fails the range checks instead of turning negative.
    bool number_unsigned(number_unsigned_t value) override {
        return value <= static_cast<uint64_t>(std::numeric_limits<qint64>::max())
                   ? Add(static_cast<qint64>(value))
                   : Add(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(Text(value)); }
    bool binary(binary_t&) override { return false; }  // no JSON text holds one

    bool start_object(size_t) override { return Open(true); }
    bool key(string_t& name) override {
        Container& object = open_.back();
        object.key = Text(name);
        if (!object.object.contains(object.key)) return true;
        faultKey = Join(object.path, object.key);
        fault =
            U("キー「%1」が 2 回あります。1 つのオブジェクトの中で、どのキーも 1 回だけ書けます")
                .arg(ShownKey(faultKey));
        return false;
    }
    bool end_object() override { return Close(); }
    bool start_array(size_t) override { return Open(false); }
    bool end_array() override { return Close(); }

    bool parse_error(size_t position, const std::string& token,
                     const nlohmann::json::exception& error) override {
        // nlohmann's own texts are English; the place and what stands there say enough.
        const QString at = QString::number(skipped + position);
        // The position counts bytes read, from 1, so one past the size means the text ran out:
        // {"a":1 has 6 bytes and fails at 7. Zero is caught here too, as CharacterAt below needs a
        // byte before the position.
        if (position == 0 || position > text.size())
            fault = U("%1 バイト目でテキストが途中で終わっています").arg(at);
        else if (error.id == kNumberTooLarge)
            fault = U("%1 バイト目からの数 %2 は大きすぎます")
                        .arg(QString::number(skipped + position - token.size()),
                             Shortened(U(token.c_str()), 40));
        else if (!IsUtf8(token))
            fault = U("%1 バイト目の近くに UTF-8 の文字ではないバイトがあります").arg(at);
        else
            fault = U("%1 バイト目の「%2」は JSON に書けません").arg(at, CharacterAt(position - 1));
        // Puts the same frame round whichever reason was chosen. `faultKey` stays empty, as a
        // syntax fault belongs to the text and not to a key.
        fault = U("JSON の書式が正しくありません (%1)").arg(fault);
        return false;
    }

  private:
    // nlohmann's id of a number too large for a double.
    static constexpr int kNumberTooLarge = 406;

    // An object or array being read, at `path` of the document.
    struct Container {
        bool isObject;
        // Where this container lies in the document, such as "places.tens"; used for naming keys
        // in messages.
        QString path;
        QJsonObject object;
        QString key;  // the object's key whose value comes next
        QJsonArray array;
    };

    static QString Text(const string_t& utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    static bool IsUtf8(const std::string& bytes) {
        // Decoding replaces malformed bytes with U+FFFD, so encoding again gives the same bytes
        // only for valid UTF-8.
        return QString::fromStdString(bytes).toStdString() == bytes;
    }
    // The character that starts at byte `at` of the text, as messages show it.
    QString CharacterAt(size_t at) const {
        const auto lead = static_cast<uint8_t>(text[at]);
        // The lead byte tells the length: 0xE3 falls below 0xF0 and gives 3 bytes. The parser may
        // stop after the lead byte alone, while the message needs the whole character. At the end
        // of the text substr takes what is left.
        const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        return QString::fromStdString(ShownText(text.substr(at, length)));
    }

    // Where the next value goes.
    QString NextPath() const {
        // Nothing is open for the document itself, so its path is empty. In an array the number of
        // values already added is the index of the next: after one value the path ends in "[1]".
        if (open_.empty()) return QString();
        const Container& inner = open_.back();
        return inner.isObject ? Join(inner.path, inner.key)
                              : inner.path + QStringLiteral("[%1]").arg(inner.array.size());
    }

    bool Open(bool isObject) {
        // Tested before opening, so the 1024th level is still accepted and the next one refused.
        if (open_.size() >= kDeepest) {
            fault = U("JSON の書式が正しくありません (オブジェクトと配列の入れ子が %1 "
                      "段を超えています)")
                        .arg(kDeepest);
            return false;
        }
        // NextPath has to run before the new container is on the stack, since it reads the parent.
        open_.push_back(Container{isObject, NextPath(), {}, {}, {}});
        return true;
    }

    bool Close() {
        // Taken off the stack before it is added, so that it lands in its parent and not in
        // itself. Closing the outermost container makes it the document.
        Container inner = std::move(open_.back());
        open_.pop_back();
        return inner.isObject ? Add(inner.object) : Add(inner.array);
    }

    bool Add(const QJsonValue& value) {
        // With nothing open the value is the whole document. A bare 5 gets this far and is refused
        // by ParseWith, which wants an object.
        if (open_.empty())
            document = value;
        else if (open_.back().isObject)
            open_.back().object.insert(open_.back().key, value);
        else
            open_.back().array.append(value);
        return true;
    }

    // The containers still being read, outermost first; the last one receives the next key or
    // value.
    std::vector<Container> open_;
};

// Turns the bytes into settings or throws at the first fault: syntax first, then the version,
// unknown top-level keys, the places and the remaining values. Opening and saving share it, and
// the reader's head tells the two apart in messages.
WindowSettings ParseWith(const Reader& reader, const QByteArray& bytes) {
    // A byte-order mark, as some editors write, is no part of the JSON text.
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    DocumentBuilder builder;
    builder.text = std::string_view(text.constData(), static_cast<size_t>(text.size()));
    builder.skipped = static_cast<size_t>(bytes.size() - text.size());
    // sax_parse is strict by default, so anything but white space after the document is a fault as
    // well.
    if (!nlohmann::json::sax_parse(text.cbegin(), text.cend(), &builder))
        reader.Fail(builder.faultKey, builder.fault);
    if (!builder.document.isObject())
        reader.Fail(QString(), U("JSON のオブジェクト ({ … }) が必要です"));
    const QJsonObject top = builder.document.toObject();

    // The version first: a file of another version may hold other keys.
    const QString version = QStringLiteral("version");
    const QJsonValue versionValue = reader.Value(top, QString(), version, U("1"));
    if (!Reader::IsIntegerIn(versionValue, kSettingsVersion, kSettingsVersion))
        reader.Fail(version, U("キー「version」の値 %1 は使えません。%2 が必要です "
                               "(この版の Sumivex が読める設定ファイルの版)")
                                 .arg(Shown(versionValue), QString::number(kSettingsVersion)));
    // Only once the version is accepted, or a file of another version would be blamed for its keys
    // instead of its version.
    reader.OnlyKeys(top, QString(), TopKeys());

    WindowSettings settings;
    const QJsonObject places = reader.Object(top, QString(), QStringLiteral("places"), PlaceKeys());
    const QStringList placeKeys = {QStringLiteral("upper"), QStringLiteral("lower"),
                                   QStringLiteral("carry")};
    const QStringList pairKeys = {QStringLiteral("min"), QStringLiteral("max")};
    for (const PlaceKey& p : kPlaceKeys) {
        const QString key = QString::fromLatin1(p.key);
        const QString path = Join(QStringLiteral("places"), key);
        const QJsonObject place = reader.Object(places, QStringLiteral("places"), key, placeKeys);
        PlaceSettings& out = settings.Place(p.place);
        for (const char* operand : {"upper", "lower"}) {
            const QString name = QString::fromLatin1(operand);
            const QJsonObject pair = reader.Object(place, path, name, pairKeys);
            // Both operands have the same shape in the file; the name only decides where the
            // bounds go.
            BoundPair& bounds = name == QLatin1String("upper") ? out.upper : out.lower;
            bounds.min = static_cast<int>(reader.Integer(
                pair, Join(path, name), QStringLiteral("min"), kMinDigit, kMaxDigit));
            bounds.max = static_cast<int>(reader.Integer(
                pair, Join(path, name), QStringLiteral("max"), kMinDigit, kMaxDigit));
        }
        // The span is spelled out because a template argument cannot be deduced from a plain array
        // here; the same holds for the other choices.
        out.carry = reader.Choice(place, path, QStringLiteral("carry"),
                                  std::span<const Named<CarryMode>>(kCarryModes));
    }

    settings.operation = reader.Choice(top, QString(), QStringLiteral("operation"),
                                       std::span<const Named<Operation>>(kOperations));
    const QString countKey = QStringLiteral("count");
    QStringList counts;
    for (int32_t c : kProblemCounts) counts << QString::number(c);
    const QString countExpected = counts.join(U("、")) + U(" のどれか");
    const QJsonValue count = reader.Value(top, QString(), countKey, countExpected);
    // 0 means that no accepted count has matched, so 0 itself can never become an accepted count.
    settings.count = 0;
    for (int c : kProblemCounts)
        if (Reader::IsIntegerIn(count, c, c)) settings.count = c;
    if (settings.count == 0) reader.Wrong(countKey, count, countExpected);
    settings.style = reader.Choice(top, QString(), QStringLiteral("form"),
                                   std::span<const Named<ProblemStyle>>(kStyles));
    settings.grid =
        reader.Boolean(top, QString(), QStringLiteral("grid"), U("true (あり) か false (なし)"));
    settings.leftMargin = static_cast<int>(reader.Integer(
        top, QString(), QStringLiteral("left_margin"), kMinLeftMargin, kMaxLeftMargin));
    settings.lineWidth = static_cast<int>(
        reader.Integer(top, QString(), QStringLiteral("line_width"), kMinLineWidth, kMaxLineWidth));
    // The whole int32_t range is allowed, negative numbers included; a double holds each of these
    // values exactly.
    settings.sheetNumber = static_cast<int32_t>(
        reader.Integer(top, QString(), QStringLiteral("sheet_number"),
                       std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return settings;
}

QJsonObject PairObject(const BoundPair& pair) {
    // The key names must stay those ParseWith expects in a pair, or saving fails when the text is
    // read back.
    return QJsonObject{{QStringLiteral("min"), pair.min}, {QStringLiteral("max"), pair.max}};
}

}  // namespace

SettingsError::SettingsError(const QString& file, const QString& key, const QString& message)
    : std::runtime_error(message.toStdString()), file_(file), key_(key) {}

WindowSettings ParseSettings(const QByteArray& bytes, const QString& file) {
    // `file` only names the source in errors; nothing is opened here.
    return ParseWith(Reader(file, ReadHead(file)), bytes);
}

// Builds the file's text and returns it only if ParseWith accepts it. A margin out of range, for
// example, throws a SettingsError with an empty file name, as no file is involved yet.
QByteArray SettingsText(const WindowSettings& settings) {
    QJsonObject places;
    for (const PlaceKey& p : kPlaceKeys) {
        const PlaceSettings& place = settings.Place(p.place);
        places.insert(QString::fromLatin1(p.key),
                      QJsonObject{
                          {QStringLiteral("upper"), PairObject(place.upper)},
                          {QStringLiteral("lower"), PairObject(place.lower)},
                          {QStringLiteral("carry"),
                           NameOf(std::span<const Named<CarryMode>>(kCarryModes), place.carry)},
                      });
    }
    // A key added here must also be in TopKeys, or each save is refused as holding an unknown key.
    // QJsonObject sorts its keys, so this order is not the order in the file.
    const QJsonObject top{
        {QStringLiteral("version"), kSettingsVersion},
        {QStringLiteral("places"), places},
        {QStringLiteral("operation"),
         NameOf(std::span<const Named<Operation>>(kOperations), settings.operation)},
        {QStringLiteral("count"), settings.count},
        {QStringLiteral("form"),
         NameOf(std::span<const Named<ProblemStyle>>(kStyles), settings.style)},
        {QStringLiteral("grid"), settings.grid},
        {QStringLiteral("left_margin"), settings.leftMargin},
        {QStringLiteral("line_width"), settings.lineWidth},
        {QStringLiteral("sheet_number"), settings.sheetNumber},
    };
    const QByteArray text = QJsonDocument(top).toJson(QJsonDocument::Indented);
    // What is written must read back: a value no file may hold is refused here, not on opening.
    ParseWith(Reader(QString(), U("この設定は保存できません")), text);
    return text;
}

WindowSettings ReadSettingsFile(const QString& path) {
    // The key stays empty because these faults concern the file as a whole. Each call throws, so
    // the code after a failed check does not run.
    const auto fail = [&](const QString& detail) {
        throw SettingsError(path, QString(), ReadHead(path) + QLatin1Char('\n') + detail);
    };
    const QString tooLarge =
        U("%1 バイトを超えるファイルは読み込みません (このファイルは %2 バイト)");
    const QFileInfo info(path);
    // From the general to the particular, so that a missing path or a folder gets its own message
    // before the plain-file test.
    if (!info.exists()) fail(U("ファイルがありません"));
    if (info.isDir())
        fail(U("フォルダです。設定ファイル (*.%1) を選んでください").arg(U(kSettingsSuffix)));
    // Keeps pipes and devices from being opened, where a read could wait without end.
    if (!info.isFile()) fail(U("通常のファイルではありません"));
    // Refuses a large file by its size alone, before any of it is read.
    if (info.size() > kMaxSettingsFileSize)
        fail(tooLarge.arg(QString::number(kMaxSettingsFileSize), QString::number(info.size())));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(U("ファイルを開けません (%1)").arg(file.errorString()));
    // No more than the limit and one byte, should the file have grown since it was measured.
    const QByteArray bytes = file.read(kMaxSettingsFileSize + 1);
    // read returns an empty array on failure too, so only the error state tells a failed read from
    // an empty file.
    if (file.error() != QFileDevice::NoError)
        fail(U("ファイルを読めません (%1)").arg(file.errorString()));
    // The extra byte arrived, so the file is over the limit. Its real size is not known here, and
    // the message shows the limit followed by "+".
    if (bytes.size() > kMaxSettingsFileSize)
        fail(tooLarge.arg(QString::number(kMaxSettingsFileSize),
                          QStringLiteral("%1+").arg(kMaxSettingsFileSize)));
    return ParseSettings(bytes, path);
}

void WriteSettingsFile(const QString& path, const WindowSettings& settings) {
    // Made before the file is touched, so settings that cannot be saved throw and leave an
    // existing file as it was.
    const QByteArray text = SettingsText(settings);
    const auto fail = [&](const QString& reason) {
        throw SettingsError(
            path, QString(),
            U("設定ファイル「%1」に保存できません\n%2").arg(ShownText(path), reason));
    };
    try {
        WriteWholeFiles({FileContents{path, text}});
    } catch (const FileWriteError& error) {
        // Passes the reason on as a SettingsError, so that callers meet one exception type for
        // settings files, with the path in it.
        fail(error.reason());
    }
}

}  // namespace sumivex
