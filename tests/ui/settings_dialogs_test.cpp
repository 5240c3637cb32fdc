// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own file dialogs as the settings menu asks them, answered by a test that finds each one
// while it is open.
#include "src/ui/settings_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "src/settings/settings_file.h"
#include "src/text/utf8.h"
#include "tests/support/file_contents.h"

namespace sumivex {
namespace {

// What the open dialog showed, and how it was answered.
struct Seen {
    QString title;
    QStringList filters;
    QString folder;
    bool native = true;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
};

// Runs `ask`, answering the file dialog it opens by choosing `name` in it.
QString Answer(const std::function<QString()>& ask, const QString& name, Seen& seen) {
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        poll.stop();
        seen.title = dialog->windowTitle();
        seen.filters = dialog->nameFilters();
        seen.folder = dialog->directory().absolutePath();
        seen.native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        seen.mode = dialog->acceptMode();
        // Typed into the name field, as the user does; selectFile() leaves a focused field be.
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (typed == nullptr) {
            ADD_FAILURE() << "no name field in the dialog";
            dialog->reject();
            return;
        }
        typed->setText(name);
        // QFileDialog::accept, which checks the choice as the OK button does.
        static_cast<QDialog*>(dialog)->accept();
    });
    poll.start();
    return ask();
}

// Keeps what Qt's file dialog remembers of its use (QtProject.conf) in `folder` while it lives,
// out of the user's own configuration.
class ConfigurationIn {
  public:
    explicit ConfigurationIn(const QString& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    }
    ~ConfigurationIn() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    ConfigurationIn(const ConfigurationIn&) = delete;
    ConfigurationIn& operator=(const ConfigurationIn&) = delete;
};

TEST(SettingsDialogsTest, QtsDialogsAskForSettingsFilesInTheGivenFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTemporaryDir configuration;
    ASSERT_TRUE(configuration.isValid());
    const ConfigurationIn remembered(configuration.path());
    testing::WriteFile(dir.filePath("unit.sumivex"), SettingsText(WindowSettings{}));
    QWidget parent;
    const QStringList filters = {U("Sumivex の設定 (*.sumivex)"), U("すべてのファイル (*)")};

    Seen open;
    const QString opened =
        Answer([&] { return CurrentSettingsDialogs().OpenFileName(&parent, dir.path()); },
               QStringLiteral("unit.sumivex"), open);
    EXPECT_EQ(opened, dir.filePath("unit.sumivex"));
    EXPECT_EQ(open.title, U("設定を開く"));
    EXPECT_EQ(open.filters, filters);
    EXPECT_EQ(open.folder, QDir(dir.path()).absolutePath());
    EXPECT_FALSE(open.native) << "Qt's own dialog, which Qt's translation makes Japanese";
    EXPECT_EQ(open.mode, QFileDialog::AcceptOpen);

    Seen save;
    const QString saved =
        Answer([&] { return CurrentSettingsDialogs().SaveFileName(&parent, dir.path()); },
               QStringLiteral("new"), save);
    EXPECT_EQ(saved, dir.filePath("new.sumivex")) << "a name without a suffix gets .sumivex";
    EXPECT_EQ(save.title, U("設定を保存"));
    EXPECT_EQ(save.filters, filters);
    EXPECT_EQ(save.mode, QFileDialog::AcceptSave);
}

}  // namespace
}  // namespace sumivex
