// The program entry: the arguments first (help and version need nothing else), one
// instance per user (a second start hands its paths over and ends), the main window,
// the rest of start-up after its first paint, then the message loop until the main
// window closes.
#include "Bringtop.h"
#include "Cmdline.h"
#include "Errorbox.h"
#include "Givenpaths.h"
#include "Helpwin.h"
#include "Hints.h"
#include "Maindlg.h"
#include "Nodisplay.h"
#include "Oneinst.h"
#include "Settings.h"
#include "Stallprobe.h"
#include "Startup.h"

#include <QDir>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Prints text on standard output and says so when it could not be written (a full
// disk, a closed descriptor): 0, or 2 after the message.
int PrintOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0)
        return 0;
    std::fprintf(stderr, "vizuzor: cannot write standard output: %s\n", std::strerror(errno));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    const vz::TCmdline cmd = vz::ParseRawCmdline(args, QDir::currentPath());
    switch (cmd.Action) {
    case vz::TCmdline::Help: {
        // The help window's file, found from the program's own folder.
        QCoreApplication core(argc, argv);
        return PrintOut(vz::HelpText() + QStringLiteral("Help window text: %1\n").arg(vz::HelpFilePath()));
    }
    case vz::TCmdline::Version: return PrintOut(vz::VersionText());
    case vz::TCmdline::Error: std::fputs(qPrintable(cmd.Message), stderr); return 2;
    case vz::TCmdline::Run: break;
    }

    // A platform named with -platform needs no display of the environment's.
    if (const QString text = vz::MissingDisplayText();
        !text.isEmpty() && !cmd.QtArgs.contains(QStringLiteral("-platform"))) {
        std::fputs(qPrintable(text), stderr);
        return 1;
    }

    // A second start hands its paths to the running instance and ends at once,
    // before it even opens the display. Without a private folder for the lock and
    // the socket the program runs on its own, and says so.
    const vz::TRuntimeDir runtime = vz::FindRuntimeDir();
    const QString socketPath = vz::InstanceSocketPath(runtime);
    vz::TInstanceLock instance(vz::InstanceLockPath(runtime));
    if (!instance.Acquire()) {
        const vz::THandOverResult handed = vz::HandOverToRunning(cmd.Paths, 10000, socketPath);
        if (handed.Ok)
            return 0;
        std::fputs(qPrintable(QStringLiteral("vizuzor: %1\n").arg(handed.Why)), stderr);
        return 1;
    }
    if (const QString problem = runtime.Problem.isEmpty() ? instance.Problem() : runtime.Problem; !problem.isEmpty())
        std::fputs(
            qPrintable(
                QStringLiteral("vizuzor: %1; starting without the hand-over to a running Vizuzor\n").arg(problem)),
            stderr);

    // Qt sees its own options only: paths are not its options.
    std::vector<QByteArray> qtArgs {QByteArray(argv[0])};
    for (const QString& a : cmd.QtArgs)
        qtArgs.push_back(a.toUtf8());
    std::vector<char*> qtArgv;
    for (QByteArray& a : qtArgs)
        qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtArgs.size());
    vz::BeginDisplayGuard();
    vz::TVizuzorApp app(qtArgc, qtArgv.data());
    vz::EndDisplayGuard();

    QApplication::setApplicationName(QStringLiteral("Vizuzor"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("MS Sans Serif"), font.family()});
    QApplication::setFont(font);
    vz::InstallHintSettings(app);

    // A folder named on the command line is the working directory from the start.
    vz::SetGivenStartDir(vz::SortGivenPaths(cmd.Paths).WorkDir);
    vz::TMainForm mainForm;
    QObject::connect(&mainForm, &vz::TMainForm::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    // Start-up finishes (FinishStartup) in the first turn of the message loop after
    // the main window's first paint, before any input is handled, so the window
    // appears without waiting for it. The long-lived windows are made on first use.
    //
    // For measurements: VIZUZOR_QUIT_AFTER_PAINT=1 ends the run at the main window's
    // first paint, VIZUZOR_QUIT_WHEN_READY=1 prints "ready" and ends it in the turn
    // after the one that finishes start-up, when the program is ready for input.
    // Later starts: the window comes to the front, their paths are acted on.
    vz::TInstanceServer server;
    QObject::connect(&server, &vz::TInstanceServer::Called, &mainForm, [&mainForm] {
        if (mainForm.isMinimized())
            mainForm.showNormal();
        vz::BringToTop(&mainForm);
        if (QWidget* modal = QApplication::activeModalWidget())
            vz::BringToTop(modal);
    });
    QObject::connect(&server, &vz::TInstanceServer::PathsGiven, &mainForm, &vz::TMainForm::OpenGiven);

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
        mainForm.installEventFilter(
            new TFirstPaint(&mainForm, [&mainForm, &server, &instance, &socketPath, &cmd, quitWhenReady] {
                vz::FinishStartup();
                mainForm.OpenGiven(cmd.Paths);
                // The socket for later starts (about a millisecond) opens once the user
                // can act: two turns on, after the turn that makes the program ready. A
                // later start waits for it.
                QTimer::singleShot(0, &server, [&server, &instance, &socketPath] {
                    QTimer::singleShot(0, &server, [&server, &instance, &socketPath] {
                        if (instance.Held() && !server.Listen(socketPath))
                            std::fputs(qPrintable(QStringLiteral("vizuzor: cannot listen on %1; later starts "
                                                                 "cannot hand their paths over\n")
                                                      .arg(socketPath)),
                                       stderr);
                    });
                });
                if (quitWhenReady)
                    QTimer::singleShot(0, qApp, [] {
                        std::fputs("ready\n", stdout);
                        std::fflush(stdout);
                        QCoreApplication::quit();
                    });
            }));

    mainForm.show();
    // For measurements: VIZUZOR_STALL_PROBE=1 prints the event loop's longest stall
    // in its first three seconds and ends the run.
    if (qEnvironmentVariableIntValue("VIZUZOR_STALL_PROBE") == 1)
        vz::StartStallProbe();

    return app.Run();
}
