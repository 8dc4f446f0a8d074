#pragma once
// Where a record is used in one mob: the units that carry a weapon, the formations
// whose slots hold a unit, and the formations whose slots hold another formation
// as a platoon. Computed from the stored records, nameless ones included, so a
// record is never changed without seeing what refers to it.
#include "Mobrecords.h"

#include <vector>

namespace vz {

// One record that refers to the record asked about, and which of its slots do
// (weapon slots 1..4 of a unit, formation slots 1..10), in increasing order.
struct TRecordUse {
    int Record = 0;
    std::vector<int> Slots;
    friend bool operator==(const TRecordUse&, const TRecordUse&) = default;
};

// The units whose weapon slots hold weapon w (1..249), by unit number.
std::vector<TRecordUse> UnitsUsingWeapon(const TMobData& doc, int w);

// The formations whose slots hold unit u (1..249), by formation number.
std::vector<TRecordUse> FormationsUsingUnit(const TMobData& doc, int u);

// The formations whose slots hold formation f (1..199) as a platoon (slot value
// 1000 + f), by formation number; a formation that holds itself is listed too.
std::vector<TRecordUse> FormationsUsingFormation(const TMobData& doc, int f);

} // namespace vz
