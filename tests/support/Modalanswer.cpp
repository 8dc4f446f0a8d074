/*
 * Lets a test answer a dialog from inside the event loop that exec() starts. AnswerNextModal
 * queues a timer before the dialog opens, and Poll sets itself again until a visible modal widget
 * turns up or its time is spent. Caller and timers share the ModalAnswer, so it stays valid
 * whichever finishes first.
 */
#include "Modalanswer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace vztest {

namespace {
void Poll(std::shared_ptr<ModalAnswer> answer, std::function<void(QWidget*)> act, int remainingMs)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible()) {
        // The details are copied before act runs, because act closes the widget and may destroy
        // it.
        answer->Seen = true;
        answer->WindowTitle = modal->windowTitle();
        answer->ClassName = QString::fromLatin1(modal->metaObject()->className());
        answer->ObjectName = modal->objectName();
        act(modal);
        return;
    }
    if (remainingMs <= 0)
        return;
    // Each round takes 10 off the allowance, so 3000 means about 300 looks.
    QTimer::singleShot(10, qApp, [answer, act, remainingMs] { Poll(answer, act, remainingMs - 10); });
}
} // namespace

std::shared_ptr<ModalAnswer> AnswerNextModal(std::function<void(QWidget*)> act, int fallbackMs)
{
    auto answer = std::make_shared<ModalAnswer>();
    QTimer::singleShot(0, qApp, [answer, act, fallbackMs] { Poll(answer, act, fallbackMs); });
    return answer;
}

std::shared_ptr<ModalAnswer> AnswerNextModal(int result, int fallbackMs)
{
    return AnswerNextModal(
        [result](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->done(result);
            else
                w->close();
        },
        fallbackMs);
}

bool WaitFor(const std::function<bool()>& pred, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, so a condition met during the last round still counts.
    return pred();
}

} // namespace vztest
