/*
 * Builds the table that ties every file byte of a non-name column entry to a byte offset inside a
 * weapon, unit or formation struct. Small constexpr builders make one column each, and MobColumns
 * hands out the finished list read-only. BuildMask walks the same list to mark the bytes that
 * columns occupy, so a column added or moved in the table changes the mask with it.
 */
#include "Moblayout.h"

#include <bit>
#include <cstddef>
#include <initializer_list>

namespace vz {

namespace {

// Offsets are taken with offsetof on plain structs whose members are all public
// (TMobName keeps its bytes private, but whole: it is never split).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

constexpr bool Little = std::endian::native == std::endian::little;
// Byte offset of the low or high byte of a 16-bit member at off.
constexpr uint16_t Lo16(size_t off) { return uint16_t(off + (Little ? 0 : 1)); }
// The file keeps the low byte first, so a big-endian host has the two offsets swapped: for off 40,
// Lo16 gives 41 and Hi16 gives 40.
constexpr uint16_t Hi16(size_t off) { return uint16_t(off + (Little ? 1 : 0)); }

// The entry width is the number of offsets listed, in file byte order; it must not exceed
// MaxColumnWidth, the size of Target.
constexpr TMobColumn Col(TRecKind kind, int base, std::initializer_list<size_t> targets)
{
    TMobColumn c {kind, base, int(targets.size()), false, {}};
    size_t k = 0;
    for (size_t t : targets)
        c.Target[k++] = uint16_t(t);
    return c;
}

// Target stays all zero here, so readers must test IsName before using it.
constexpr TMobColumn NameCol(TRecKind kind, int base) { return TMobColumn {kind, base, TMobName::MaxLen, true, {}}; }

// A column of n consecutive one-byte members starting at off.
constexpr TMobColumn Run(TRecKind kind, int base, size_t off, int n)
{
    TMobColumn c {kind, base, n, false, {}};
    for (int k = 0; k < n; ++k)
        c.Target[size_t(k)] = uint16_t(off + size_t(k));
    return c;
}

constexpr TRecKind W = TRecKind::Weapon;
constexpr TRecKind U = TRecKind::Unit;
constexpr TRecKind F = TRecKind::Formation;

#define WO(m) offsetof(TWeaponRec, m)
#define UO(m) offsetof(TUnitRec, m)
#define FO(m) offsetof(TFormationRec, m)

constexpr TMobColumn HeApColumn()
{
    // HE 1, AP 1, HE 2, AP 2, ... HE 4, AP 4
    TMobColumn c {U, 15000, 8, false, {}};
    // With k = 1, bytes 2 and 3 of the entry map to the second elements of WpnHE and WpnAP.
    for (int k = 0; k < 4; ++k) {
        c.Target[size_t(2 * k)] = uint16_t(UO(WpnHE) + size_t(k));
        c.Target[size_t(2 * k + 1)] = uint16_t(UO(WpnAP) + size_t(k));
    }
    return c;
}

constexpr TMobColumn SlotColumn()
{
    TMobColumn c {F, 38500, 2 * FormationSlotCount, false, {}};
    // A slot is 16 bits wide, hence the step of 2: k = 1 ties entry bytes 2 and 3 to the low and
    // high byte of the second slot.
    for (int k = 0; k < FormationSlotCount; ++k) {
        c.Target[size_t(2 * k)] = Lo16(FO(Slots) + 2 * size_t(k));
        c.Target[size_t(2 * k + 1)] = Hi16(FO(Slots) + 2 * size_t(k));
    }
    return c;
}

// A base lies one entry width before record 1, so Picture (base 25250, width 2) of unit 3 is at
// 25250 + 2 * 3, bytes 25256 and 25257.
const TMobColumn Columns[] = {
    // Weapons
    NameCol(W, 0),
    Col(W, 3750, {WO(WpnClass)}),
    Col(W, 4250, {WO(Size)}),
    Col(W, 4500, {WO(ProjSize)}),
    Col(W, 4750, {WO(HEPen), WO(APPen)}),
    Col(W, 5249, {WO(APKill), WO(HEKill)}), // base 5249: entry 1 is bytes 5251..5252
    Col(W, 5750, {WO(Accuracy)}),
    Col(W, 6000, {WO(Range)}),
    Col(W, 6250, {WO(SabotRange)}),
    Col(W, 6500, {WO(SabotPen)}),
    Col(W, 6750, {WO(HEATPen)}),
    // Units
    NameCol(U, 9250),
    Col(U, 13000, {UO(ClassId)}),
    Col(U, 13500, {UO(Size)}),
    Col(U, 13750, {UO(Men)}),
    Run(U, 14000, UO(Wpn), 4),
    HeApColumn(),
    Col(U, 17000, {UO(Speed)}),
    Col(U, 17250,
        {UO(SteelArmour) + 0, UO(SteelArmour) + 1, UO(SteelArmour) + 2, UO(SteelArmour) + 3, UO(SteelArmour) + 4,
         UO(SteelArmour) + 5, UO(SteelArmour) + 6, UO(HeatArmour) + 0, UO(HeatArmour) + 1, UO(HeatArmour) + 2,
         UO(HeatArmour) + 3, UO(HeatArmour) + 4, UO(HeatArmour) + 5, UO(HeatArmour) + 6}),
    Run(U, 20750, UO(ReactiveArmour), 7),
    Col(U, 24000, {UO(Radio)}),
    Col(U, 24250, {UO(AvailFrom)}),
    Col(U, 24500, {UO(AvailUntil)}),
    Col(U, 24750, {UO(Cost)}),
    Col(U, 25000, {UO(Nation)}),
    Col(U, 25250, {Lo16(UO(Picture)), Hi16(UO(Picture))}),
    Col(U, 25750, {UO(Vision)}),
    Col(U, 26000, {UO(FireControl)}),
    Col(U, 26250, {UO(SabotAmmo)}),
    Col(U, 26500, {UO(HeatAmmo)}),
    Col(U, 26750, {UO(RateOfFire)}),
    Col(U, 27000, {UO(Stabiliser)}),
    Col(U, 27250, {UO(Rangefinder)}),
    Col(U, 27500, {UO(EW)}),
    Col(U, 27750, {UO(Lift)}),
    Col(U, 28000, {UO(Survive)}),
    Col(U, 28250, {UO(LoadCost)}),
    Col(U, 28500, {Lo16(UO(Graphic)), Hi16(UO(Graphic))}),
    Col(U, 29000, {UO(SwimSpeed)}),
    Col(U, 29250, {UO(MoveClass)}),
    Col(U, 29500, {UO(SmokeDischargers)}),
    // Formations
    NameCol(F, 32500),
    Col(F, 35500, {FO(Nation)}),
    Col(F, 37700, {FO(AvailFrom)}),
    Col(F, 37900, {FO(AvailUntil)}),
    Col(F, 38100, {FO(Category)}),
    Col(F, 38300, {FO(FormType)}),
    SlotColumn(),
};

#undef WO
#undef UO
#undef FO
#pragma GCC diagnostic pop

std::array<bool, MobFileSize> BuildMask()
{
    std::array<bool, MobFileSize> mask {};
    // First() skips the entry at Base, so bytes 0..14 stay false: weapon 1's name starts at byte
    // 15.
    for (const TMobColumn& c : Columns)
        for (int b = c.First(); b < c.End(); ++b)
            mask[size_t(b)] = true;
    return mask;
}

} // namespace

std::span<const TMobColumn> MobColumns() { return Columns; }

const std::array<bool, MobFileSize>& ColumnByteMask()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::array<bool, MobFileSize> mask = BuildMask();
    return mask;
}

} // namespace vz
