// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QShowEvent>
#include <QSize>
#include <QString>

#include "src/ui/error_box_text.h"

namespace sumivex {

namespace {

// A message box that shows its text as it is, never as markup (a typed "<img src=…>" would make
// the box read that file), and cuts a text too long for the screen down in the middle, so that
// the whole box with its button stays on the screen.
class FittedBox : public QMessageBox {
  public:
    FittedBox(Icon icon, const QString& title, const QString& text)
        : QMessageBox(icon, title, QString(), NoButton), text_(text) {
        setTextFormat(Qt::PlainText);
        setText(text_);
    }

  protected:
    void showEvent(QShowEvent* event) override {
        // The box takes its size for its text only once it is visible, as it is here; fitted
        // before the box places itself, so that it is centred at its final size.
        if (!event->spontaneous()) FitToScreen();
        QMessageBox::showEvent(event);
    }

  private:
    // Whether the box leaves room on the screen for its window frame; a frame is not known
    // before the box is mapped, so a quarter of the screen is left to it.
    bool Fits(const QSize& room) const {
        return width() <= room.width() && height() <= room.height();
    }

    void FitToScreen() {
        const QScreen* where = screen();
        if (where == nullptr) return;
        const QSize room = where->availableGeometry().size() * 3 / 4;
        // The size grows with the characters kept. Laying out a long text is slow, so the
        // count is doubled from a small one until the box no longer fits, and the most that
        // fit are then searched for between the last two counts.
        qsizetype fitting = 0;
        qsizetype tooMany = 0;
        for (qsizetype keep = 256; tooMany == 0; keep *= 2) {
            if (keep >= text_.size()) {
                setText(text_);
                if (Fits(room)) return;
                tooMany = text_.size();
            } else {
                setText(ElideMiddle(text_, keep));
                if (Fits(room))
                    fitting = keep;
                else
                    tooMany = keep;
            }
        }
        while (tooMany - fitting > 1) {
            const qsizetype middle = fitting + (tooMany - fitting) / 2;
            setText(ElideMiddle(text_, middle));
            if (Fits(room))
                fitting = middle;
            else
                tooMany = middle;
        }
        setText(ElideMiddle(text_, fitting));
    }

    QString text_;
};

void ShowBox(QMessageBox::Icon icon, const std::string& text, const std::string& title) {
    // No parent: the box is application-modal and Qt centres it on the screen.
    FittedBox box(icon, QString::fromStdString(title), QString::fromStdString(text));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool AskBox(const std::string& text, const std::string& title) {
    FittedBox box(QMessageBox::Question, QString::fromStdString(title),
                  QString::fromStdString(text));
    QPushButton* yes = box.addButton(QString::fromUtf8("はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QString::fromUtf8("いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

class QtMessageBoxes : public MessageBoxes {
  public:
    void Beep() override { QApplication::beep(); }
    void ShowWarning(const std::string& text, const std::string& title) override {
        ShowBox(QMessageBox::Warning, text, title);
    }
    void ShowError(const std::string& text, const std::string& title) override {
        ShowBox(QMessageBox::Critical, text, title);
    }
    void ShowInformation(const std::string& text, const std::string& title) override {
        ShowBox(QMessageBox::Information, text, title);
    }
    bool Ask(const std::string& text, const std::string& title) override {
        return AskBox(text, title);
    }
};

QtMessageBoxes g_qtBoxes;

}  // namespace

template <>
MessageBoxes*& StandIn<MessageBoxes>::Slot() {
    static MessageBoxes* boxes = &g_qtBoxes;
    return boxes;
}

}  // namespace sumivex
