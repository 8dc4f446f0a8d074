#pragma once
// Which lines of the mob window's lists a find text leaves shown (widget-free).
#include "Mobname.h"
#include "Mobrecords.h"

#include <QString>
#include <bitset>
#include <optional>

namespace vz {

// True when record `number` named `name` is shown under the find text `filter`.
// An empty text shows every line. A text of digits only matches the records whose
// number begins with it, in plain decimal ("12": 12 and 120 to 129) or as the list
// shows it with three digits ("01": 010 to 019). Any other text matches the names
// that hold it, without regard to case; names are compared as the Latin-1
// characters they show.
bool FilterMatches(const QString& filter, int number, const TMobName& name);

// The years the year filter takes.
constexpr int FirstFilterYear = 1950;
constexpr int LastFilterYear = 2155; // 255 + 1900, the latest year a record can name

// The year the year field's text names: nothing for an empty text; a text that is
// not a year from 1950 to 2155 is not accepted (Accepted false).
struct TYearText {
    std::optional<int> Year;
    bool Accepted = true;
};
TYearText ReadYearText(const QString& text);

// Which lines a year leaves shown: the units and formations available in it, and the
// weapons carried by a unit available in it; every line when no year is set. Empty
// records are hidden while a year is set.
class TYearFilter {
public:
    TYearFilter() = default;
    TYearFilter(const TMobData& doc, int year);
    bool Active() const { return active_; }
    // page: 0 units, 1 weapons, 2 formations.
    bool Shows(int page, int number) const;

private:
    bool active_ = false;
    std::bitset<MaxUnits + 1> units_;
    std::bitset<MaxWeapons + 1> weapons_;
    std::bitset<MaxFormations + 1> formations_;
};

} // namespace vz
