#include "Errorbox.h"

#include "Msgbox.h"
#include "Resguard.h"

#include <cstdio>
#include <new>

namespace vz {

void ReportUncaught(std::exception_ptr error)
{
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const TResourceError&) {
        ShowMessageBox(QStringLiteral("Close some windows"), QStringLiteral("Insufficient resources!"));
    } catch (const std::bad_alloc&) {
        ShowMessageBox(QStringLiteral("Close some windows"), QStringLiteral("Insufficient Memory!"));
    } catch (const std::exception& e) {
        QString text = QString::fromLocal8Bit(e.what());
        if (text.isEmpty())
            text = QStringLiteral("Unknown error");
        ShowMessageBox(text, QStringLiteral("Vizuzor"));
    } catch (...) {
        ShowMessageBox(QStringLiteral("Unknown error"), QStringLiteral("Vizuzor"));
    }
}

void ReportUncaughtOrSay(std::exception_ptr error) noexcept
{
    try {
        ReportUncaught(error);
    } catch (...) {
        // Not even the box could be made (memory ran out again): the line on standard
        // error is all that can be said, and the program carries on.
        std::fputs("vizuzor: Insufficient Memory! Close some windows\n", stderr);
    }
}

bool TVizuzorApp::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUncaughtOrSay(std::current_exception());
    }
    return false;
}

int TVizuzorApp::Run()
{
    for (;;) {
        try {
            return exec();
        } catch (...) {
            // Thrown in the message loop outside any one handler (while Qt makes an
            // event, say): reported as a handler's would be, and the loop goes on.
            ReportUncaughtOrSay(std::current_exception());
        }
    }
}

} // namespace vz
