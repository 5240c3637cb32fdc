// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs in Japanese once the translations are loaded: Qt's catalogue, and ours for
// the texts it lacks.
#include "src/ui/translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <memory>

#include "tests/support/print_service.h"

namespace sumivex {
namespace {

using testing::PrintService;

// The texts a user reads on `dialog`: its labels, buttons, group titles, tab titles, tooltips
// and the items of its lists, on every page of it, shown or folded away.
QStringList ReadableTexts(const QWidget& dialog) {
    QStringList texts{dialog.windowTitle()};
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        texts << w->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(w)) texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) texts << button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) texts << group->title();
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
        // The lists of printers and papers hold the queues' own names, not the dialog's texts.
        if (const auto* list = qobject_cast<const QComboBox*>(w);
            list != nullptr && list->objectName() != QStringLiteral("printers") &&
            list->objectName() != QStringLiteral("pageSizeCombo"))
            for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    }
    texts.removeAll(QString());
    return texts;
}

// The texts among `texts` that hold an English word: two or more Latin letters, other than the
// names and unit symbols that stay as they are in Japanese. `data` are the queue's own texts
// (its name and description), which the dialogs show as the queue gives them.
QStringList English(const QStringList& texts, const QStringList& data) {
    static const QSet<QString> kept{
        QStringLiteral("OK"), QStringLiteral("PDF"), QStringLiteral("CUPS"),
        QStringLiteral("mm"), QStringLiteral("in"),  QStringLiteral("pt"),
        QStringLiteral("pc"), QStringLiteral("DD"),  QStringLiteral("CC")};
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList english;
    for (const QString& text : texts) {
        if (data.contains(text)) continue;
        for (auto it = word.globalMatch(text); it.hasNext();) {
            if (!kept.contains(it.next().captured())) {
                english << text;
                break;
            }
        }
    }
    return english;
}

class TranslationsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

// The print dialog on a queue, and the properties dialog of that queue that it opens, show no
// English under the translations.
TEST_F(TranslationsTest, ThePrintDialogsShowNoEnglish) {
    const PrintService service(PrintService::Kind::WithQueue);
    ASSERT_TRUE(InstallJapaneseTranslation(*qApp));
    QPrinter printer;
    printer.setPrinterName(QString::fromLatin1(PrintService::kQueueName));
    QPrintDialog dialog(&printer);
    QStringList texts;
    QStringList properties;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (modal == &dialog) {
            if (texts.isEmpty()) texts = ReadableTexts(dialog);
            auto* button = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
            if (poll.property("clicked").toBool() && properties.isEmpty()) return;
            if (button == nullptr || !button->isEnabled() || !properties.isEmpty()) {
                dialog.reject();
                return;
            }
            // Clicked from a timer of its own, so that this one goes on polling while the
            // properties dialog runs its own event loop.
            QTimer::singleShot(0, button, &QAbstractButton::click);
            poll.setProperty("clicked", true);
            return;
        }
        properties = ReadableTexts(*modal);
        static_cast<QDialog*>(modal)->reject();
    });
    poll.start();
    QTimer::singleShot(5000, &dialog, &QDialog::reject);
    dialog.exec();
    poll.stop();
    EXPECT_FALSE(properties.isEmpty()) << "the properties dialog opened";
    const QPrinterInfo queue = QPrinterInfo::printerInfo(printer.printerName());
    const QStringList data{queue.printerName(), queue.description(), queue.location(),
                           queue.makeAndModel()};
    EXPECT_EQ(English(texts, data).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_EQ(English(properties, data).join(QStringLiteral(" | ")).toStdString(), "");
}

}  // namespace
}  // namespace sumivex
