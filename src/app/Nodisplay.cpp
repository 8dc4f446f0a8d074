/*
 * Replaces Qt's abort over a missing display with a short message. MissingDisplayText looks at the
 * environment before the application object exists; the guard handles a display that is named but
 * cannot be opened, by swapping the message handler while that object is made.
 */
#include "Nodisplay.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace vz {

namespace {

QtMessageHandler previous = nullptr;

void GuardHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        const QString display = qEnvironmentVariable("DISPLAY");
        const QString where = display.isEmpty() ? qEnvironmentVariable("WAYLAND_DISPLAY") : display;
        std::fprintf(stderr, "vizuzor: cannot open the display %s\n", qPrintable(where));
        std::fflush(stderr);
        // Returning from a fatal message would let Qt abort. _Exit runs no exit handlers, hence
        // the flush before it.
        std::_Exit(1);
    }
    // The platform plug-in's complaints come before the fatal message; anything
    // else is passed on.
    if (context.category && QByteArray(context.category).startsWith("qt.qpa"))
        return;
    if (previous)
        previous(type, context, message);
}

} // namespace

QString MissingDisplayText()
{
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return QStringLiteral("vizuzor: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set)\n");
#else
    return {};
#endif
}

// Keeps the earlier handler for GuardHandler to pass messages to and for EndDisplayGuard to put
// back, so the two calls must come in pairs, unnested.
void BeginDisplayGuard() { previous = qInstallMessageHandler(GuardHandler); }

void EndDisplayGuard() { qInstallMessageHandler(previous); }

} // namespace vz
