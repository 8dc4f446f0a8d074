#pragma once
// Without a display Qt ends the program with an abort and a page of text. These say
// so in one line instead, and end with a non-zero status.
#include <QString>

namespace vz {

// Empty when a display may be there: a platform chosen through QT_QPA_PLATFORM, or
// DISPLAY or WAYLAND_DISPLAY set (or a system other than Linux). Otherwise the line
// to print.
QString MissingDisplayText();

// While the application object is made: Qt's fatal message about its platform
// plug-in (a display that does not answer) prints one line and ends the program
// with status 1; the warnings before it are dropped. EndDisplayGuard restores the
// usual message handling.
void BeginDisplayGuard();
void EndDisplayGuard();

} // namespace vz
