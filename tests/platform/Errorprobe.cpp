// A small program on the real application object: an event handler throws (a
// failure, memory running out, in a button's click too), the general error box
// reports it (recorded to stdout), and the program carries on to handle the next
// event and end normally.
#include "Errorbox.h"
#include "Msgbox.h"
#include "Msgboxseam.h"

#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv)
{
    vz::TVizuzorApp app(argc, argv);
    // The box itself can fail for want of memory: the program still carries on.
    static bool noMemoryForBoxes = false;
    vz::SetBoxHook([](const vz::TBoxRecord& r) {
        if (noMemoryForBoxes)
            throw std::bad_alloc();
        std::printf("box %s | %s\n", qPrintable(r.Text), qPrintable(r.Caption));
        std::fflush(stdout);
        return true;
    });
    QTimer::singleShot(0, &app, [] { throw std::runtime_error("Handler failed"); });
    QTimer::singleShot(10, &app, [] { throw std::bad_alloc(); });
    QTimer::singleShot(15, &app, [] {
        noMemoryForBoxes = true;
        throw std::bad_alloc();
    });
    QTimer::singleShot(17, &app, [] { noMemoryForBoxes = false; });
    // A user's action that runs out of memory the first time: told, and the next
    // click on the same button works.
    QPushButton button(QStringLiteral("Act"));
    button.resize(80, 30);
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] {
        if (++clicks == 1)
            throw std::bad_alloc();
        std::printf("action done\n");
        std::fflush(stdout);
    });
    // Clicked as a queued call, so the click comes through the event loop as input
    // does. (Qt's own key and mouse delivery is not written for exceptions: unwound
    // through it, it leaves a few bytes behind.)
    const auto click = [&button] { QMetaObject::invokeMethod(&button, &QPushButton::click, Qt::QueuedConnection); };
    QTimer::singleShot(20, &app, click);
    QTimer::singleShot(30, &app, click);
    QTimer::singleShot(40, &app, [] {
        std::printf("carried on\n");
        QCoreApplication::exit(3);
    });
    return app.Run();
}
