#include "Keys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace vz {

namespace {

bool IsReturn(const QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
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
            if (b && b->hasFocus() && b->isEnabled() && b->isVisible()) {
                b->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }
};

class TReturnOpens : public QObject {
public:
    TReturnOpens(QAbstractItemView* view, std::function<void()> open)
        : QObject(view), view_(view), open_(std::move(open))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == view_ && IsReturn(e)) {
            const QModelIndex current = view_->currentIndex();
            if (current.isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(current))
                open_();
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QAbstractItemView* view_;
    std::function<void()> open_;
};

} // namespace

void PressButtonsOnReturn()
{
    static TReturnPresses* filter = nullptr;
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
    if (!fallback.isEmpty() && !seqs.contains(fallback))
        seqs.append(fallback);
    a->setShortcuts(seqs);
    a->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(a, &QAction::triggered, window, std::move(act));
    window->addAction(a);
    return a;
}

void AddHelpKey(QWidget* window, QAbstractButton* helpBtn)
{
    AddShortcut(window, QKeySequence::HelpContents, QKeySequence(Qt::Key_F1), [helpBtn] {
        if (helpBtn->isEnabled())
            helpBtn->click();
    });
    const QString key = QStringLiteral("F1");
    helpBtn->setToolTip(
        HintWithKey(helpBtn->toolTip().isEmpty() ? QStringLiteral("Opens help") : helpBtn->toolTip(), key));
}

QString HintWithKey(const QString& hint, const QString& key)
{
    return hint + QStringLiteral(" (") + key + QLatin1Char(')');
}

} // namespace vz
