#pragma once
// One mob in memory: 249 units, 249 weapons and 199 formations, numbered from 1.
// Records are plain values, copied and compared whole.
#include "Mobname.h"

#include <array>
#include <cassert>
#include <cstdint>

namespace vz {

constexpr int MaxUnits = 249;
constexpr int MaxWeapons = 249;
constexpr int MaxFormations = 199;
constexpr int MobFileSize = 44500;
constexpr int MaxMobNumber = 50;

// The three kinds of record, in the order of the file.
enum class TRecordKind { Unit, Weapon, Formation };

// A kind's word: "unit", "weapon", "formation"; with plural "units", "weapons", "formations".
constexpr const char* RecordKindWord(TRecordKind kind, bool plural = false)
{
    switch (kind) {
    case TRecordKind::Unit: return plural ? "units" : "unit";
    case TRecordKind::Weapon: return plural ? "weapons" : "weapon";
    case TRecordKind::Formation: break;
    }
    return plural ? "formations" : "formation";
}

// Armour facings, in the order of the three armour arrays.
enum TFacing { HullFront = 1, HullSide, HullRear, TurretFront, TurretSide, TurretRear, Top };

// A fixed array indexed 1..N. An index outside that range is a programming error.
template<typename T, int N>
struct TOneBased {
    std::array<T, N> Items {};

    T& operator[](int i)
    {
        assert(i >= 1 && i <= N);
        return Items[static_cast<size_t>(i - 1)];
    }
    const T& operator[](int i) const
    {
        assert(i >= 1 && i <= N);
        return Items[static_cast<size_t>(i - 1)];
    }
    static constexpr int Count() { return N; }
    auto begin() { return Items.begin(); }
    auto end() { return Items.end(); }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }
    friend bool operator==(const TOneBased&, const TOneBased&) = default;
};

struct TUnitRec {
    TMobName Name;
    uint8_t ClassId = 0;
    uint16_t Graphic = 0;
    uint16_t Picture = 0;
    uint8_t Size = 0;
    uint8_t Men = 0;
    TOneBased<uint8_t, 4> Wpn; // weapon numbers of slots 1..4, 0 = empty slot
    TOneBased<uint8_t, 4> WpnHE; // HE rounds per slot
    TOneBased<uint8_t, 4> WpnAP; // AP rounds per slot
    uint8_t Speed = 0;
    TOneBased<uint8_t, 7> SteelArmour;
    TOneBased<uint8_t, 7> HeatArmour;
    TOneBased<uint8_t, 7> ReactiveArmour;
    uint8_t Radio = 0;
    uint8_t AvailFrom = 0; // year - 1900
    uint8_t AvailUntil = 0; // year - 1900
    uint8_t Cost = 0;
    uint8_t Nation = 0;
    uint8_t FireControl = 0;
    uint8_t SabotAmmo = 0;
    uint8_t HeatAmmo = 0;
    uint8_t Stabiliser = 0;
    uint8_t Survive = 0;
    uint8_t Vision = 0;
    uint8_t SwimSpeed = 0;
    uint8_t SmokeDischargers = 0;
    uint8_t RateOfFire = 0;
    uint8_t Lift = 0;
    uint8_t LoadCost = 0;
    uint8_t EW = 0;
    uint8_t Rangefinder = 0;
    uint8_t MoveClass = 0;

    bool IsEmpty() const { return Name.IsEmpty(); }
    friend bool operator==(const TUnitRec&, const TUnitRec&) = default;
};

struct TWeaponRec {
    TMobName Name;
    uint8_t WpnClass = 0;
    uint8_t Size = 0;
    uint8_t ProjSize = 0;
    uint8_t HEPen = 0;
    uint8_t HEKill = 0;
    uint8_t APPen = 0;
    uint8_t APKill = 0;
    uint8_t Accuracy = 0;
    uint8_t Range = 0;
    uint8_t SabotRange = 0;
    uint8_t SabotPen = 0;
    uint8_t HEATPen = 0;

    bool IsEmpty() const { return Name.IsEmpty(); }
    friend bool operator==(const TWeaponRec&, const TWeaponRec&) = default;
};

constexpr int FormationSlotCount = 10;
constexpr int SubFormationBase = 1000; // slot value 1001..1199 = formation value - 1000

struct TFormationRec {
    TMobName Name;
    uint8_t Nation = 0;
    uint8_t AvailFrom = 0;
    uint8_t AvailUntil = 0;
    uint8_t Category = 0; // buy-screen page
    uint8_t FormType = 0;
    TOneBased<uint16_t, FormationSlotCount> Slots;

    bool IsEmpty() const { return Name.IsEmpty(); }
    friend bool operator==(const TFormationRec&, const TFormationRec&) = default;
};

// What a formation slot value refers to.
enum class TSlotKind { Empty, Unit, Formation, Nothing };
inline TSlotKind SlotKind(unsigned v)
{
    if (v == 0)
        return TSlotKind::Empty;
    if (v <= unsigned(MaxUnits))
        return TSlotKind::Unit;
    if (v > unsigned(SubFormationBase) && v <= unsigned(SubFormationBase + MaxFormations))
        return TSlotKind::Formation;
    return TSlotKind::Nothing;
}

struct TMobData {
    TOneBased<TUnitRec, MaxUnits> Units;
    TOneBased<TWeaponRec, MaxWeapons> Weapons;
    TOneBased<TFormationRec, MaxFormations> Formations;
    // Bytes of the loaded file that lie in no column entry. The game may keep data
    // there that this program does not know; the writer puts them back. Column
    // bytes are always 0 here. A new document is all zero.
    std::array<uint8_t, MobFileSize> Outside {};

    friend bool operator==(const TMobData&, const TMobData&) = default;
};

} // namespace vz
