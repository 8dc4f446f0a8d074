#pragma once
// The numeric fields of each record kind, in record field order, as one table per
// kind that the JSON text form and the diff both walk. The name, common to all
// three kinds, comes first and is handled apart.
#include "Mobrecords.h"

#include <span>

namespace vz::mobtool {

template<typename Rec>
struct TFieldDef {
    const char* Name; // the record field's name ("Cost", "SteelArmour")
    int Count; // 1 for a single value, else the number of array elements
    unsigned Max; // 255 or 65535
    // Element k is 1-based; k is 1 for a single value.
    unsigned (*Get)(const Rec& r, int k);
    void (*Set)(Rec& r, int k, unsigned v);
};

std::span<const TFieldDef<TUnitRec>> UnitFields();
std::span<const TFieldDef<TWeaponRec>> WeaponFields();
std::span<const TFieldDef<TFormationRec>> FormationFields();

} // namespace vz::mobtool
