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

// Type-ahead in the list: the mob number that the typed text names. Digits name
// the lowest number that begins with them, plain or with two digits ("5" and "05"
// name 5, "1" names 1). Other text names a nation whose name begins with it,
// without regard to case: the search starts at `current` (kept while it still
// matches) and wraps, and a key typed again and again steps on to the next nation
// it begins. -1 when none.
int TypeAheadMob(const QString& typed, int current);

} // namespace vz
