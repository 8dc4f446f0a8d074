// The program entry: one instance per user, the main window, the rest of start-up
// after its first paint, then the message loop until the main window closes.
#include "Codecui.h"
#include "Errorbox.h"
#include "Hints.h"
#include "Maindlg.h"
#include "Oneinst.h"
#include "Startup.h"

#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

int main(int argc, char** argv)
{
    // A second start ends at once, silently, before it even opens the display.
    vz::TInstanceLock instance;
    if (!instance.Acquire())
        return 0;

    vz::TVizuzorApp app(argc, argv);

    QApplication::setApplicationName(QStringLiteral("Vizuzor"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("MS Sans Serif"), font.family()});
    QApplication::setFont(font);
    vz::InstallHintSettings(app);

    vz::TMainForm mainForm;
    QObject::connect(&mainForm, &vz::TMainForm::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    // Start-up finishes (FinishStartup) in the first turn of the message loop after
    // the main window's first paint, before any input is handled, so the window
    // appears without waiting for it. The long-lived windows are made on first use.
    //
    // For measurements: VIZUZOR_QUIT_AFTER_PAINT=1 ends the run at the main window's
    // first paint, VIZUZOR_QUIT_WHEN_READY=1 prints "ready" and ends it in the turn
    // after the one that finishes start-up, when the program is ready for input.
    const bool quitAfterPaint = qEnvironmentVariableIntValue("VIZUZOR_QUIT_AFTER_PAINT") == 1;
    const bool quitWhenReady = qEnvironmentVariableIntValue("VIZUZOR_QUIT_WHEN_READY") == 1;
    struct TFirstPaint : QObject {
        std::function<void()> Then;
        TFirstPaint(QObject* parent, std::function<void()> then) : QObject(parent), Then(std::move(then)) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && Then) {
                QTimer::singleShot(0, qApp, std::exchange(Then, nullptr));
                deleteLater();
            }
            return false;
        }
    };
    struct TQuitAtPaint : QObject {
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // The loop ends when this paint is done, before anything queued after it.
            if (e->type() == QEvent::Paint)
                QCoreApplication::quit();
            return false;
        }
    };
    if (quitAfterPaint)
        mainForm.installEventFilter(new TQuitAtPaint(&mainForm));
    else
        mainForm.installEventFilter(new TFirstPaint(&mainForm, [quitWhenReady] {
            vz::FinishStartup();
            if (quitWhenReady)
                QTimer::singleShot(0, qApp, [] {
                    std::fputs("ready\n", stdout);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
        }));

    mainForm.show();

    const int rc = app.exec();
    vz::SetCodecUi(nullptr);
    return rc;
}
