#pragma once
// When records are available: a record's years (AvailFrom..AvailUntil + 1900,
// inclusive), the years in which a formation's members are not available while
// the formation is, and the records available in a given year.
//
// A formation's members are the units of its slots and its sub-formations (slot
// values 1001..1199) with their own members, to any depth. Each formation is walked
// once per formation asked about: one reached again on the current path (a formation
// holding itself or one above it) is reported as a cycle and not entered, and one
// reached again by another path adds nothing new. Below a sub-formation only the
// years in which it is available itself count: the rest are its own gap. Empty slots, slots naming nothing
// and slots naming an empty record are not members (the check reports them apart).
//
// Years are taken as stored: reversed years (From after Until) make a record
// available in no year, and years outside 1950..1999 count as the years they are;
// both are reported, so nothing shows them as if they were right.
#include "Mobrecords.h"

#include <QString>
#include <vector>

namespace vz {

constexpr int YearBase = 1900;
constexpr int FirstGameYear = 1950;
constexpr int LastGameYear = 1999;

// A span of full years, both ends included.
struct TYearRange {
    int First = 0;
    int Last = 0;
    friend bool operator==(const TYearRange&, const TYearRange&) = default;
};

// "1970" for one year, "1970 to 1979" for more.
QString YearRangeText(const TYearRange& r);
// The ranges joined by ", ".
QString YearRangesText(const std::vector<TYearRange>& ranges);

// The years of one record as stored.
struct TYears {
    int From = 0; // AvailFrom + 1900
    int Until = 0; // AvailUntil + 1900
    bool Reversed() const { return From > Until; }
    bool OutOfRange() const
    {
        return From < FirstGameYear || From > LastGameYear || Until < FirstGameYear || Until > LastGameYear;
    }
    bool Sound() const { return !Reversed() && !OutOfRange(); }
    bool Contains(int year) const { return year >= From && year <= Until; }
    // Why the years are not sound ("years 1940 to 1960 outside 1950 to 1999", "years
    // reversed (1990 before 1970)"); empty when they are.
    QString Problem() const;
    friend bool operator==(const TYears&, const TYears&) = default;
};

TYears UnitYears(const TUnitRec& u);
TYears FormationYears(const TFormationRec& f);

// The latest year any named unit or formation names (From or Until), at least
// LastGameYear: where a year axis over the mob ends.
int LatestYear(const TMobData& doc);

// One step of the way from a formation down to a member: the slot (1..10) of the
// formation above, and what that slot holds.
struct TSlotStep {
    int Slot = 0;
    TSlotKind Kind = TSlotKind::Empty; // Unit or Formation
    int Number = 0; // the unit's or formation's number
    friend bool operator==(const TSlotStep&, const TSlotStep&) = default;
};

// A member of a formation that is not available in some of the formation's years.
// Path leads from the formation's own slot to the member (its last step).
struct TMemberGap {
    std::vector<TSlotStep> Path;
    TYears Years; // the member's own years
    std::vector<TYearRange> Missing; // the formation's years in which it is not available
};

// A sub-formation that holds, at the end of Path, a formation already on the way
// down to it (Path's last step is that formation, reached again).
struct TFormationCycle {
    std::vector<TSlotStep> Path;
};

struct TFormationAvail {
    TYears Years; // the formation's own
    // In slot order, depth first: every gap of the formation's own slots, and up to
    // 100 gaps further down and cycles; Unlisted counts those left out (they still
    // count in Missing).
    std::vector<TMemberGap> Gaps;
    std::vector<TFormationCycle> Cycles;
    int Unlisted = 0;
    // The formation's years in which some member is not available, merged and sorted.
    std::vector<TYearRange> Missing;
};

// The members of formation f (1..199) missing in its years. A formation whose years
// are reversed is available in no year and has no gaps (its cycles are still found).
TFormationAvail FormationAvailability(const TMobData& doc, int f);

// "unit 045 - BMP-2" or "formation 017 - Tank Coy": what a step names, as the
// lists show it.
QString SlotStepText(const TMobData& doc, const TSlotStep& step);

// The named records available in year, in record order. Weapons have no years of
// their own: a weapon is available when a unit available in that year carries it.
struct TAvailableRecords {
    std::vector<int> Units;
    std::vector<int> Weapons;
    std::vector<int> Formations;
};
TAvailableRecords AvailableIn(const TMobData& doc, int year);

} // namespace vz
