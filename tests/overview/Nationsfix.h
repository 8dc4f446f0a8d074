#pragma once
// A folder of two small mobs for the Nations tests: MOB11 and MOB12 with a few
// units, weapons and formations each, chosen so sorts, filters and comparisons have
// something to tell apart.
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Mobrecords.h"
#include "Testdir.h"

namespace vztest {

inline vz::TUnitRec Unit(const char* name, int cls, int cost, int steel1, int from, int until, int wpn1)
{
    vz::TUnitRec u;
    u.Name = name;
    u.ClassId = uint8_t(cls);
    u.Cost = uint8_t(cost);
    u.SteelArmour[1] = uint8_t(steel1);
    u.AvailFrom = uint8_t(from);
    u.AvailUntil = uint8_t(until);
    u.Wpn[1] = uint8_t(wpn1);
    return u;
}

inline vz::TWeaponRec Weapon(const char* name, int cls, int range, int apPen)
{
    vz::TWeaponRec w;
    w.Name = name;
    w.WpnClass = uint8_t(cls);
    w.Range = uint8_t(range);
    w.APPen = uint8_t(apPen);
    return w;
}

// MOB11: units 1 T-72A (class 3, cost 40, 1972-1990, gun 1) and 12 BMP-2 (class 4,
// 1980-1999); weapons 1 "125mm D-81", 2 "Zulu", 3 "\xC4rger" (Latin-1 A umlaut);
// formation 1 "Tank Coy" (page 0, 1972-1990, unit 1 in slot 1).
inline vz::TMobData Mob11()
{
    vz::TMobData d;
    d.Units[1] = Unit("T-72A", 3, 40, 25, 72, 90, 1);
    d.Units[12] = Unit("BMP-2", 4, 20, 5, 80, 99, 2);
    d.Weapons[1] = Weapon("125mm D-81", 1, 40, 60);
    d.Weapons[2] = Weapon("Zulu", 2, 10, 5);
    d.Weapons[3] = Weapon("\xC4rger", 2, 15, 8);
    d.Formations[1].Name = "Tank Coy";
    d.Formations[1].AvailFrom = 72;
    d.Formations[1].AvailUntil = 90;
    d.Formations[1].Slots[1] = 1;
    return d;
}

// MOB12: units 1 M60A3 (class 3, cost 45, 1960-1985, carries weapon 3 also named
// "125mm D-81") and 2 abrams (class 5, cost 100, 1980-1999, weapon 4 "105mm M68");
// formation 2 "Armd Bn" (page 1).
inline vz::TMobData Mob12()
{
    vz::TMobData d;
    d.Units[1] = Unit("M60A3", 3, 45, 20, 60, 85, 3);
    d.Units[2] = Unit("abrams", 5, 100, 9, 80, 99, 4);
    d.Weapons[3] = Weapon("125mm D-81", 1, 42, 55);
    d.Weapons[4] = Weapon("105mm M68", 1, 38, 40);
    d.Formations[2].Name = "Armd Bn";
    d.Formations[2].Category = 1;
    d.Formations[2].AvailFrom = 60;
    d.Formations[2].AvailUntil = 99;
    return d;
}

inline void WriteNationsFolder(const TestDir& dir)
{
    dir.Write(vz::MobFileName(11), vz::EncodeMob(Mob11()));
    dir.Write(vz::MobFileName(12), vz::EncodeMob(Mob12()));
}

} // namespace vztest
