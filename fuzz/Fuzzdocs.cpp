// Starting documents for the fuzz corpora.
#include "Fuzzdocs.h"

#include <string>

namespace vzfuzz {

namespace {

// A name of length len whose bytes run on from first through 1..255 (never NUL).
vz::TMobName NameFrom(unsigned first, int len)
{
    std::string s;
    // The modulo keeps the sum in 0..254 and the added 1 moves it to 1..255, so byte 255 is
    // followed by 1. Line breaks and commas fall inside that run and do turn up in names: first
    // 255 with len 15 gives bytes 1 to 15, CR and LF among them.
    for (int i = 0; i < len; ++i)
        s.push_back(char(1 + (first + unsigned(i)) % 255));
    return vz::TMobName(s);
}

constexpr unsigned kSlotEdges[] = {0, 1, 249, 250, 1000, 1001, 1199, 1200, 65535, 5};

} // namespace

// Variant 0 is the document as constructed. Any other variant fills records from 1 up with values
// that depend on the variant alone, so two calls with one variant give equal documents. All fields
// share one number sequence: adding, removing or reordering a draw changes everything filled after
// it.
std::unique_ptr<vz::TMobData> MakeFuzzMob(unsigned variant)
{
    auto doc = std::make_unique<vz::TMobData>();
    if (variant == 0)
        return doc;
    unsigned v = variant * 37u;
    // Unsigned arithmetic wraps without undefined behaviour. The upper 16 bits are returned
    // because the low bits of such a generator repeat quickly. Variant 1 starts at 37 and first
    // returns 33193, which makes weapon 1's name 1 + 33193 % 15 = 14 bytes long.
    auto next = [&v] {
        v = v * 1103515245u + 12345u;
        return (v >> 16) & 0xFFFFu;
    };

    for (int i = 1; i <= vz::MaxWeapons; ++i) {
        vz::TWeaponRec& w = doc->Weapons[i];
        w.Name = (i % 7 == 0) ? vz::TMobName() : NameFrom(unsigned(i) * 15u, 1 + int(next() % 15));
        // The cast keeps the low 8 bits of a draw, so any value from 0 to 255 can come up, whether
        // or not it means something in that field.
        w.WpnClass = uint8_t(next());
        w.Size = uint8_t(next());
        w.ProjSize = uint8_t(next());
        w.HEPen = uint8_t(next());
        w.HEKill = uint8_t(next());
        w.APPen = uint8_t(next());
        w.APKill = uint8_t(next());
        w.Accuracy = uint8_t(next());
        w.Range = uint8_t(next());
        w.SabotRange = uint8_t(next());
        w.SabotPen = uint8_t(next());
        w.HEATPen = uint8_t(next());
    }
    for (int i = 1; i <= vz::MaxUnits; ++i) {
        vz::TUnitRec& u = doc->Units[i];
        // The test for 11 comes first, so unit 33 is unnamed although 3 divides it. Other
        // multiples of 3 get the full 15 bytes, which leaves no room for a NUL in the file's name
        // entry. Neither case uses up a draw.
        u.Name = (i % 11 == 0) ? vz::TMobName()
                               : NameFrom(unsigned(i) * 15u + variant, (i % 3 == 0) ? 15 : 1 + int(next() % 15));
        u.ClassId = uint8_t(next());
        u.Graphic = uint16_t(next());
        u.Picture = uint16_t(next());
        u.Size = uint8_t(next());
        u.Men = uint8_t(next());
        for (int s = 1; s <= 4; ++s) {
            u.Wpn[s] = uint8_t(next()); // 250..255 name no weapon
            u.WpnHE[s] = uint8_t(next());
            u.WpnAP[s] = uint8_t(next());
        }
        for (int f = 1; f <= 7; ++f) {
            u.SteelArmour[f] = uint8_t(next());
            u.HeatArmour[f] = uint8_t(next());
            u.ReactiveArmour[f] = uint8_t(next());
        }
        u.Speed = uint8_t(next());
        u.Radio = uint8_t(next());
        u.AvailFrom = uint8_t(next());
        u.AvailUntil = uint8_t(next());
        u.Cost = uint8_t(next());
        u.Nation = uint8_t(next());
        u.FireControl = uint8_t(next());
        u.SabotAmmo = uint8_t(next());
        u.HeatAmmo = uint8_t(next());
        u.Stabiliser = uint8_t(next());
        u.Survive = uint8_t(next());
        u.Vision = uint8_t(next());
        u.SwimSpeed = uint8_t(next());
        u.SmokeDischargers = uint8_t(next());
        u.RateOfFire = uint8_t(next());
        u.Lift = uint8_t(next());
        u.LoadCost = uint8_t(next());
        u.EW = uint8_t(next());
        u.Rangefinder = uint8_t(next());
        u.MoveClass = uint8_t(next());
    }
    for (int i = 1; i <= vz::MaxFormations; ++i) {
        vz::TFormationRec& f = doc->Formations[i];
        // Starts are only 7 apart, so longer names share bytes with the next formation's.
        f.Name = (i % 13 == 0) ? vz::TMobName() : NameFrom(unsigned(i) * 7u + 3u * variant, 1 + int(next() % 15));
        f.Nation = uint8_t(next());
        f.AvailFrom = uint8_t(next());
        f.AvailUntil = uint8_t(next());
        f.Category = uint8_t(next());
        f.FormType = uint8_t(next());
        for (int s = 1; s <= vz::FormationSlotCount; ++s) {
            // One draw picks both the case and the value, so it is kept: 5 gives 1001 + 5 = 1006,
            // and 250 gives 1 + 250 % 249 = 2.
            const unsigned r = next();
            // Mostly members that exist, some on and past the table edges.
            f.Slots[s] = uint16_t(r % 4 == 0       ? kSlotEdges[r % std::size(kSlotEdges)]
                                      : r % 4 == 1 ? 1001 + r % 199
                                                   : 1 + r % 249);
        }
    }
    return doc;
}

} // namespace vzfuzz
