// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/settings/example_units.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

namespace sumivex {
namespace {

// Builds small example folders in temporary directories, then checks which units ReadExampleUnits
// returns and which folder ExamplesFolder finds. A case's entries become INI text through Entry,
// and Write puts that text on disk beside a few dummy settings files. The titles that come back
// are compared in list order. A failed ASSERT in Write returns from Write alone, so the calling
// test goes on. The last test changes process-wide environment variables and has to put them back.
void Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
}

// A list's entry as INI lines.
QByteArray Entry(int index, const char* year, const char* file, const char* title) {
    const QByteArray i = QByteArray::number(index);
    return i + "\\year=" + year + "\n" + i + "\\file=" + file + "\n" + i + "\\title=" + title +
           "\n";
}

struct Case {
    const char* name;
    QByteArray list;
    std::vector<std::string> expected;  // the titles read, in order
};

TEST(ExampleUnitsTest, ReadsTheListedUnitsInOrderAndLeavesOutBadEntries) {
    const Case cases[] = {
        {"two units in the list's order",
         "[units]\n" + Entry(1, "2", "b.sumivex", "ひき算 二") +
             Entry(2, "1", "a.sumivex", "たし算 一") + "size=2\n",
         {"ひき算 二", "たし算 一"}},
        {"a missing file",
         "[units]\n" + Entry(1, "1", "none.sumivex", "ない") + Entry(2, "1", "a.sumivex", "ある") +
             "size=2\n",
         {"ある"}},
        {"years outside 1 to 6 and not a number",
         "[units]\n" + Entry(1, "0", "a.sumivex", "零") + Entry(2, "7", "a.sumivex", "七") +
             Entry(3, "x", "a.sumivex", "x") + Entry(4, "6", "a.sumivex", "六") + "size=4\n",
         {"六"}},
        {"an empty title", "[units]\n" + Entry(1, "1", "a.sumivex", " ") + "size=1\n", {}},
        {"files outside the folder",
         "[units]\n" + Entry(1, "1", "../a.sumivex", "上") +
             Entry(2, "1", "/etc/hostname", "絶対") + Entry(3, "1", ".hidden.sumivex", "隠し") +
             "size=3\n",
         {}},
        {"no array", "[other]\nx=1\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // All three files exist in every case, so an entry with year 7 or the name .hidden.sumivex
        // is not left out for want of a file. Their text "{}" lacks every settings key, yet units
        // are still expected from them: listing a unit does not depend on its settings being
        // valid.
        for (const char* file : {"a.sumivex", "b.sumivex", ".hidden.sumivex"})
            Write(dir.filePath(QString::fromLatin1(file)), "{}");
        Write(dir.filePath(QString::fromLatin1(kExampleListName)), c.list);
        std::vector<std::string> titles;
        for (const ExampleUnit& unit : ReadExampleUnits(dir.path())) {
            titles.push_back(unit.title.toStdString());
            // The slash matters: without it, a sibling folder whose name merely begins with this
            // one's would also match.
            EXPECT_TRUE(unit.path.startsWith(dir.path() + QLatin1Char('/')));
            EXPECT_TRUE(QFile::exists(unit.path));
        }
        EXPECT_EQ(titles, c.expected);
    }
}

TEST(ExampleUnitsTest, AFolderWithoutAListHasNoUnits) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(ReadExampleUnits(dir.path()).empty());
    // Asking for the units must not create the list as a side effect.
    EXPECT_FALSE(QFile::exists(dir.filePath(QString::fromLatin1(kExampleListName))));
    EXPECT_TRUE(ReadExampleUnits(dir.filePath(QStringLiteral("missing"))).empty());
}

// The installed folder is found through the data folders, the user's before the system's.
TEST(ExampleUnitsTest, TheFolderIsFoundInTheDataFolders) {
    QTemporaryDir home, system;
    ASSERT_TRUE(home.isValid() && system.isValid());
    // The variables as they were, put back at the end (unset where they were unset).
    struct Saved {
        const char* name;
        // qgetenv gives an empty array both for an unset variable and for one set to nothing, so
        // this flag tells them apart.
        bool set;
        QByteArray value;
        // Being a destructor, this also runs when an ASSERT leaves the test early.
        ~Saved() { set ? qputenv(name, value) : qunsetenv(name); }
    } savedHome{"XDG_DATA_HOME", qEnvironmentVariableIsSet("XDG_DATA_HOME"),
                qgetenv("XDG_DATA_HOME")},
        savedDirs{"XDG_DATA_DIRS", qEnvironmentVariableIsSet("XDG_DATA_DIRS"),
                  qgetenv("XDG_DATA_DIRS")};
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_DATA_DIRS", system.path().toUtf8());
    EXPECT_EQ(ExamplesFolder(), QString());
    ASSERT_TRUE(QDir(system.path()).mkpath(QStringLiteral("sumivex/examples")));
    EXPECT_EQ(ExamplesFolder(), system.filePath(QStringLiteral("sumivex/examples")));
    // The system folder from the step before still exists, so the next check shows precedence and
    // not just discovery.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("sumivex/examples")));
    EXPECT_EQ(ExamplesFolder(), home.filePath(QStringLiteral("sumivex/examples")));
}

}  // namespace
}  // namespace sumivex
