/*
 * Builds demo mobs from fixed tables of weapons, units and formations and writes them to disk with
 * a drawn picture for each unit that has one. MakeDemoMob fills weapons first, then units that
 * refer to them by number, then formations that refer to units and to other formations, and last
 * narrows the formations' years. StyleOf varies names, costs and years by mob number. WriteDemo
 * saves each mob and then its pictures, and stops at the first failure. No random source is used,
 * so equal numbers give equal data and pictures.
 */
#include "Demodata.h"

#include "Mobpaths.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include "Safesave.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vz::mobtool {

namespace {

// ----- weapons -------------------------------------------------------------

struct TWpnT {
    // The name by which UnitTable refers to the weapon. It must be unique, since it is the key of
    // the lookup map in MakeDemoMob.
    const char* Key;
    const char* Base; // the nation's tag follows
    // The table rows give these twelve values in just this order. The rifle's 1, 1, 1, 0, 1, 4, 3,
    // 4, 8, 0, 0, 0 thus reads as HEPen 0, APPen 1, HEKill 4, APKill 3, Acc 4 and Range 8.
    uint8_t Class, Size, Proj, HEPen, APPen, HEKill, APKill, Acc, Range, SabotRange, SabotPen, HEATPen;
};

// A weapon's number is its place in the table, counted from 1: rifle is 1 and asm is 25. Inserting
// a row shifts the numbers after it, and the units follow because they look weapons up by key.
const TWpnT WeaponTable[] = {
    {"rifle", "Rifle", 1, 1, 1, 0, 1, 4, 3, 4, 8, 0, 0, 0},
    {"smg", "SMG", 1, 1, 1, 0, 1, 3, 3, 2, 4, 0, 0, 0},
    {"sniper", "Sniper Rifle", 1, 1, 1, 0, 2, 5, 4, 10, 16, 0, 0, 0},
    {"lmg", "LMG", 2, 2, 1, 0, 2, 6, 5, 6, 12, 0, 0, 0},
    {"law", "LAW", 2, 2, 3, 0, 0, 6, 0, 3, 5, 0, 0, 40},
    {"mmg", "MMG", 3, 3, 2, 0, 3, 8, 6, 8, 16, 0, 0, 0},
    {"mort81", "81mm Mortar", 3, 3, 4, 3, 0, 14, 0, 10, 80, 2, 0, 0},
    {"flak20", "20mm Flak", 4, 3, 2, 2, 6, 6, 4, 12, 20, 0, 10, 0},
    {"flak35", "35mm Flak", 4, 5, 3, 3, 9, 8, 6, 16, 30, 0, 14, 0},
    {"coax", "Coax MG", 5, 2, 1, 0, 3, 8, 6, 8, 16, 0, 0, 0},
    {"can25", "25mm Cannon", 5, 4, 3, 3, 8, 8, 6, 14, 24, 18, 14, 0},
    {"gun105", "105mm Gun", 6, 6, 6, 8, 30, 18, 10, 25, 40, 30, 45, 50},
    {"gun120", "120mm Gun", 7, 8, 8, 10, 38, 22, 12, 30, 45, 35, 60, 65},
    {"flame", "Flamer", 8, 2, 2, 0, 0, 12, 0, 2, 3, 0, 0, 0},
    {"how155", "155mm How", 9, 9, 9, 12, 0, 30, 0, 20, 200, 3, 0, 0},
    {"mrl", "MRL", 9, 8, 7, 10, 0, 26, 0, 14, 220, 5, 0, 0},
    {"mort120", "120mm Mortar", 9, 5, 6, 5, 0, 20, 0, 12, 120, 3, 0, 0},
    {"rockpod", "Rocket Pod", 11, 3, 4, 4, 0, 14, 0, 10, 30, 0, 0, 20},
    {"airgun", "Aircraft Gun", 11, 4, 3, 3, 8, 10, 6, 12, 20, 0, 0, 0},
    {"samman", "SAM Manpack", 12, 2, 3, 0, 0, 10, 0, 30, 50, 2, 0, 0},
    {"samveh", "SAM Launcher", 12, 5, 5, 0, 0, 14, 0, 40, 90, 3, 0, 0},
    {"atgml", "ATGM Light", 13, 3, 4, 0, 0, 8, 0, 20, 40, 3, 0, 70},
    {"atgmh", "ATGM Heavy", 13, 5, 5, 0, 0, 10, 0, 30, 60, 4, 0, 90},
    {"cbu", "Cluster Bomb", 14, 5, 6, 4, 0, 30, 0, 8, 10, 0, 0, 15},
    {"asm", "Air Missile", 17, 4, 6, 0, 0, 20, 0, 30, 60, 2, 0, 80},
};

// ----- units ---------------------------------------------------------------

enum class TProfile { Foot, Tank, Ifv, Apc, Truck, Gun, Air, Heli };

// One unit of the demo. The values common to a kind of unit come from its profile, so a row holds
// just what sets it apart.
struct TUnitT {
    const char* Base;
    uint8_t Class;
    TProfile Profile;
    // From and Until are years counted from 1900, as in the records. An Armour of 0 leaves the
    // armour fields alone.
    uint8_t Cost, From, Until, Armour; // Armour: hull front steel
    // Slots a row leaves out become null pointers, which MakeDemoMob skips. The entries of HE and
    // AP belong to the weapon at the same place.
    const char* Wpn[4];
    uint8_t HE[4], AP[4];
};

// The order must match the enum of unit indices below, or the formations pick up the wrong units.
// MBT and MBT again is intended: the second row gets a number after its name.
const TUnitT UnitTable[] = {
    {"HQ Team", 55, TProfile::Foot, 20, 55, 99, 0, {"rifle", "smg"}, {40, 30}, {0, 0}},
    {"Rifle Squad", 1, TProfile::Foot, 14, 55, 99, 0, {"rifle", "lmg", "law"}, {60, 40, 2}, {0, 0, 0}},
    {"Light Inf Sqd", 51, TProfile::Foot, 12, 60, 99, 0, {"rifle", "lmg"}, {60, 40}, {0, 0}},
    {"AT Team", 2, TProfile::Foot, 22, 60, 99, 0, {"atgml", "rifle"}, {0, 20}, {4, 0}},
    {"MG Team", 4, TProfile::Foot, 12, 55, 99, 0, {"mmg", "rifle"}, {80, 20}, {0, 0}},
    {"Mortar Team", 5, TProfile::Foot, 16, 55, 99, 0, {"mort81"}, {30}, {0}},
    {"Sniper Team", 45, TProfile::Foot, 10, 60, 99, 0, {"sniper"}, {20}, {0}},
    {"Engineer Sqd", 20, TProfile::Foot, 16, 55, 99, 0, {"rifle", "flame", "law"}, {60, 6, 2}, {0, 0, 0}},
    {"Recce Team", 58, TProfile::Foot, 12, 55, 99, 0, {"rifle", "lmg"}, {40, 30}, {0, 0}},
    {"SAM Team", 29, TProfile::Foot, 24, 70, 99, 0, {"samman"}, {4}, {0}},
    {"Gun Crew", 54, TProfile::Foot, 4, 50, 99, 0, {"smg"}, {20}, {0}},
    {"MBT", 13, TProfile::Tank, 90, 62, 85, 28, {"gun105", "coax", "mmg"}, {20, 90, 40}, {30, 0, 0}},
    {"MBT", 13, TProfile::Tank, 115, 79, 99, 42, {"gun120", "coax", "mmg"}, {16, 90, 40}, {26, 0, 0}},
    {"Light Tank", 12, TProfile::Tank, 60, 65, 95, 12, {"gun105", "coax"}, {20, 60}, {20, 0}},
    {"Flame Tank", 17, TProfile::Tank, 85, 60, 80, 26, {"flame", "coax"}, {20, 60}, {0, 0}},
    {"IFV", 25, TProfile::Ifv, 55, 70, 99, 8, {"can25", "coax", "atgml"}, {60, 80, 2}, {40, 0, 2}},
    {"APC Tracked", 25, TProfile::Apc, 28, 60, 99, 4, {"mmg"}, {60}, {0}},
    {"APC Wheeled", 23, TProfile::Apc, 24, 65, 99, 3, {"mmg"}, {60}, {0}},
    {"Airborne IFV", 59, TProfile::Ifv, 45, 75, 99, 3, {"can25", "coax"}, {60, 60}, {30, 0}},
    {"Scout Car", 32, TProfile::Apc, 30, 60, 99, 3, {"can25", "coax"}, {40, 60}, {20, 0}},
    {"Tank Killer", 19, TProfile::Ifv, 70, 72, 99, 8, {"atgmh", "mmg"}, {0, 40}, {10, 0}},
    {"SP Howitzer", 21, TProfile::Gun, 80, 65, 99, 5, {"how155", "mmg"}, {40, 30}, {0, 0}},
    {"Rocket Arty", 31, TProfile::Gun, 85, 70, 99, 1, {"mrl"}, {12}, {0}},
    {"SP Mortar", 38, TProfile::Gun, 45, 65, 99, 4, {"mort120", "mmg"}, {40, 30}, {0, 0}},
    {"SP Flak", 22, TProfile::Ifv, 60, 68, 99, 6, {"flak35"}, {60}, {20}},
    {"SP SAM", 30, TProfile::Ifv, 75, 75, 99, 4, {"samveh"}, {8}, {0}},
    {"Utility Car", 26, TProfile::Truck, 6, 55, 99, 0, {"lmg"}, {20}, {0}},
    {"Medium Truck", 27, TProfile::Truck, 8, 55, 99, 0, {}, {}, {}},
    {"Heavy Truck", 28, TProfile::Truck, 10, 55, 99, 0, {}, {}, {}},
    {"Ammo Carrier", 56, TProfile::Truck, 12, 60, 99, 0, {}, {}, {}},
    {"FO Vehicle", 57, TProfile::Apc, 30, 65, 99, 4, {"mmg"}, {40}, {0}},
    {"Motorcycle", 49, TProfile::Truck, 5, 50, 99, 0, {"smg"}, {20}, {0}},
    {"Strike Jet", 44, TProfile::Air, 120, 70, 99, 0, {"cbu", "rockpod", "airgun"}, {4, 2, 20}, {0, 0, 0}},
    {"Attack Jet", 44, TProfile::Air, 140, 78, 99, 0, {"asm", "cbu", "airgun"}, {4, 2, 20}, {0, 0, 0}},
    {"Trans Helo", 47, TProfile::Heli, 50, 62, 99, 0, {"mmg"}, {40}, {0}},
    {"Attack Helo", 50, TProfile::Heli, 110, 72, 99, 2, {"atgmh", "rockpod", "can25"}, {8, 2, 60}, {0, 0, 20}},
};

// ----- formations ----------------------------------------------------------

// A slot is a unit index into UnitTable (0-based) or a platoon index ('P' + n).
struct TSlotT {
    // U means that Index counts from 0 in UnitTable; F means that it counts from 1 in the
    // formation table. MakeDemoMob adds 1 to the first kind and not to the second.
    char Kind;
    int Index;
}; // 'U' unit, 'F' formation (1-based within the mob)

// One formation of the demo. The years are wishes that FitFormationYears may narrow to fit the
// members.
struct TFormT {
    const char* Base;
    uint8_t Category, FormType, From, Until;
    std::vector<TSlotT> Slots;
};

TSlotT U(int i) { return {'U', i}; }
TSlotT F(int i) { return {'F', i}; }

// Unit table indices, for readable formations.
enum {
    // Starts at 0 and goes up by one in the order of UnitTable, so uMbtNew is 12 and stands for
    // the unit record with number 13. A new unit needs its entry at the same place in both lists.
    uHq,
    uRifle,
    uLight,
    uAt,
    uMg,
    uMortar,
    uSniper,
    uEng,
    uRecce,
    uSam,
    uCrew,
    uMbtOld,
    uMbtNew,
    uLtTank,
    uFlameTank,
    uIfv,
    uApcT,
    uApcW,
    uAbIfv,
    uScout,
    uTd,
    uSpHow,
    uMrl,
    uSpMort,
    uSpFlak,
    uSpSam,
    uUtil,
    uMedTruck,
    uHvyTruck,
    uAmmo,
    uFo,
    uMoto,
    uJet1,
    uJet2,
    uTrHelo,
    uAtkHelo,
};

// Built on the first call and kept for the life of the program. F(n) names the row at place n
// counted from 1, so a row put in among the platoons changes the meaning of the references after
// it. Members stand before the formations that use them: F(2) in Tank Coy is the second Tank Plt.
const std::vector<TFormT>& FormationTable()
{
    static const std::vector<TFormT> table = {
        // 1..15: platoons
        {"Tank Plt", 1, 1, 62, 85, {U(uMbtOld), U(uMbtOld), U(uMbtOld), U(uMbtOld)}},
        {"Tank Plt", 1, 1, 79, 99, {U(uMbtNew), U(uMbtNew), U(uMbtNew), U(uMbtNew)}},
        {"Mech Inf Plt", 3, 1, 70, 99, {U(uIfv), U(uRifle), U(uIfv), U(uRifle), U(uIfv), U(uRifle)}},
        {"Mot Inf Plt", 3, 1, 60, 99, {U(uApcW), U(uRifle), U(uApcW), U(uRifle), U(uApcW), U(uRifle)}},
        {"Recce Plt", 4, 1, 60, 99, {U(uScout), U(uRecce), U(uScout), U(uRecce), U(uMoto)}},
        {"AT Plt", 4, 1, 72, 99, {U(uTd), U(uTd), U(uTd), U(uAt)}},
        {"Mortar Plt", 2, 1, 65, 99, {U(uSpMort), U(uSpMort), U(uSpMort), U(uFo)}},
        {"Arty Battery", 2, 1, 65, 99, {U(uSpHow), U(uSpHow), U(uSpHow), U(uSpHow), U(uFo), U(uAmmo)}},
        {"MRL Battery", 2, 1, 70, 99, {U(uMrl), U(uMrl), U(uMrl), U(uFo), U(uAmmo)}},
        {"AA Plt", 4, 1, 68, 99, {U(uSpFlak), U(uSpFlak), U(uSpSam), U(uSpSam)}},
        {"Engineer Plt", 4, 1, 60, 99, {U(uApcT), U(uEng), U(uApcT), U(uEng), U(uApcT), U(uEng)}},
        {"Air Strike", 4, 1, 70, 99, {U(uJet1), U(uJet1)}},
        {"Heli Flight", 4, 1, 72, 99, {U(uAtkHelo), U(uAtkHelo), U(uTrHelo)}},
        {"Airmobile Plt", 3, 1, 62, 99, {U(uTrHelo), U(uLight), U(uTrHelo), U(uLight), U(uMg)}},
        {"River Group", 4, 4, 60, 99, {U(uApcW), U(uApcW), U(uEng)}},
        // 16..: companies and headquarters built from the platoons
        {"Tank Coy", 1, 2, 79, 99, {U(uMbtNew), F(2), F(2), F(2)}},
        {"Tank Coy Old", 1, 2, 62, 85, {U(uMbtOld), F(1), F(1), F(1)}},
        {"Mech Inf Coy", 3, 2, 70, 99, {U(uIfv), F(3), F(3), F(3), U(uMg), U(uSniper)}},
        {"Mot Inf Coy", 3, 2, 60, 99, {U(uHq), U(uApcW), F(4), F(4), F(4), U(uMortar)}},
        {"Recce Coy", 4, 2, 60, 99, {U(uScout), F(5), F(5), U(uUtil)}},
        {"Arty Bn", 2, 2, 65, 99, {U(uFo), F(8), F(8), F(9), U(uMedTruck), U(uHvyTruck)}},
        {"Air Defence", 4, 2, 70, 99, {U(uSpSam), F(10), U(uSam), U(uSam)}},
        {"Aviation Coy", 4, 2, 72, 99, {U(uTrHelo), F(13), F(13), F(12)}},
        {"Mech Bn HQ", 10, 5, 70, 99, {U(uHq), U(uIfv), U(uFo), U(uUtil), U(uCrew)}},
        // Over the 40-unit limit: 1 + 4 + 4 + 6 + 6 + 6 + 5 + 4 + 4 + 4 = 44.
        {"Battle Group", 10, 5, 79, 99, {U(uHq), F(2), F(2), F(3), F(3), F(3), F(5), F(6), F(7), F(10)}},
        {"Tank Bn HQ", 10, 5, 79, 99, {U(uMbtNew), U(uMbtNew), U(uScout), U(uAmmo), U(uMedTruck)}},
    };
    return table;
}

struct TNationStyle {
    int Number;
    const char* Tag; // appended to every name
    // Multiplied by 0, 1 or 2 depending on the unit's number, so the prices do not all move by the
    // same amount.
    int CostShift; // small differences between the nations
    int YearShift;
};

// Gives mobs 11 and 12 a style of their own. Other numbers share the tag W with no shift in costs
// or years, and so get the values of the tables.
TNationStyle StyleOf(int number)
{
    switch (number) {
    case 11: return {11, "R", -4, -2};
    case 12: return {12, "A", 3, 1};
    default: return {number, "W", 0, 0};
    }
}

uint8_t Clamp8(int v) { return uint8_t(std::clamp(v, 0, 255)); }
// Keeps years within 50 to 99. Gun Crew starts in 50, so the shift of -2 in mob 11 would give 48
// and is held at 50.
uint8_t Year(int v) { return uint8_t(std::clamp(v, 50, 99)); }

// The first record with a base name gets no number and later ones do: in mob 11 the two tanks
// become MBT R and MBT R2.
std::string Tagged(const char* base, const char* tag, int variant)
{
    std::string s = std::string(base) + ' ' + tag;
    if (variant > 1)
        s += std::to_string(variant);
    return s;
}

// Sets the values that units of one profile share. Fields that a case does not mention keep what
// the record already had, so the record should be fresh. MakeDemoMob calls this before it sets its
// own exceptions, such as Men for foot units, which would otherwise be overwritten.
void FillProfile(TUnitRec& u, TProfile p, int armour)
{
    switch (p) {
    case TProfile::Foot:
        u.Size = 1;
        u.Men = 6;
        u.Speed = 5;
        u.MoveClass = 0;
        u.Survive = 1;
        u.LoadCost = 6;
        u.RateOfFire = 3;
        u.Vision = 10;
        break;
    case TProfile::Tank:
        u.Size = 5;
        u.Men = 4;
        u.Speed = 26;
        u.MoveClass = 4;
        u.Survive = 4;
        u.FireControl = 6;
        u.Stabiliser = 3;
        u.Rangefinder = 8;
        u.Vision = 30;
        u.SmokeDischargers = 2;
        u.RateOfFire = 6;
        u.LoadCost = 255;
        break;
    case TProfile::Ifv:
        u.Size = 4;
        u.Men = 3;
        u.Speed = 30;
        u.MoveClass = 4;
        u.Survive = 3;
        u.FireControl = 4;
        u.Stabiliser = 2;
        u.Vision = 20;
        u.SmokeDischargers = 2;
        u.RateOfFire = 5;
        u.Lift = 7;
        u.SwimSpeed = 3;
        u.LoadCost = 255;
        break;
    case TProfile::Apc:
        u.Size = 4;
        u.Men = 2;
        u.Speed = 34;
        u.MoveClass = 2;
        u.Survive = 2;
        u.Vision = 10;
        u.RateOfFire = 4;
        u.Lift = 10;
        u.SwimSpeed = 4;
        u.LoadCost = 255;
        break;
    case TProfile::Truck:
        u.Size = 3;
        u.Men = 2;
        u.Speed = 40;
        u.MoveClass = 2;
        u.Survive = 1;
        u.RateOfFire = 3;
        u.Lift = 12;
        u.LoadCost = 255;
        break;
    case TProfile::Gun:
        u.Size = 5;
        u.Men = 5;
        u.Speed = 24;
        u.MoveClass = 4;
        u.Survive = 2;
        u.FireControl = 3;
        u.RateOfFire = 2;
        u.Vision = 10;
        u.LoadCost = 255;
        break;
    case TProfile::Air:
        u.Size = 4;
        u.Men = 1;
        u.Speed = 0;
        u.MoveClass = 0;
        u.Survive = 3;
        u.FireControl = 8;
        u.RateOfFire = 4;
        u.EW = 6;
        u.Vision = 40;
        u.LoadCost = 255;
        break;
    case TProfile::Heli:
        u.Size = 4;
        u.Men = 2;
        u.Speed = 60;
        u.MoveClass = 0;
        u.Survive = 2;
        u.FireControl = 6;
        u.RateOfFire = 4;
        u.EW = 3;
        u.Vision = 40;
        u.Lift = 10;
        u.LoadCost = 255;
        break;
    }
    if (armour > 0) {
        const uint8_t a = Clamp8(armour);
        // The seven faces are derived from the front hull value with whole-number division. An
        // armour of 42 gives 42, 21, 10, 52, 21, 14 and 5; the added 1 keeps the last face above 0
        // even for thin armour.
        const uint8_t steel[7] = {a,
                                  Clamp8(armour / 2),
                                  Clamp8(armour / 4),
                                  Clamp8(armour * 5 / 4),
                                  Clamp8(armour / 2),
                                  Clamp8(armour / 3),
                                  Clamp8(armour / 10 + 1)};
        // The record's faces count from 1 and the local array from 0, hence the f - 1.
        for (int f = 1; f <= 7; ++f) {
            u.SteelArmour[f] = steel[f - 1];
            // From 40 upwards the second armour set is doubled, so the 52 above becomes 104. Below
            // 40 both sets are equal.
            u.HeatArmour[f] = Clamp8(steel[f - 1] * (armour >= 40 ? 2 : 1));
        }
    }
}

// Narrows each formation's years to those in which all its members are available,
// as a careful modder would, so the demo offers no formation before its units exist.
// Platoons first: a pass repeats until nothing narrows any more.
void FitFormationYears(TMobData& doc)
{
    // Ends because a change just raises the first year or lowers the last, and is made while the
    // range stays valid. In the demo tables members stand before their users, so one pass carries
    // a change upwards: AA Plt goes from 68 to 75 because of SP SAM, and Air Defence, which
    // contains it, follows from 70 to 75. The second pass finds nothing more.
    for (bool changed = true; changed;) {
        changed = false;
        for (TFormationRec& r : doc.Formations) {
            // The array is walked as a whole, so unused records come by as well and are skipped.
            if (r.IsEmpty())
                continue;
            int from = r.AvailFrom, until = r.AvailUntil;
            for (uint16_t v : r.Slots) {
                // A unit slot holds the unit's number itself, while a formation slot holds its
                // number plus SubFormationBase, which has to come off before indexing. Slots of
                // neither kind do not affect the years.
                if (SlotKind(v) == TSlotKind::Unit) {
                    from = std::max<int>(from, doc.Units[v].AvailFrom);
                    until = std::min<int>(until, doc.Units[v].AvailUntil);
                } else if (SlotKind(v) == TSlotKind::Formation) {
                    from = std::max<int>(from, doc.Formations[v - SubFormationBase].AvailFrom);
                    until = std::min<int>(until, doc.Formations[v - SubFormationBase].AvailUntil);
                }
            }
            // When the members share no year, from ends up above until and the formation keeps the
            // years it had, as an inverted range would be of no use.
            if (from <= until && (from != r.AvailFrom || until != r.AvailUntil)) {
                r.AvailFrom = uint8_t(from);
                r.AvailUntil = uint8_t(until);
                changed = true;
            }
        }
    }
}

} // namespace

