#pragma once
// The mob written by the crash helper for a seed: every seed gives other bytes, so a
// file can be told to be one whole save or another.
#include "Mobcodec.h"

#include <string>

namespace vztest {

inline vz::TMobData CrashContent(int seed)
{
    vz::TMobData doc;
    for (int i = 1; i <= vz::MaxUnits; ++i) {
        doc.Units[i].Name = "s" + std::to_string(seed) + "u" + std::to_string(i);
        doc.Units[i].Cost = uint8_t(seed + i);
    }
    for (int i = 1; i <= vz::MaxWeapons; ++i)
        doc.Weapons[i].Name = "s" + std::to_string(seed) + "w" + std::to_string(i);
    for (int i = 1; i <= vz::MaxFormations; ++i)
        doc.Formations[i].Slots[1] = uint16_t(seed % 1000 + i);
    return doc;
}

} // namespace vztest
