#pragma once
// Field-level differences between two mobs, one line per differing field:
//   unit 12 Cost: 120 -> 135
//   formation 3 Slots[4]: 0 -> 1017
//   weapon 7 Name: "AT gun" -> "AT gun M1"
//   outside bytes 7000..7003 differ
// Names are shown as quoted text in the escaping of the JSON text form.
#include "Mobrecords.h"

#include <QStringList>

namespace vz::mobtool {

enum TDiffKinds : unsigned {
    DiffUnits = 1,
    DiffWeapons = 2,
    DiffFormations = 4,
    DiffOutside = 8,
    DiffAll = 15,
};

// The differences from a to b in the kinds asked for: units, weapons, formations
// in record and field order, then the outside bytes, one line per differing run.
QStringList DiffMobs(const TMobData& a, const TMobData& b, unsigned kinds = DiffAll);

} // namespace vz::mobtool
