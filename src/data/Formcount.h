#pragma once
// The unit count of a formation and the year span of its sub-formations.
//
// A slot value 1001..1199 is a sub-formation and counts with the number of its own
// non-empty slots as stored in the document (one level deep, whatever they hold).
// A value 1..249 is one unit. A value that names nothing (250..1000, 1200 and above)
// counts as one entry, so a damaged slot is never silently dropped from the count.
#include "Mobrecords.h"

#include <QString>
#include <array>

namespace vz {

constexpr int FormationUnitLimit = 40;

// Number of slots of stored formation f that are not 0; 0 when f is not 1..199.
int CountSlotEntries(const TMobData& doc, int f);

// AvailFrom "/" AvailUntil of stored formation f in decimal ("50/99"); empty when f
// is not 1..199.
QString FormationTimeText(const TMobData& doc, int f);

// The count of units for ten slot values.
int CountFormationUnits(const TMobData& doc, const std::array<unsigned, FormationSlotCount>& values);

// The ten slots of a stored record, as values.
std::array<unsigned, FormationSlotCount> SlotValues(const TFormationRec& rec);

} // namespace vz