// Pads the number with zeros to five digits: picture 1101 becomes pm01101.bmp.
QString PictureFileName(int picture) { return QStringLiteral("pm%1.bmp").arg(picture, 5, 10, QLatin1Char('0')); }

// Fills a new document from the tables. Weapons come first because units need their numbers, and
// the years are fitted last because that step reads finished units and formations. Records count
// from 1, which is why the counters are raised before use and record 0 stays as it was.
std::unique_ptr<TMobData> MakeDemoMob(int number)
{
    auto doc = std::make_unique<TMobData>();
    const TNationStyle style = StyleOf(number);
    // The nation is stored in one byte, so the mob number is clamped to fit it.
    const uint8_t nation = uint8_t(std::clamp(number, 0, 255));

    // Maps a weapon's key to its record number for the unit loop below.
    std::map<std::string, int> weaponNo;
    int w = 0;
    for (const TWpnT& t : WeaponTable) {
        TWeaponRec& r = doc->Weapons[++w];
        r.Name = Tagged(t.Base, style.Tag, 1);
        r.WpnClass = t.Class;
        r.Size = t.Size;
        r.ProjSize = t.Proj;
        r.HEPen = t.HEPen;
        r.APPen = t.APPen;
        r.HEKill = t.HEKill;
        r.APKill = t.APKill;
        r.Accuracy = t.Acc;
        r.Range = t.Range;
        r.SabotRange = t.SabotRange;
        r.SabotPen = t.SabotPen;
        r.HEATPen = t.HEATPen;
        weaponNo[t.Key] = w;
    }

    std::map<std::string, int> seen; // variant numbers of repeated base names
    int u = 0;
    for (const TUnitT& t : UnitTable) {
        TUnitRec& r = doc->Units[++u];
        // A new entry in the map starts at 0, so the first use of a base name passes 1 and the
        // next passes 2.
        r.Name = Tagged(t.Base, style.Tag, ++seen[t.Base]);
        r.ClassId = t.Class;
        FillProfile(r, t.Profile, t.Armour);
        // The shift depends on the remainder of the unit number by 3. In mob 11, with -4, unit 1
        // drops from 20 to 16, unit 2 from 14 to 6, and unit 3 keeps its price. Gun Crew, number
        // 11, would come to -4 and is clamped to 0.
        r.Cost = Clamp8(t.Cost + style.CostShift * (u % 3));
        r.AvailFrom = Year(t.From + style.YearShift);
        // Takes the later of the two years, so a shifted start cannot fall after the end.
        r.AvailUntil = Year(std::max<int>(t.Until, t.From + style.YearShift));
        r.Nation = nation;
        // Spreads the values over 60 to 94 in a fixed pattern: unit 1 gets 67 and unit 5 gets 60.
        r.Radio = uint8_t(60 + (u * 7) % 35);
        r.Graphic = uint16_t(100 + u);
        // Each mob has a block of 100 picture numbers, so unit 1 of mob 11 has picture 1101. The
        // 36 units fit inside a block, which keeps the pictures of different mobs apart.
        r.Picture = uint16_t(number * 100 + u);
        for (int s = 0; s < 4; ++s) {
            if (!t.Wpn[s])
                continue;
            // The lookup with at() throws on an unknown key, whereas [] would quietly add it and
            // arm the unit with weapon 0.
            r.Wpn[s + 1] = uint8_t(weaponNo.at(t.Wpn[s]));
            r.WpnHE[s + 1] = t.HE[s];
            r.WpnAP[s + 1] = t.AP[s];
        }
        if (t.Profile == TProfile::Tank) {
            // Both are shares of the first weapon's AP count: 30 rounds give 15 and 10, and 26
            // give 13 and 8. A tank with 0 there gets none of either.
            r.SabotAmmo = uint8_t(t.AP[0] / 2);
            r.HeatAmmo = uint8_t(t.AP[0] / 3);
        }
        // Replaces the 6 men from the foot profile: classes 1 and 20 get 9 and the others 3. Class
        // 54 is left out and keeps the 6.
        if (t.Profile == TProfile::Foot && t.Class != 54)
            r.Men = uint8_t(t.Class == 1 || t.Class == 20 ? 9 : 3);
    }

    int f = 0;
    // The formations number their repeated names from the start, independently of the units.
    seen.clear();
    for (const TFormT& t : FormationTable()) {
        TFormationRec& r = doc->Formations[++f];
        r.Name = Tagged(t.Base, style.Tag, ++seen[t.Base]);
        r.Nation = nation;
        r.AvailFrom = Year(t.From + style.YearShift);
        r.AvailUntil = Year(std::max<int>(t.Until, t.From + style.YearShift));
        r.Category = t.Category;
        r.FormType = t.FormType;
        int s = 0;
        // Slots count from 1. U(uMbtNew) holds index 12 and is stored as 13, while F(2) is stored
        // as SubFormationBase + 2. The longest row, Battle Group, fills ten slots.
        for (const TSlotT& slot : t.Slots)
            r.Slots[++s] = uint16_t(slot.Kind == 'U' ? slot.Index + 1 : SubFormationBase + slot.Index);
    }
    FitFormationYears(*doc);
    return doc;
}

