#include "Errorbox.h"

#include "Msgbox.h"
#include "Resguard.h"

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

bool TVizuzorApp::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUncaught(std::current_exception());
    }
    return false;
}

} // namespace vz
