/*
 * Scans the units or the formations of a mob for slots that hold one value and lists the matches
 * by record. The three public functions differ only in the range they accept, the value they seek
 * and the slots they hand to Users, which does the scan.
 */
#include "Mobuses.h"

namespace vz {

namespace {

// Every record of `records` with the slots whose value is `value`.
template<typename Records, typename SlotsOf>
std::vector<TRecordUse> Users(const Records& records, unsigned value, SlotsOf slotsOf)
{
    std::vector<TRecordUse> out;
    int n = 0;
    for (const auto& rec : records) {
        // Record numbers start at 1, so the count goes up before it is used.
        ++n;
        const auto& held = slotsOf(rec);
        TRecordUse use {n, {}};
        for (int s = 1; s <= held.Count(); ++s)
            if (held[s] == value)
                use.Slots.push_back(s);
        if (!use.Slots.empty())
            out.push_back(std::move(use));
    }
    return out;
}

} // namespace

std::vector<TRecordUse> UnitsUsingWeapon(const TMobData& doc, int w)
{
    if (w < 1 || w > MaxWeapons)
        return {};
    return Users(
        doc.Units, unsigned(w), [](const TUnitRec& u) -> const auto& { return u.Wpn; });
}

std::vector<TRecordUse> FormationsUsingUnit(const TMobData& doc, int u)
{
    // Without this check, unit 1005 would match the slots that hold formation 5 as a platoon.
    if (u < 1 || u > MaxUnits)
        return {};
    return Users(
        doc.Formations, unsigned(u), [](const TFormationRec& f) -> const auto& { return f.Slots; });
}

std::vector<TRecordUse> FormationsUsingFormation(const TMobData& doc, int f)
{
    if (f < 1 || f > MaxFormations)
        return {};
    return Users(
        doc.Formations, unsigned(SubFormationBase + f), [](const TFormationRec& r) -> const auto& { return r.Slots; });
}

} // namespace vz
