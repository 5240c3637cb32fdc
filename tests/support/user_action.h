// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <QStyle>
#include <string>

class QWidget;

namespace sumivex::testing {

// One thing a user (or the print service under a test) does to a window, as data, so that a
// sequence can be run again on a fresh window and shortened.
struct UserAction {
    // What the user does.
    enum class Kind {
        Type,              // edits a field with the keyboard or an input method
        Tab,               // Tab or Shift+Tab wherever the focus is
        ClickItem,         // clicks an item of a radio group
        ItemArrow,         // clicks the selected item of a group, then an arrow key
        BarKey,            // clicks a bar's thumb, then a key
        BarClick,          // clicks an arrow button or the track of a bar
        BarDrag,           // drags a bar's thumb
        Click,             // clicks a push or bitmap button
        PrintDuringPrint,  // clicks a print button and another while its job is handed over
        Repaint,           // the window system repaints part of the pane
        StopQueue,         // the print queue is stopped: it holds jobs
        RejectJobs,        // the print queue refuses jobs
        DeleteQueue,       // the print queue is removed
        NewQueue,          // a fresh print service with its queue takes over
    };

    // How a field is edited.
    enum class Edit {
        Replace,    // Ctrl+A, then the text key by key (Delete when the text is empty)
        Append,     // End, then the text key by key
        Prepend,    // Home, then the text key by key
        Backspace,  // End, then Backspace `count` times
        Delete,     // Home, then Delete `count` times
        Commit,     // Ctrl+A, then the text committed at once by an input method
        Paste,      // Ctrl+A, then Ctrl+V with the text on the clipboard
    };

    Kind kind = Kind::Repaint;
    QString control;  // the object name of the control acted on
    Edit edit = Edit::Replace;
    QString text;               // Type: what is typed or committed
    int count = 0;              // Type: key presses; ClickItem: the item
    Qt::Key key = Qt::Key_Tab;  // ItemArrow, BarKey; Tab: Qt::Key_Backtab for Shift+Tab
    QStyle::SubControl part = QStyle::SC_None;  // BarClick
    int share = 0;                              // BarDrag: the target in percent of the bar's width
    QString second;  // PrintDuringPrint: the button pressed during the print
    QRect area;      // Repaint: the part of the control

    std::string Describe() const;
};

// Does what `action` says to the controls of `window`, found by their object names, through
// the mouse and the keyboard where the user would. The print queue's kinds (StopQueue,
// RejectJobs, DeleteQueue, NewQueue) are the test's own: this does nothing for them.
void Perform(QWidget& window, const UserAction& action);

}  // namespace sumivex::testing
