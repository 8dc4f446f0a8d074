#pragma once
// Which lines of the mob window's lists a find text leaves shown (widget-free).
#include "Mobname.h"

#include <QString>

namespace vz {

// True when record `number` named `name` is shown under the find text `filter`.
// An empty text shows every line. A text of digits only matches the records whose
// number begins with it, in plain decimal ("12": 12 and 120 to 129) or as the list
// shows it with three digits ("01": 010 to 019). Any other text matches the names
// that hold it, without regard to case; names are compared as the Latin-1
// characters they show.
bool FilterMatches(const QString& filter, int number, const TMobName& name);

} // namespace vz
