/*
 * Turns numeric record codes into texts. Four of the public functions pass a table, a position and
 * a fallback text to the shared Lookup, which checks the position before it reads. The two
 * formation functions use a switch instead, as their codes have gaps. In the tables a code has no
 * other mark than its place, so the order of the entries is part of the data. The tables are
 * constants and no state is kept, so the functions can be called in any order.
 */
#include "Reftables.h"

#include <array>

namespace vz {

namespace {

// The position is the code: West Germany is 0, USA is 12 and Libya is 40. An entry put in or taken
// out in the middle would give every later code the wrong nation, so a text may be reworded in
// place but not moved. The scratch entries are not one run: number 1 stands at 41, then come the
// two generic ones at 42 and 43, and numbers 2 to 8 fill 44 to 50.
constexpr std::array<const char*, 51> Nations = {"West Germany",
                                                 "Egypt",
                                                 "Poland",
                                                 "Syria",
                                                 "Israel",
                                                 "Japan",
                                                 "France",
                                                 "United Kingdom",
                                                 "PLO",
                                                 "Jordan",
                                                 "Iran",
                                                 "USSR/CIS/Russia",
                                                 "USA",
                                                 "USMC",
                                                 "China",
                                                 "Australia",
                                                 "Gulf States",
                                                 "Iraq",
                                                 "India",
                                                 "North Korea",
                                                 "South Korea",
                                                 "Taiwan",
                                                 "Afghan Mujhadeen",
                                                 "North Vietnam/VC/VM",
                                                 "ARVN",
                                                 "Pakistan",
                                                 "Afghan Govt.",
                                                 "Belgium",
                                                 "Netherlands",
                                                 "Norway",
                                                 "Canada",
                                                 "Greece",
                                                 "Turkey",
                                                 "Spain",
                                                 "Italy",
                                                 "Denmark",
                                                 "East Germany",
                                                 "Czechoslovakia",
                                                 "Hungary",
                                                 "Rumania",
                                                 "Libya",
                                                 "Vizuzor Scratch 1",
                                                 "Generic Green",
                                                 "Generic Red",
                                                 "Vizuzor Scratch 2",
                                                 "Vizuzor Scratch 3",
                                                 "Vizuzor Scratch 4",
                                                 "Vizuzor Scratch 5",
                                                 "Vizuzor Scratch 6",
                                                 "Vizuzor Scratch 7",
                                                 "Vizuzor Scratch 8"};

// Position is the code here too, from Fort at 0 through Main Battle Tank at 13 to Airborne IFV at
// 59. The compiler rejects more texts than the stated size, but accepts fewer and fills the rest
// with null pointers, for which Lookup would return an empty string instead of the fallback.
// UnitClassCount in the header is a separate number, so the size here and that constant have to
// change together.
constexpr std::array<const char*, 60> UnitClasses = {"Fort",
                                                     "Infantry",
                                                     "Inf - AT",
                                                     "Cavalry",
                                                     "Machine Gun",
                                                     "Mortar",
                                                     "AT Gun",
                                                     "Infantry Gun/AGL",
                                                     "Flak",
                                                     "Howitzer",
                                                     "Artillery",
                                                     "Armoured Car",
                                                     "Light Tank",
                                                     "Main Battle Tank",
                                                     "Heavy Tank",
                                                     "Close Support Tank",
                                                     "Long Range SAM",
                                                     "Flame Tank",
                                                     "Airborne AT",
                                                     "SP ATGW",
                                                     "Engineer",
                                                     "SP Artillery",
                                                     "SP Flak",
                                                     "APC (Wheel)",
                                                     "APC (Halftrack)",
                                                     "APC (Track)",
                                                     "Utility Vehicle",
                                                     "Medium Truck?",
                                                     "Heavy Truck",
                                                     "Manpack SAM",
                                                     "SP SAM",
                                                     "Rocket Arty",
                                                     "Scout Vehicle",
                                                     "Light Ambhibian",
                                                     "Heavy Ambhibian",
                                                     "Amphibian Tank",
                                                     "Mine Clearing Tank",
                                                     "Engineer Tank",
                                                     "SP Mortar",
                                                     "SP AT Gun",
                                                     "Heavy Infantry",
                                                     "Landing Barge",
                                                     "Assault Boat",
                                                     "LCS",
                                                     "Aircraft",
                                                     "Sniper",
                                                     "LCG",
                                                     "Transport Helicopter",
                                                     "Barge Carrier",
                                                     "Motorcycle",
                                                     "Attack Helicopter",
                                                     "Light Infantry",
                                                     "AT - Wheeled",
                                                     "OBs Helo - Do NOT use",
                                                     "Crew",
                                                     "HQ",
                                                     "Ammo Carrier",
                                                     "FO Vehicle",
                                                     "Scout",
                                                     "Airborne IFV"};

// These codes start at 1, so each text stands one place below its code: Small Arms at position 0
// is code 1, Flame at 7 is code 8 and Napalm at 17 is code 18. WeaponClassName makes up the
// difference; an extra entry at the front would shift every class.
constexpr std::array<const char*, 18> WeaponClasses = {"Small Arms (Rifles, SMGs etc)",
                                                       "Light Infantry Support (LMGs, LAWs etc)",
                                                       "Heavy Infantry Support (MMGs, Mortars, etc)",
                                                       "FLAK, AA capable MG/Autocannon",
                                                       "Tank MG,AutoCannon (CMG, BMG)",
                                                       "Guns,Howitzers < c. 101mm",
                                                       "Guns,Howitzers > c. 101mm",
                                                       "Flame",
                                                       "Howitzer (indirect capable arty)",
                                                       "Naval Artillery",
                                                       "Aircraft Weapon",
                                                       "Surface to Air Missile",
                                                       "Anti Tank Missile",
                                                       "Aircraft Cluster Bomb",
                                                       "Non Aircraft Cluster Munition, FASCAM etc",
                                                       "Anti Radiation Missile",
                                                       "Air to Surface Missile, LGB",
                                                       "Napalm"};

// Code 1 has the text "UNKNOWN", which is also what MoveClassName returns for a code outside the
// table. A caller that has to tell the two apart must look at the code, not at the text.
constexpr std::array<const char*, 5> MoveClasses = {"Default", "UNKNOWN", "Wheel", "AT - Wheel", "Track"};

// N is deduced from the table passed in, so the bound in the check follows each table's own size
// and one body serves tables of different lengths.
template<size_t N>
QString Lookup(const std::array<const char*, N>& table, int index, const char* fallback)
{
    // N is cast to int so that both comparisons are signed. Negative positions are refused here,
    // before the cast to size_t below would turn them into huge indexes. For the nations N is 51,
    // so 50 is the last position read and 51 gives the fallback.
    if (index < 0 || index >= int(N))
        return QString::fromLatin1(fallback);
    // The texts are read as Latin-1, one character per byte. That is exact for the plain ASCII
    // they hold now; a letter outside ASCII saved as UTF-8 would come out as two or more wrong
    // characters.
    return QString::fromLatin1(table[size_t(index)]);
}

} // namespace

// The code is the table position, unchanged, so 0 is a real nation and not a mark for "none".
QString NationName(int code) { return Lookup(Nations, code, "Unknown"); }
QString UnitClassName(int code) { return Lookup(UnitClasses, code, "Unknown Class"); }
// Codes count from 1 and positions from 0, hence the subtraction. Code 1 reads position 0 and code
// 18 reads position 17; code 0 becomes -1 and code 19 becomes 18, and Lookup answers both with the
// fallback.
QString WeaponClassName(int code) { return Lookup(WeaponClasses, code - 1, "Unknown Class"); }
QString MoveClassName(int code) { return Lookup(MoveClasses, code, "UNKNOWN"); }

// The known codes are 0 to 4 and then 10. A table would need filler texts for 5 to 9, while here
// they fall to the default branch with every other code.
QString FormationPageName(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Default");
    case 1: return QStringLiteral("Armour");
    case 2: return QStringLiteral("Artillery");
    case 3: return QStringLiteral("Infantry");
    case 4: return QStringLiteral("Misc.");
    // This code is out of sequence, so it cannot be worked out by counting on from 4.
    case 10: return QStringLiteral("Battalion HQ.");
    default: return QStringLiteral("Unknown");
    }
}

// This numbering is separate from the page codes above: 2 is "Company" here but "Artillery" there,
// and the battalion HQ is 5 here but 10 there. A code passed to the wrong function can still give
// a believable text.
QString FormationTypeName(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Platoon");
    case 2: return QStringLiteral("Company");
    case 4: return QStringLiteral("Naval");
    case 5: return QStringLiteral("Bn HQ");
    // Codes 0 and 3 end here as well as those above 5 and the negative ones. Unlike the page
    // codes, 0 has no "Default" text.
    default: return QStringLiteral("Unknown");
    }
}

} // namespace vz
