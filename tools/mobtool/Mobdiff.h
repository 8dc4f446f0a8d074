#pragma once
// Field-level differences between two mobs, one line per differing field:
//   unit 12 Cost: 120 -> 135
//   formation 3 Slots[4]: 0 -> 1017
//   weapon 7 Name: "AT gun" -> "AT gun M1"
//   outside bytes 7000..7003 differ
// Names are shown as quoted text in the escaping of the JSON text form.
#include "Mobrecords.h"

#include <QStringList>
#include <vector>

namespace vz::mobtool {

enum TDiffKinds : unsigned {
    DiffUnits = 1,
    DiffWeapons = 2,
    DiffFormations = 4,
    DiffOutside = 8,
    DiffAll = 15,
};

// One differing field element, or one run of differing outside bytes.
struct TDifference {
    const char* Kind; // "units", "weapons", "formations" or "outside"
    int Number = 0; // the record's number (not for outside bytes)
    const char* Field = nullptr; // the field's name (not for outside bytes)
    int Element = 0; // 1.. for an element of an array field, 0 for a single value
    unsigned From = 0, To = 0; // the values (not for names)
    TMobName FromName, ToName; // for the Name field
    int First = 0, Last = 0; // for outside bytes: the run's first and last offset
    QString Message; // the line, as DiffMobs gives it
};

// The differences from a to b in the kinds asked for: units, weapons, formations
// in record and field order, then the outside bytes, one line per differing run.
std::vector<TDifference> DiffMobItems(const TMobData& a, const TMobData& b, unsigned kinds = DiffAll);

// The Message lines of DiffMobItems.
QStringList DiffMobs(const TMobData& a, const TMobData& b, unsigned kinds = DiffAll);

} // namespace vz::mobtool