// Draws a 160 by 80 picture whose shape follows the unit's class, while its colour and position
// follow the nation and picture number.
QImage DrawUnitPicture(const TUnitRec& unit)
{
    // A new QImage has undefined pixels. The sky covers rows 0 to 55 and the ground rows 56 to 79,
    // so together they leave none unset.
    QImage img(160, 80, QImage::Format_RGB32);
    const int seed = unit.Picture;
    // Sky and ground, tinted a little by the nation.
    const int tint = (unit.Nation * 37) % 40;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 50);
    sky.setColorAt(0, QColor(120 + tint, 160, 210));
    sky.setColorAt(1, QColor(200, 215, 230));
    p.fillRect(0, 0, 160, 56, sky);
    p.fillRect(0, 56, 160, 24, QColor(110 + tint, 120, 70));
    // The remainders keep the colour in range: the hue stays below 360, the saturation within 90
    // to 129 and the brightness within 90 to 139. Nation 11 gets hue 191.
    const QColor body = QColor::fromHsv((70 + unit.Nation * 11) % 360, 90 + seed % 40, 90 + (seed * 13) % 50);
    const QColor dark = body.darker(160);
    p.setPen(QPen(dark, 1.5));
    p.setBrush(body);
    // Moves the drawing sideways by -8 to 7 pixels. Picture 1101 gives 7707, remainder 11, and so
    // a shift of 3.
    const int dx = (seed * 7) % 16 - 8;
    // Classes not listed here are drawn as tracked vehicles, so a new foot, air or wheeled class
    // has to be added to its group.
    switch (unit.ClassId) {
    case 44: { // aircraft: a swept-wing planform in the sky
        QPainterPath path;
        path.moveTo(130 + dx, 30);
        path.lineTo(40 + dx, 24);
        path.lineTo(80 + dx, 6);
        path.lineTo(70 + dx, 26);
        path.lineTo(35 + dx, 27);
        path.lineTo(25 + dx, 18);
        path.lineTo(30 + dx, 32);
        path.lineTo(70 + dx, 34);
        path.lineTo(80 + dx, 54);
        path.lineTo(40 + dx, 36);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case 47:
    case 50:
    case 53: { // helicopters: body, tail boom, rotor
        p.drawEllipse(QRectF(50 + dx, 22, 50, 22));
        p.drawRect(QRectF(95 + dx, 29, 45, 6));
        p.drawLine(QPointF(20 + dx, 16), QPointF(130 + dx, 16));
        p.drawLine(QPointF(75 + dx, 16), QPointF(75 + dx, 22));
        if (unit.ClassId == 50)
            p.drawRect(QRectF(40 + dx, 36, 20, 4)); // stub wing with pods
        break;
    }
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 20:
    case 29:
    case 40:
    case 45:
    case 51:
    case 54:
    case 55:
    case 58: {
        // At most six figures fit: the sixth starts at 130, and with the largest shift of 7 its
        // weapon ends at 157 of 160. A squad of 9 is therefore drawn with six, and a count of 0
        // still shows one.
        const int men = std::clamp<int>(unit.Men, 1, 6); // soldiers: head and body
        for (int m = 0; m < men; ++m) {
            const qreal x = 20 + m * 22 + dx;
            p.drawEllipse(QRectF(x, 34, 8, 8));
            p.drawRect(QRectF(x - 1, 43, 10, 16));
            p.drawLine(QPointF(x + 10, 46), QPointF(x + 20, 40));
        }
        break;
    }
    case 26:
    case 27:
    case 28:
    case 49:
    case 56:
    case 57:
    case 11:
    case 32:
    case 23: { // wheeled
        p.drawRect(QRectF(30 + dx, 34, 90, 20));
        p.drawRect(QRectF(100 + dx, 24, 24, 14));
        // The wheels are filled with the dark colour after the body, so they lie on top of it.
        p.setBrush(dark);
        for (int k = 0; k < 3; ++k)
            p.drawEllipse(QRectF(36 + k * 30 + dx, 50, 14, 14));
        break;
    }
    default: { // tracked vehicles: hull, tracks, turret and gun
        // Classes 12 to 17 get the larger turret and the longer barrel; the rest of this group get
        // the small ones.
        const bool tank = unit.ClassId >= 12 && unit.ClassId <= 17;
        p.drawRect(QRectF(25 + dx, 38, 110, 16));
        p.setBrush(dark);
        p.drawRoundedRect(QRectF(22 + dx, 52, 116, 12), 6, 6);
        p.setBrush(body);
        p.drawRect(QRectF(60 + dx, tank ? 26 : 30, tank ? 40 : 28, tank ? 12 : 8));
        p.drawLine(QPointF(100 + dx, 31), QPointF(tank ? 150 + dx / 2 : 118 + dx, tank ? 29 : 31));
        break;
    }
    }
    // A row of marks from the picture number, so every picture differs.
    p.setPen(Qt::NoPen);
    // The marks are the 16 bits of the picture number, lowest bit on the left. Picture 1101 is
    // 1024 + 64 + 8 + 4 + 1 and sets marks 0, 2, 3, 6 and 10. The last possible mark ends at 67,
    // well inside the picture.
    p.setBrush(QColor(250, 250, 250));
    for (int bit = 0; bit < 16; ++bit)
        if (seed & (1 << bit))
            p.drawRect(QRectF(4 + bit * 4, 74, 3, 4));
    // The painter must let go of the image before it is handed back.
    p.end();
    return img;
}

