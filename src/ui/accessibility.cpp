// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace sumivex {

namespace {

// The dynamic property that marks a widget as decoration.
constexpr char kDecorative[] = "sumivexDecorative";

// The children of `widget` that assistive technology is shown, in the order of its children.
QList<QWidget*> ShownChildren(const QWidget* widget) {
    QList<QWidget*> shown;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && !child->isWindow() && !IsDecorative(child)) shown.append(child);
    }
    return shown;
}

// A top-level window: the window role, and children without the decoration.
class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(ShownChildren(widget()).size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = ShownChildren(widget());
        if (index < 0 || index >= shown.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(shown.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) return -1;
        return static_cast<int>(ShownChildren(widget()).indexOf(child->object()));
    }
};

// A decoration: no role, no name and never visible, should a tool reach it through an event.
class DecorationAccessible : public QAccessibleWidget {
  public:
    explicit DecorationAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QString text(QAccessible::Text) const override { return QString(); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
};

// The reading of `object` when Qt asks for class `key` of it, or none to let Qt go on asking.
QAccessibleInterface* Factory(const QString& key, QObject* object) {
    if (!object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (IsDecorative(widget)) return new DecorationAccessible(widget);
    // Qt asks for each class from the most derived up; reaching QWidget itself means no class
    // in between has a reading of its own, as dialogs and main windows have.
    if (key == QLatin1String("QWidget") && widget->isWindow()) return new WindowAccessible(widget);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    // Installing the same factory again leaves one in place.
    QAccessible::installFactory(&Factory);
}

void MarkDecorative(QWidget* widget) {
    widget->setProperty(kDecorative, true);
    // A reading Qt made before, while the widget was being set up, gives way to the decoration's.
    if (QAccessibleInterface* earlier = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
}

bool IsDecorative(const QWidget* widget) { return widget->property(kDecorative).toBool(); }

}  // namespace sumivex
