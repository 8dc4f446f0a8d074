#pragma once
// The 51 lines of the main window's mob list (widget-free, shared with tools).
#include "Mobscan.h"

#include <QString>
#include <QStringList>

namespace vz {

// Which mob files dir holds (any letter case), by full path.
TMobPresence ScanMobDirectory(const QString& dir);

// "MOB05 - Japan" when found, " ? MOB05 - Japan" when not.
QString MobListLine(int number, bool found);

// The 51 lines, or none when not a single file was found.
QStringList MobListLines(const TMobPresence& found);

// The first number found, -1 when none.
int FirstFoundMob(const TMobPresence& found);

} // namespace vz
