// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/user_action.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QObject>
#include <QPoint>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"

namespace sumivex::testing {
namespace {

using Kind = UserAction::Kind;
using Edit = UserAction::Edit;

// Covers the keys the actions send; another key falls back to its numeric code, so a description
// still tells two such keys apart.
std::string KeyName(Qt::Key key) {
    switch (key) {
        case Qt::Key_Left:
            return "Left";
        case Qt::Key_Right:
            return "Right";
        case Qt::Key_Up:
            return "Up";
        case Qt::Key_Down:
            return "Down";
        case Qt::Key_PageUp:
            return "PageUp";
        case Qt::Key_PageDown:
            return "PageDown";
        case Qt::Key_Home:
            return "Home";
        case Qt::Key_End:
            return "End";
        case Qt::Key_Tab:
            return "Tab";
        // Qt reports Tab pressed with Shift as a key of its own, so the name spells out both;
        // Perform adds the matching modifier.
        case Qt::Key_Backtab:
            return "Shift+Tab";
        default:
            return "key " + std::to_string(static_cast<int>(key));
    }
}

// The names suit a horizontal bar that runs left to right, where SubLine and SubPage lie on the
// low side. Another part shows as its number.
std::string PartName(QStyle::SubControl part) {
    switch (part) {
        case QStyle::SC_ScrollBarSubLine:
            return "the left arrow";
        case QStyle::SC_ScrollBarAddLine:
            return "the right arrow";
        case QStyle::SC_ScrollBarSubPage:
            return "the track left of the thumb";
        case QStyle::SC_ScrollBarAddPage:
            return "the track right of the thumb";
        default:
            return "part " + std::to_string(static_cast<int>(part));
    }
}

// Types `text` into `field` one key per character: ASCII through its own key, anything
// else as the text of a key the keyboard has no code for, as a keyboard layout sends it.
void Keys(QLineEdit& field, const QString& text) {
    // The index counts UTF-16 units, not characters, so one pass may consume two of them.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond U+FFFF is stored as two units and has to go out in one key event;
        // split, each half would arrive as an invalid character. For U+20BB7 the length is 2, and
        // the index moves on by 1 here and 1 more in the loop header. A high surrogate at the very
        // end goes out alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        const char16_t code = character[0].unicode();
        // The range is printable ASCII, from the space to the tilde; control characters take the
        // other branch, where they travel as text.
        if (length == 1 && code >= 0x20 && code < 0x7f)
            QTest::keyClick(&field, static_cast<char>(code));
        else
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

// Clicks into `field` and edits it as `action` says.
void TypeInto(QLineEdit& field, const UserAction& action) {
    // The click leaves the cursor wherever the centre of the field falls in the text, so each edit
    // below first selects everything or moves to an end.
    QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, field.rect().center());
    switch (action.edit) {
        case Edit::Replace:
            QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
            // Typing replaces the selection with its first character; with an empty text there is
            // no such character, and the selected content would stay without this Delete.
            if (action.text.isEmpty()) QTest::keyClick(&field, Qt::Key_Delete);
            Keys(field, action.text);
            break;
        case Edit::Append:
            QTest::keyClick(&field, Qt::Key_End);
            Keys(field, action.text);
            break;
        case Edit::Prepend:
            QTest::keyClick(&field, Qt::Key_Home);
            Keys(field, action.text);
            break;
        case Edit::Backspace:
            // Backspace works leftwards from the end: with "123" and a count of 2, "1" remains.
            // Presses beyond the length of the text find nothing to remove.
            QTest::keyClick(&field, Qt::Key_End);
            for (int k = 0; k < action.count; ++k) QTest::keyClick(&field, Qt::Key_Backspace);
            break;
        case Edit::Delete:
            QTest::keyClick(&field, Qt::Key_Home);
            for (int k = 0; k < action.count; ++k) QTest::keyClick(&field, Qt::Key_Delete);
            break;
        case Edit::Commit: {
            // The committed text takes the place of the selection. It reaches the field as an
            // input method event, with no key presses for its characters, so it exercises another
            // path than Keys does.
            QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
            QInputMethodEvent commit;
            commit.setCommitString(action.text);
            QApplication::sendEvent(&field, &commit);
            break;
        }
        case Edit::Paste: {
            QClipboard* clipboard = QGuiApplication::clipboard();
            clipboard->setText(action.text);
            QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            // The clipboard is shared by the whole application, so the text is taken out again
            // before the next action. The key events above are delivered synchronously, so the
            // paste has been handled by now.
            clipboard->clear();
            break;
        }
    }
}

}  // namespace

// Builds the description from the same fields Perform reads, so a sequence of actions can be
// followed by hand. Which fields matter depends on the kind: count is a number of key presses for
// Backspace and Delete but an item index for ClickItem.
std::string UserAction::Describe() const {
    const std::string name = control.toStdString();
    const std::string quoted = "\"" + text.toStdString() + "\"";
    switch (kind) {
        case Kind::Type:
            switch (edit) {
                case Edit::Replace:
                    return name + ": Ctrl+A, type " + quoted;
                case Edit::Append:
                    return name + ": End, type " + quoted;
                case Edit::Prepend:
                    return name + ": Home, type " + quoted;
                case Edit::Backspace:
                    return name + ": End, Backspace x" + std::to_string(count);
                case Edit::Delete:
                    return name + ": Home, Delete x" + std::to_string(count);
                case Edit::Commit:
                    return name + ": Ctrl+A, input method commits " + quoted;
                case Edit::Paste:
                    return name + ": Ctrl+A, Ctrl+V pastes " + quoted;
            }
            break;
        case Kind::Tab:
            return KeyName(key);
        case Kind::ClickItem:
            return "click item " + std::to_string(count) + " of " + name;
        case Kind::ItemArrow:
            return "click the selected item of " + name + ", then " + KeyName(key);
        case Kind::BarKey:
            return "click the thumb of " + name + ", then " + KeyName(key);
        case Kind::BarClick:
            return "click " + PartName(part) + " of " + name;
        case Kind::BarDrag:
            return "drag the thumb of " + name + " to " + std::to_string(share) + "% of its width";
        case Kind::Click:
            return "click " + name;
        case Kind::PrintDuringPrint:
            return "click " + name + " and, while its job is handed over, " + second.toStdString();
        case Kind::Repaint:
            return "repaint the pane at " + std::to_string(area.x()) + "," +
                   std::to_string(area.y()) + " size " + std::to_string(area.width()) + "x" +
                   std::to_string(area.height());
        case Kind::StopQueue:
            return "stop the print queue";
        case Kind::RejectJobs:
            return "make the print queue refuse jobs";
        case Kind::DeleteQueue:
            return "delete the print queue";
        case Kind::NewQueue:
            return "a fresh print service with its queue takes over";
    }
    return "?";
}

// Carries out one action through simulated input. For the kinds that look up a control, the action
// must name a child of `window` that has the type the kind works with.
void Perform(QWidget& window, const UserAction& action) {
    switch (action.kind) {
        case Kind::Type:
            TypeInto(*window.findChild<QLineEdit*>(action.control), action);
            break;
        case Kind::Tab: {
            // Tab goes to whichever widget has the focus, as from a real keyboard, so its effect
            // depends on the actions before it; without a focused widget the window itself
            // receives it.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr ? focus : &window, action.key,
                            action.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        }
        case Kind::ClickItem: {
            const RadioGroup& group = *window.findChild<RadioGroup*>(action.control);
            // The count serves as a zero-based index here and must lie within the group's items.
            QRadioButton* item = group.Items()[static_cast<size_t>(action.count)];
            QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, item->rect().center());
            break;
        }
        case Kind::ItemArrow: {
            const RadioGroup& group = *window.findChild<RadioGroup*>(action.control);
            // A negative index, when no item is selected, becomes 0, so the first item is clicked
            // and the arrow starts from there.
            const int index = std::max(group.ItemIndex(), 0);
            QRadioButton* item = group.Items()[static_cast<size_t>(index)];
            QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, item->rect().center());
            QTest::keyClick(item, action.key);
            break;
        }
        case Kind::BarKey: {
            ScrollBar& bar = *window.findChild<ScrollBar*>(action.control);
            const QPoint grip = bar.PartRect(QStyle::SC_ScrollBarSlider).center();
            QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, grip);
            QTest::keyClick(&bar, action.key);
            break;
        }
        case Kind::BarClick: {
            ScrollBar& bar = *window.findChild<ScrollBar*>(action.control);
            const QRect rect = bar.PartRect(action.part);
            // At an end of the bar the track on that side has no room left.
            if (!rect.isEmpty())
                QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, rect.center());
            break;
        }
        case Kind::BarDrag: {
            ScrollBar& bar = *window.findChild<ScrollBar*>(action.control);
            QPoint at = bar.PartRect(QStyle::SC_ScrollBarSlider).center();
            // The share is a percentage of the whole bar, not of the track: a bar 200 pixels wide
            // and a share of 25 give x = 50. The height stays that of the thumb's centre.
            const QPoint to(bar.width() * action.share / 100, at.y());
            QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, at);
            const int steps = 6;
            const QPoint from = at;
            for (int k = 1; k <= steps; ++k) {
                // Each point is computed from the start, so rounding doesn't add up and the sixth
                // move lands exactly on the target: from x = 20 to x = 80 the moves go to 30, 40,
                // 50, 60, 70 and 80.
                at = from + (to - from) * k / steps;
                QTest::mouseMove(&bar, at);
            }
            QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, to);
            break;
        }
        case Kind::Click: {
            QWidget* button = window.findChild<QWidget*>(action.control);
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            break;
        }
        case Kind::PrintDuringPrint: {
            // The timer is bound to this object, so a second click that has not fired by the end
            // of the case is dropped instead of reaching a later action.
            QObject context;
            QWidget* second = window.findChild<QWidget*>(action.second);
            // A zero timer fires once events are next processed. It is set before the first click
            // so that an event loop running inside that click's handler delivers the second click
            // in the middle of it.
            QTimer::singleShot(0, &context, [second] {
                QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, second->rect().center());
            });
            QWidget* button = window.findChild<QWidget*>(action.control);
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            // If the first click ran no event loop of its own, the pending second click is
            // delivered here, after it.
            QApplication::processEvents();
            break;
        }
        case Kind::Repaint:
            // This only schedules the repaint of the area; the painting happens when events are
            // next processed.
            window.findChild<QWidget*>(action.control)->update(action.area);
            break;
        // These kinds concern the print service and not a control of the window, so nothing is
        // done for them here.
        case Kind::StopQueue:
        case Kind::RejectJobs:
        case Kind::DeleteQueue:
        case Kind::NewQueue:
            break;
    }
}

}  // namespace sumivex::testing
