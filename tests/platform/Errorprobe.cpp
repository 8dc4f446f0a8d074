// A small program on the real application object: an event handler throws, the
// general error box reports it (recorded to stdout), and the program carries on
// to handle the next event and end normally.
#include "Errorbox.h"
#include "Msgbox.h"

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
    QTimer::singleShot(20, &app, [] {
        std::printf("carried on\n");
        QCoreApplication::exit(3);
    });
    return app.Run();
}
