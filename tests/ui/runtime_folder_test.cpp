// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/runtime_folder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include "tests/support/program_run.h"

namespace sumivex {
namespace {

// XDG_RUNTIME_DIR and TMPDIR as the test found them, put back when it ends.
class RuntimeFolderTest : public ::testing::Test {
  protected:
    // The fields have already stored the caller's variables when this runs, so changing TMPDIR
    // here loses nothing. From here on, temporary folders made under TMPDIR land in temp_, where
    // TempEntries() can find what is left over.
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
    }
    // GoogleTest runs this after a failed assertion too, so a test that stops halfway doesn't pass
    // its environment on to the next one.
    void TearDown() override {
        Restore("XDG_RUNTIME_DIR", hadRuntime_, runtime_);
        Restore("TMPDIR", hadTemp_, tempDir_);
    }
    // `had` is needed because qgetenv gives an empty array both for an unset variable and for one
    // set to nothing; the value alone could not tell which to restore.
    static void Restore(const char* name, bool had, const QByteArray& value) {
        had ? qputenv(name, value) : qunsetenv(name);
    }

    // Hidden entries count as well, so a leftover whose name begins with a dot still fails the
    // tests.
    QStringList TempEntries() const {
        return QDir(temp_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // These are filled at construction, before SetUp() overwrites TMPDIR; read any later, they
    // would save the test's own value.
    const bool hadRuntime_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    const QByteArray runtime_ = qgetenv("XDG_RUNTIME_DIR");
    const bool hadTemp_ = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray tempDir_ = qgetenv("TMPDIR");
    QTemporaryDir temp_;
};

TEST_F(RuntimeFolderTest, WithoutARuntimeFolderOneOfItsOwnServesAndGoesAgain) {
    qunsetenv("XDG_RUNTIME_DIR");
    QString path;
    {
        const PrivateRuntimeFolder folder;
        path = folder.Path();
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), path);
        // The added slash keeps a sibling from matching: with temp_ at /tmp/a, the path /tmp/ab/x
        // is refused.
        EXPECT_TRUE(path.startsWith(temp_.path() + QLatin1Char('/')));
        const QFileInfo info(path);
        EXPECT_TRUE(info.isDir());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // Masking leaves just the group and other bits: mode 0700 gives none, while 0750 would
        // leave two and fail.
        EXPECT_EQ(info.permissions() & others, QFile::Permissions());
        EXPECT_TRUE(
            info.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // A file in the folder makes its removal cover a folder that isn't empty. `inside` is
        // declared after `folder`, so it is closed before the folder's destructor runs.
        QFile inside(path + QStringLiteral("/socket"));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(TempEntries().isEmpty());
}

TEST_F(RuntimeFolderTest, ARuntimeFolderAlreadySetStays) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temp_.path()));
    {
        const PrivateRuntimeFolder folder;
        EXPECT_TRUE(folder.Path().isEmpty());
        EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), temp_.path());
    }
    // Checked again after the destructor, which must leave alone a variable the object did not
    // set.
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), temp_.path());
}

// A class set run from a script (no display, no runtime folder) says nothing on standard error
// and leaves no folder behind.
TEST_F(RuntimeFolderTest, AClassSetFromAScriptWarnsOfNothing) {
    // The home folder inside the temporary folder, which must hold nothing else afterwards.
    const QDir home(temp_.filePath(QStringLiteral("home")));
    ASSERT_TRUE(home.mkpath(QStringLiteral(".")));
    // A copy for the child process; the edits below don't touch this process's environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    testing::RemoveDisplay(env);
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), temp_.path());
    env.insert(QStringLiteral("HOME"), home.path());
    const QString pdf = home.filePath(QStringLiteral("set"));
    const testing::Ran ran = testing::RunProgram(
        QStringLiteral(SUMIVEX_PROGRAM),
        {QStringLiteral("--sheets"), QStringLiteral("2"), QStringLiteral("--answers"),
         QStringLiteral("--pdf"), pdf, QStringLiteral(SUMIVEX_EXAMPLE)},
        env, 30000);
    ASSERT_TRUE(ran.finished);
    EXPECT_EQ(ran.status, 0) << ran.err.toStdString();
    EXPECT_EQ(ran.err.toStdString(), "");
    EXPECT_TRUE(QFileInfo::exists(pdf + QStringLiteral(".pdf")));
    // The PDF lies inside home, so any second entry here is something the program left behind.
    EXPECT_EQ(TempEntries(), QStringList{QStringLiteral("home")});
}

}  // namespace
}  // namespace sumivex
