// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/files/whole_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "src/text/utf8.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"

namespace sumivex {
namespace {

using testing::FileContents;
using testing::WriteFile;

// A folder of its own for each test, with an earlier file and the kinds of name in the way.
class WholeFilesTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp skips the test body, so no test runs on a half-made folder. Path
    // gives full paths, so the links don't depend on the working directory.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        WriteFile(Path("old.txt"), "the earlier file");
        WriteFile(Path("old_2.txt"), "its earlier partner");
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
        ASSERT_TRUE(QFile::link(Path("old.txt"), Path("to-old.txt")));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Path("to-device.txt")));
        ASSERT_TRUE(QFile::link(Path("folder"), Path("to-folder.txt")));
        // Nothing in SetUp makes gone.txt, so this link stays broken. A test that created that
        // name would turn it into a working link and change the case.
        ASSERT_TRUE(QFile::link(Path("gone.txt"), Path("dangling.txt")));
    }

    // filePath only joins the name to the folder: it neither checks that the entry exists nor
    // drops a trailing slash, which the cases "folder/" and "new/" rely on.
    QString Path(const char* name) const { return dir_.filePath(U(name)); }
    // Every entry of the folder, hidden ones and broken links too, so that a temporary left
    // behind shows.
    std::string Entries() const {
        // Hidden brings in names that begin with a dot, and System brings in broken links such as
        // dangling.txt, which QDir otherwise leaves out. Folders are sorted among the files, since
        // DirsFirst isn't given.
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name)
            .join(QLatin1Char(' '))
            .toStdString();
    }
    // The folder as SetUp leaves it.
    static std::string Untouched() {
        // The names must stand in the order in which Entries sorts them, and the list must change
        // along with SetUp. It holds names only, so contents and kinds of entry need checks of
        // their own.
        return "dangling.txt folder old.txt old_2.txt to-device.txt to-folder.txt to-old.txt";
    }

    // Its destructor removes the folder with all that the test left in it.
    QTemporaryDir dir_;
};

TEST_F(WholeFilesTest, ATargetMustBeARegularFileOrANewName) {
    struct Case {
        const char* name;
        const char* fault;  // empty when the name can take a file
    };
    // A trailing slash is told before anything else about the name: "folder/" exists and "new/"
    // does not, yet both give the same fault. Links are judged by what they lead to, so to-old.txt
    // is accepted while to-folder.txt and to-device.txt get the faults of a folder and a device.
    const Case cases[] = {
        {"new.txt", ""},
        {"old.txt", ""},
        {"to-old.txt", ""},
        {"folder", "フォルダーです"},
        {"folder/", "名前が「/」で終わり、フォルダーを指しています"},
        {"new/", "名前が「/」で終わり、フォルダーを指しています"},
        {"to-folder.txt", "フォルダーです"},
        {"to-device.txt", "通常のファイルではありません (デバイスなど)"},
        {"dangling.txt", "リンクの先がありません"},
        {"none/new.txt", "フォルダーがありません"},
        {"old.txt/new.txt", "途中の名前がフォルダーではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TargetFault(Path(c.name)), U(c.fault));
    }
    // The device is named directly, not through Path, because QTemporaryDir::filePath does not
    // accept an absolute name.
    EXPECT_EQ(TargetFault(QStringLiteral("/dev/null")),
              U("通常のファイルではありません (デバイスなど)"));
    EXPECT_EQ(TargetFault(QString()), U("名前がありません"));
}

TEST_F(WholeFilesTest, WritesNewFilesAndReplacesOldOnesKeepingTheirModeAndLinks) {
    // Mode 0640 lets the group read and shuts others out, so a replacement that took on the usual
    // mode of a new file, often 0644, or of a private temporary, 0600, would show.
    ASSERT_EQ(chmod(QFile::encodeName(Path("old_2.txt")).constData(), 0640), 0);
    // One call covers a new name, a plain file and a link. old.txt is not listed itself, so its
    // contents can change only by way of to-old.txt.
    WriteWholeFiles({{Path("new.txt"), "new"},
                     {Path("old_2.txt"), "replaced"},
                     {Path("to-old.txt"), "through the link"}});
    EXPECT_EQ(FileContents(Path("new.txt")), "new");
    EXPECT_EQ(FileContents(Path("old_2.txt")), "replaced");
    // Qt keeps owner, user, group and other in one hex digit each, and the mask keeps the three
    // permission bits of each digit. Mode 0640 reads as 0x6640: the user digit repeats the owner
    // digit because the test owns the file.
    EXPECT_EQ(QFileInfo(Path("old_2.txt")).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                  QFile::ReadGroup);
    // Renaming a temporary over the link's own name would leave a regular file here and the old
    // contents in old.txt.
    EXPECT_TRUE(QFileInfo(Path("to-old.txt")).isSymLink()) << "the link stays";
    EXPECT_EQ(FileContents(Path("old.txt")), "through the link");
    EXPECT_EQ(
        Entries(),
        "dangling.txt folder new.txt old.txt old_2.txt to-device.txt to-folder.txt to-old.txt")
        << "no temporary is left";
}

TEST_F(WholeFilesTest, ARefusedTargetLeavesEveryFileAsItWas) {
    for (const char* refused : {"folder", "to-device.txt", "to-folder.txt", "none/x.txt"}) {
        SCOPED_TRACE(refused);
        try {
            // The good target comes first, so a writer that finished one file before looking at
            // the next would already have changed old.txt when it met the refused one.
            WriteWholeFiles({{Path("old.txt"), "new"}, {Path(refused), "new"}});
            ADD_FAILURE() << "written";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.file(), Path(refused));
            // TargetFault is asked again after the failure and must still give the same answer, as
            // the refused target has not changed.
            EXPECT_EQ(error.reason(), TargetFault(Path(refused)));
        }
        EXPECT_EQ(FileContents(Path("old.txt")), "the earlier file");
        EXPECT_EQ(Entries(), Untouched());
    }
}

