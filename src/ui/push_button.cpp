#include "src/ui/push_button.h"

namespace sumivex {

PushButton::PushButton(QWidget* parent, const QString& caption) : QPushButton(caption, parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Clicked(); });
}

void PushButton::Clicked() { FireEvent(onClick_, this); }

}  // namespace sumivex
