#pragma once
// The list lines of the mob window and of the save-as dialog, and the program-wide
// flag that asks the main window to list its directory again (widget-free).
#include "Mobname.h"

#include <QString>

namespace vz {

// "007 - " followed by the record's name (also when it is empty).
QString RecordLine(int number, const TMobName& name);

// "MOB07 - United Kingdom" when a file of that number exists, else the same in
// angle brackets: "<MOB07 - United Kingdom>".
QString TargetLine(int number, bool exists);

// Set after a save-as wrote a file; the main window lists its directory again at
// its next activation. False at start.
bool MobListStale();
void SetMobListStale(bool stale);

} // namespace vz