// Writes the demo mobs into dir and their pictures into its pic directory. Written lists the files
// in the order they were saved. A failure returns at once with the path in Error, and files
// already written stay where they are.
TDemoResult WriteDemo(const QString& dir)
{
    TDemoResult result;
    const QString picDir = JoinPath(dir, QStringLiteral("pic"));
    // mkpath also makes missing parents, so dir itself need not exist, and it succeeds when the
    // directory is already there.
    if (!QDir().mkpath(picDir)) {
        result.Ok = false;
        result.Error = picDir + QStringLiteral(": cannot make the directory");
        return result;
    }
    std::set<int> drawn;
    for (int number : DemoMobs) {
        const auto doc = MakeDemoMob(number);
        const TFileResult r = WriteMobFile(*doc, number, dir);
        if (!r.Ok) {
            result.Ok = false;
            result.Error = r.Path + QStringLiteral(": ") + r.Error;
            return result;
        }
        result.Written << r.Path;
        for (const TUnitRec& u : doc->Units) {
            // Passes over unused records and units without a picture. The insert reports whether
            // the number is new, so a picture shared by several units, even across mobs, is drawn
            // and listed once.
            if (u.IsEmpty() || u.Picture == 0 || !drawn.insert(u.Picture).second)
                continue;
            const QString path = JoinPath(picDir, PictureFileName(u.Picture));
            QByteArray bmp;
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            // The picture is encoded in memory first, so an encoding failure leaves no file
            // behind. That failure is wrapped as a TFileResult, which lets both kinds go through
            // the check below.
            const TFileResult saved = DrawUnitPicture(u).save(&buffer, "BMP")
                ? SaveFileBytes(path, bmp)
                : TFileResult {false, path, QStringLiteral("cannot encode the picture"), {}};
            if (!saved.Ok) {
                result.Ok = false;
                result.Error = path + QStringLiteral(": ") + saved.Error;
                return result;
            }
            result.Written << path;
        }
    }
    return result;
}

} // namespace vz::mobtool
