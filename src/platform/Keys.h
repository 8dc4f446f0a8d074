#pragma once
// The keyboard as the windows share it: Return and Enter press the focused push
// button in any window (Qt does that only in dialogs, and only for auto-default
// buttons), Return on a list line opens it, and the windows' shortcut keys.
#include <QKeySequence>
#include <QString>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QWidget;

namespace vz {

// From now on Return and Enter press the focused, enabled push button of whatever
// window has the focus. Installed once for the application; later calls do nothing.
void PressButtonsOnReturn();

// Return or Enter on view's selected line runs open (what a double click does).
void OnReturnKey(QAbstractItemView* view, std::function<void()> open);

// A shortcut of window (active while window or one of its controls has the focus).
// keys: a standard key; also takes fallback where the desktop binds that key otherwise.
QAction* AddShortcut(QWidget* window, QKeySequence::StandardKey keys, const QKeySequence& fallback,
                     std::function<void()> act);

// Ctrl+Z runs undo and Ctrl+Shift+Z or Ctrl+Y run redo in window. A text field of
// window that has typing of its own to undo (or redo) takes the key first, as every
// text field does; only when it has none does the key reach the window.
void AddUndoKeys(QWidget* window, std::function<void()> undo, std::function<void()> redo);
// The keys as hints show them.
QString UndoKeyText();
QString RedoKeyText();

// F1 in window presses its Help button; the key is added to the button's hint.
void AddHelpKey(QWidget* window, QAbstractButton* helpBtn);

// A hint with its key after it: "Access help (F1)".
QString HintWithKey(const QString& hint, const QString& key);

} // namespace vz