// A full disk, made by a file size limit in a child of the test: the write past the limit
// fails with EFBIG, and the earlier files are as they were, with no temporary left.
TEST_F(WholeFilesTest, AWriteThatFailsLeavesTheEarlierFilesAsTheyWere) {
    struct Case {
        const char* name;
        // The namespace is spelled out because the using declaration above makes the plain name
        // FileContents mean the function that reads a file back.
        std::vector<sumivex::FileContents> files;
        const char* failing;
    };
    // 64 KiB is four times the limit of 16 KiB set in the child, while "small" fits well below it.
    const QByteArray large(64 * 1024, 'x');
    const Case cases[] = {
        {"one file", {{Path("old.txt"), large}}, "old.txt"},
        {"the second of a pair",
         {{Path("old.txt"), "small"}, {Path("old_2.txt"), large}},
         "old_2.txt"},
        {"a new file", {{Path("new.txt"), large}}, "new.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit is set only in the child, so the parent's own writes and the later cases are
        // not bound by it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            testing::LimitFileSize(16 * 1024);
            try {
                WriteWholeFiles(c.files);
            } catch (const FileWriteError& error) {
                // _exit runs no destructors, so the child's copy of dir_ does not remove the
                // folder that the parent has yet to look at. The result can travel only as an exit
                // code, since a failure recorded in the child would not reach the parent.
                _exit(error.file() == Path(c.failing) &&
                              error.reason() == U("ファイルの大きさの上限を超えます")
                          ? 0
                          : 3);
            }
            _exit(2);
        }
        int status = 0;
        // The child must have ended before the folder is looked at, or its temporaries could still
        // be there.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Passing the limit raises SIGXFSZ, which by default kills the process. A child that died
        // that way fails here instead of being read as an exit code.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: written, 3: another file or reason";
        // In the pair, the new text for old.txt is within the limit and could be written. It must
        // still not appear, because its partner failed.
        EXPECT_EQ(FileContents(Path("old.txt")), "the earlier file");
        EXPECT_EQ(FileContents(Path("old_2.txt")), "its earlier partner");
        EXPECT_EQ(Entries(), Untouched());
    }
}

TEST_F(WholeFilesTest, APairThatCannotBePutInPlaceLeavesTheEarlierPair) {
    {
        // The inner block ends the life of staged before the checks below, so they also cover what
        // its destructor cleans up.
        StagedFiles staged({{Path("old.txt"), "new"}, {Path("old_2.txt"), "new partner"}});
        // Taken by a folder between the writing and the renaming.
        ASSERT_TRUE(QFile::remove(Path("old_2.txt")));
        // A file cannot be renamed over a folder, so the second target now fails although it was a
        // plain file when the pair was staged.
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("old_2.txt")));
        try {
            staged.Commit();
            ADD_FAILURE() << "put in place";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.file(), Path("old_2.txt"));
            EXPECT_EQ(error.reason(), U("フォルダーです"));
        }
    }
    EXPECT_EQ(FileContents(Path("old.txt")), "the earlier file") << "the first one came back";
    EXPECT_TRUE(QFileInfo(Path("old_2.txt")).isDir());
    // The list of names is the same as before because the folder took the name old_2.txt; the
    // check above tells the two apart.
    EXPECT_EQ(Entries(), Untouched());
}

TEST_F(WholeFilesTest, FilesStagedAndNotPutInPlaceAreRemoved) {
    {
        const StagedFiles staged({{Path("old.txt"), "new"}, {Path("new.txt"), "new"}});
        // The pattern asks for a leading dot and for more text after ".txt.", so the earlier files
        // don't match and only the temporaries are counted, one for each staged file.
        EXPECT_EQ(QDir(dir_.path())
                      .entryList({QStringLiteral(".*.txt.*")}, QDir::Hidden | QDir::Files)
                      .size(),
                  2)
            << "two temporaries";
    }
    EXPECT_EQ(FileContents(Path("old.txt")), "the earlier file");
    // new.txt must be missing here: staging alone never makes the target's own name appear.
    EXPECT_EQ(Entries(), Untouched());
}

TEST(WriteFailureReasonTest, TellsTheCommonReasonsInJapanese) {
    struct Case {
        int error;
        const char* reason;
    };
    // ENOENT tells of a missing folder, since a missing file would simply be created. EXDEV stands
    // for errors without a text of their own: they get the general reason with the number, 18 on
    // Linux.
    const Case cases[] = {
        {ENOSPC, "ディスクの空きがありません"},
        {EDQUOT, "ディスクの空きがありません"},
        {EFBIG, "ファイルの大きさの上限を超えます"},
        {EACCES, "書き込みの許可がありません"},
        {EROFS, "読み取り専用のディスクです"},
        {EISDIR, "フォルダーです"},
        {ENOENT, "フォルダーがありません"},
        {EIO, "ディスクの読み書きに失敗しました"},
        {EXDEV, "書き込みに失敗しました (エラー番号 18)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(WriteFailureReason(c.error), U(c.reason));
    }
}

TEST(FileWriteErrorTest, NamesTheFileShownEscapedAndTheReason) {
    // U+202E turns the direction of the text after it, so shown raw it could make the name look
    // like another one. The message must hold the backslash and the code as plain characters.
    const FileWriteError error(U("/tmp/a\u202Eb.txt"), U("フォルダーです"));
    EXPECT_STREQ(error.what(), "ファイル「/tmp/a\\u202Eb.txt」を書き込めません (フォルダーです)");
}

}  // namespace
}  // namespace sumivex
