// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace sumivex {

namespace {

void ShowBox(QMessageBox::Icon icon, const std::string& text, const std::string& title) {
    // No parent: the box is application-modal and Qt centres it on the screen.
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::NoButton);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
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
};

QtMessageBoxes g_qtBoxes;
MessageBoxes* g_boxes = &g_qtBoxes;

}  // namespace

MessageBoxes& CurrentMessageBoxes() { return *g_boxes; }

ScopedMessageBoxes::ScopedMessageBoxes(MessageBoxes& boxes) : previous_(g_boxes) {
    g_boxes = &boxes;
}

ScopedMessageBoxes::~ScopedMessageBoxes() { g_boxes = previous_; }

}  // namespace sumivex
