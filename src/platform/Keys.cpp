/*
 * Gives windows their keyboard habits through event filters and window-wide actions. Return is
 * caught by one filter for push buttons and by another for each item view that asks for it, both
 * relying on IsReturn. AddShortcut is the base for the undo, redo and help keys. Undo needs one
 * more filter, which looks for the property AddUndoKeys sets on a window and leaves other windows
 * alone.
 */
#include "Keys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace vz {

namespace {

bool IsReturn(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    // Enter on the number pad arrives with the keypad modifier, which must not count as a held
    // key.
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    // Repeats are left out, so holding the key down presses a button or opens an item once.
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier && !k->isAutoRepeat();
}

// Application-wide: a key press goes to the focus widget first, so a push button
// that has the focus is clicked here whatever kind of window it sits in.
class TReturnPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (IsReturn(e)) {
            auto* b = qobject_cast<QPushButton*>(watched);
            // The filter sees key events for every object in the application; the press counts
            // just for the button that has the focus and can be used.
            if (b && b->hasFocus() && b->isEnabled() && b->isVisible()) {
                b->click();
                // Consumed, so that the window does not act on the same press again, for example
                // through a default button.
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }
};

class TReturnOpens : public QObject {
public:
    // The view is also the parent, so the filter goes when the view does and view_ needs no check.
    TReturnOpens(QAbstractItemView* view, std::function<void()> open)
        : QObject(view), view_(view), open_(std::move(open))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == view_ && IsReturn(e)) {
            const QModelIndex current = view_->currentIndex();
            // The current item can be unselected, for instance after the selection was cleared;
            // then nothing opens.
            if (current.isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(current))
                open_();
            // Return is consumed even when nothing was opened, so it does not travel on to the
            // window.
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QAbstractItemView* view_;
    std::function<void()> open_;
};

constexpr char UndoKeysProperty[] = "vzUndoKeys";

// The key with its modifiers, less the keypad flag, for comparison with a fixed combination.
QKeyCombination Combination(const QKeyEvent* k)
{
    return QKeyCombination(k->modifiers() & ~Qt::KeypadModifier, Qt::Key(k->key()));
}

bool IsUndoKey(const QKeyEvent* k)
{
    // Ctrl+Z counts even where the platform's own undo binding is another key, in step with the
    // fallback given in AddUndoKeys. IsRedoKey does likewise for its two combinations.
    return k->matches(QKeySequence::Undo) || Combination(k) == QKeyCombination(Qt::CTRL | Qt::Key_Z);
}

bool IsRedoKey(const QKeyEvent* k)
{
    const QKeyCombination c = Combination(k);
    return k->matches(QKeySequence::Redo) || c == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) ||
        c == QKeyCombination(Qt::CTRL | Qt::Key_Y);
}

// An editable QLineEdit claims the undo and redo keys for itself (as a shortcut
// override) even when it has nothing to undo, so a window's undo would never run
// while a field has the focus. In windows with undo keys the claim is withdrawn
// while the field's own history has nothing to give.
class TUndoYields : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || !edit->window()->property(UndoKeysProperty).toBool())
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        // In a field just filled by the program Ctrl+Z finds no history and goes to the window's
        // undo; once the user has typed, the field takes the key and undoes its own text first.
        if ((IsUndoKey(k) && !edit->isUndoAvailable()) || (IsRedoKey(k) && !edit->isRedoAvailable())) {
            // Ignoring the event says that nobody claims the key, so Qt goes on to the shortcuts;
            // returning true keeps the field from seeing the event and accepting it again.
            e->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

void PressButtonsOnReturn()
{
    static TReturnPresses* filter = nullptr;
    // One filter serves the whole application; a second would click a button twice for one press
    // only if the first let it through, so further calls simply return.
    if (filter || !qApp)
        return;
    filter = new TReturnPresses(qApp);
    qApp->installEventFilter(filter);
}

void OnReturnKey(QAbstractItemView* view, std::function<void()> open)
{
    view->installEventFilter(new TReturnOpens(view, std::move(open)));
}

QAction* AddShortcut(QWidget* window, QKeySequence::StandardKey keys, const QKeySequence& fallback,
                     std::function<void()> act)
{
    auto* a = new QAction(window);
    QList<QKeySequence> seqs = QKeySequence::keyBindings(keys);
    // The fallback is added when the platform does not list it already, so that no sequence
    // appears twice in the action.
    if (!fallback.isEmpty() && !seqs.contains(fallback))
        seqs.append(fallback);
    a->setShortcuts(seqs);
    a->setShortcutContext(Qt::WindowShortcut);
    // With window as the context object the connection ends when the window is destroyed, and act
    // is not called after that.
    QObject::connect(a, &QAction::triggered, window, std::move(act));
    // An action's shortcut works only once the action has been added to a widget.
    window->addAction(a);
    return a;
}

void AddUndoKeys(QWidget* window, std::function<void()> undo, std::function<void()> redo)
{
    static TUndoYields* filter = nullptr;
    if (!filter && qApp) {
        filter = new TUndoYields(qApp);
        qApp->installEventFilter(filter);
    }
    // Switches TUndoYields on for the fields of this window.
    window->setProperty(UndoKeysProperty, true);
    AddShortcut(window, QKeySequence::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z), std::move(undo));
    QAction* r =
        AddShortcut(window, QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), std::move(redo));
    // AddShortcut takes a single fallback, so Ctrl+Y is added to the redo action afterwards,
    // unless the platform's bindings already hold it.
    QList<QKeySequence> keys = r->shortcuts();
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        r->setShortcuts(keys << QKeySequence(Qt::CTRL | Qt::Key_Y));
}

QString UndoKeyText() { return QStringLiteral("Ctrl+Z"); }
QString RedoKeyText() { return QStringLiteral("Ctrl+Shift+Z or Ctrl+Y"); }

void AddHelpKey(QWidget* window, QAbstractButton* helpBtn)
{
    // The action keeps the bare pointer, so helpBtn must live as long as the window can receive
    // the key. While the button is disabled F1 does nothing.
    AddShortcut(window, QKeySequence::HelpContents, QKeySequence(Qt::Key_F1), [helpBtn] {
        if (helpBtn->isEnabled())
            helpBtn->click();
    });
    const QString key = QStringLiteral("F1");
    // The key is appended to the tip already there, so the button's own tip has to be set before
    // this call; "Opens help" becomes "Opens help (F1)".
    helpBtn->setToolTip(
        HintWithKey(helpBtn->toolTip().isEmpty() ? QStringLiteral("Opens help") : helpBtn->toolTip(), key));
}

QString HintWithKey(const QString& hint, const QString& key)
{
    return hint + QStringLiteral(" (") + key + QLatin1Char(')');
}

} // namespace vz
