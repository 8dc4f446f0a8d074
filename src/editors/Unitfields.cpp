/*
 * Describes the edit fields of a unit record as one table and supplies the small text rules that
 * go with them. UnitFieldDefs() builds the table on first use and FindUnitField() searches that
 * same table by name, so both work on one set of rows. The other functions hold no state: they
 * turn a picture number into its digits and file name, raise a year that is too low, and choose
 * the notes shown for aircraft classes.
 */
#include "Unitfields.h"

namespace vz {

// The first string differs in every row, while the second repeats where a record field has several
// slots. The number after it tells those slots apart, counting from 1: "Wpn" runs from 1 to 4 and
// "SteelArmour" from 1 to 7. Hence a new row needs its own first string and the right slot number,
// or two controls would describe the same value. The irregular spellings, such as "Unitcrew" and
// "unitWpn1HEAT", are part of the names and must match wherever the names are used.
const std::vector<TUnitFieldDef>& UnitFieldDefs()
{
    // Built once, at the first call, and kept for the rest of the run. The template arguments tie
    // the rows to TUnitRec and TUnitExtra. Most rows end at the TUnitExtra value and leave the
    // last members to their defaults; the move class row and the four weapon rows set them. The
    // weapon rows carry 249 twice, which is also the highest weapon number in the weapon pick
    // list.
    static const std::vector<TUnitFieldDef> defs = BindRows<TUnitRec, TUnitExtra>({
        {"UnitTypeNo", "ClassId", 1, TMaskKind::Right2, "", "Class", 255, TUnitExtra::AirNotes},
        {"UnitNation", "Nation", 1, TMaskKind::Right2, "", "Nation", NoExitMax, TUnitExtra::None},
        {"UnitMoveClass", "MoveClass", 1, TMaskKind::Right2, "", "Move Class", NoExitMax, TUnitExtra::None,
         StorageLimit, false},
        {"UnitCost", "Cost", 1, TMaskKind::Right3, "Unit Cost in buy points", "Cost", 255, TUnitExtra::None},
        {"Unitcrew", "Men", 1, TMaskKind::Right2, "Vehicle crew or squad size", "Crew", 99, TUnitExtra::None},
        {"UnitSize", "Size", 1, TMaskKind::Right2, "Affects spotting, hitting", "Size", 99, TUnitExtra::None},
        {"UnitSpeed", "Speed", 1, TMaskKind::Right3, "Basic road speed in hexes", "Speed", 255, TUnitExtra::None},
        {"UnitSwim", "SwimSpeed", 1, TMaskKind::Right3, "if not 0, unit can swim", "Swim", 255, TUnitExtra::None},
        {"UnitGraphic", "Graphic", 1, TMaskKind::Left3, "The DI2 icon number", "Graphic", 255, TUnitExtra::None},
        {"UnitPicture", "Picture", 1, TMaskKind::Fixed5, "the number of the lbm file", "Picture", NoExitMax,
         TUnitExtra::Picture},
        {"UnitAvailable", "AvailFrom", 1, TMaskKind::Right2, "First year unit available, 50-99", "Available", 99,
         TUnitExtra::YearFloor},
        {"UnitUnAvailable", "AvailUntil", 1, TMaskKind::Right2, "Last year unit is available 50-99", "Until", 99,
         TUnitExtra::YearFloor},
        {"UnitEW", "EW", 1, TMaskKind::Right2, "Ew value, used in AA fire", "EW", 255, TUnitExtra::None},
        {"UnitRadio", "Radio", 1, TMaskKind::Right2, "Radio % chance - second digit is a rarity factor", "Radio %", 255,
         TUnitExtra::None},
        {"UnitLift", "Lift", 1, TMaskKind::Right3, "Lift capacity, in 'men' - 1xx light guns etc, 2xx heavier", "Lift",
         255, TUnitExtra::None},
        {"UnitLoadCost", "LoadCost", 1, TMaskKind::Right3,
         "An indication as to how much load cost involved in carrying the unit", "L/Cost", 255, TUnitExtra::None},
        {"UnitVision", "Vision", 1, TMaskKind::Right2, "0= no N/F capability, 40+ sees through smoke", "Vision", 255,
         TUnitExtra::None},
        {"UnitFC", "FireControl", 1, TMaskKind::Right3, "How sophisticated the weapon control is", "Fire Control", 255,
         TUnitExtra::None},
        {"UnitRF", "Rangefinder", 1, TMaskKind::Right3, "0= no range finder, 14 = Laser R/F", "Range Finder", 255,
         TUnitExtra::None},
        {"UnitStabilise", "Stabiliser", 1, TMaskKind::Right3, "0= no stabilisation, to 5 = best", "Stabiliser", 255,
         TUnitExtra::None},
        {"UnitROF", "RateOfFire", 1, TMaskKind::Right2, "Max number of shots, 9 appears to be highest used",
         "Rate of Fire", 255, TUnitExtra::None},
        {"UnitSD", "SmokeDischargers", 1, TMaskKind::Right2, "0 = no smoke disharger 1+ = Number of smoke salvoes",
         "Smoke Dischargers", 255, TUnitExtra::None},
        {"UnitWpn1", "Wpn", 1, TMaskKind::Right3, "", "Weapon 1", 249, TUnitExtra::WeaponLabel, 249},
        {"UnitWpn2", "Wpn", 2, TMaskKind::Right3, "", "Weapon 2", 249, TUnitExtra::WeaponLabel, 249},
        {"UnitWpn3", "Wpn", 3, TMaskKind::Right3, "", "Weapon 3", 249, TUnitExtra::WeaponLabel, 249},
        {"UnitWpn4", "Wpn", 4, TMaskKind::Right3, "", "Weapon 4", 249, TUnitExtra::WeaponLabel, 249},
        {"UnitWpn1HE", "WpnHE", 1, TMaskKind::Right3, "No of High Explosive rounds", "HE 1", 255, TUnitExtra::None},
        {"UnitWpn2HE", "WpnHE", 2, TMaskKind::Right3, "No of High Explosive rounds", "HE 2", 255, TUnitExtra::None},
        {"UnitWpn3HE", "WpnHE", 3, TMaskKind::Right3, "No of High Explosive rounds", "HE 3", 255, TUnitExtra::None},
        {"UnitWpn4HE", "WpnHE", 4, TMaskKind::Right3, "No of High Explosive rounds", "HE 4", 255, TUnitExtra::None},
        {"UnitWpn1AP", "WpnAP", 1, TMaskKind::Right3, "No of Armour Piercing rounds", "AP 1", 255, TUnitExtra::None},
        {"UnitWpn2AP", "WpnAP", 2, TMaskKind::Right3, "No of Armour Piercing rounds", "AP 2", 255, TUnitExtra::None},
        {"UnitWpn3AP", "WpnAP", 3, TMaskKind::Right3, "No of Armour Piercing rounds", "AP 3", 255, TUnitExtra::None},
        {"UnitWpn4AP", "WpnAP", 4, TMaskKind::Right3, "No of Armour Piercing rounds", "AP 4", 255, TUnitExtra::None},
        {"UnitWpn1sabot", "SabotAmmo", 1, TMaskKind::Right3, "Number of sabot rounds for slot 1 wpn", "Sabot", 255,
         TUnitExtra::None},
        {"unitWpn1HEAT", "HeatAmmo", 1, TMaskKind::Right3, "Number of HEAT rounds for slot 1 wpn", "HEAT", 255,
         TUnitExtra::None},
        {"UnitSteelHF", "SteelArmour", 1, TMaskKind::Right3, "", "Steel Hull F", 255, TUnitExtra::None},
        {"UnitSteelHS", "SteelArmour", 2, TMaskKind::Right3, "", "Steel Hull S", 255, TUnitExtra::None},
        {"UnitSteelHR", "SteelArmour", 3, TMaskKind::Right3, "", "Steel Hull R", 255, TUnitExtra::None},
        {"UnitSteelTF", "SteelArmour", 4, TMaskKind::Right3, "", "Steel Turret F", 255, TUnitExtra::None},
        {"UnitSteelTS", "SteelArmour", 5, TMaskKind::Right3, "", "Steel Turret S", 255, TUnitExtra::None},
        {"UnitSteelTR", "SteelArmour", 6, TMaskKind::Right3, "", "Steel Turret R", 255, TUnitExtra::None},
        {"UnitSteelTop", "SteelArmour", 7, TMaskKind::Right3, "", "Steel Top", 255, TUnitExtra::None},
        {"UnitHeatHF", "HeatArmour", 1, TMaskKind::Right3, "Anti-HEAT armour, hull front", "HEAT Hull F", 255,
         TUnitExtra::None},
        {"UnitHeatHS", "HeatArmour", 2, TMaskKind::Right3, "", "HEAT Hull S", 255, TUnitExtra::None},
        {"UnitHeatHR", "HeatArmour", 3, TMaskKind::Right3, "", "HEAT Hull R", 255, TUnitExtra::None},
        {"UnitHeatTF", "HeatArmour", 4, TMaskKind::Right3, "", "HEAT Turret F", 255, TUnitExtra::None},
        {"UnitHeatTS", "HeatArmour", 5, TMaskKind::Right3, "", "HEAT Turret S", 255, TUnitExtra::None},
        {"UnitHeatTR", "HeatArmour", 6, TMaskKind::Right3, "", "HEAT Turret R", 255, TUnitExtra::None},
        {"UnitHeatTop", "HeatArmour", 7, TMaskKind::Right3, "", "HEAT Top", 255, TUnitExtra::None},
        {"UnitReactHF", "ReactiveArmour", 1, TMaskKind::Right3, "ERA, hull front - max 9 normally", "Reactive Hull F",
         255, TUnitExtra::None},
        {"UnitReactHS", "ReactiveArmour", 2, TMaskKind::Right3, "ERA, hull side - max 9 normally", "Reactive Hull S",
         255, TUnitExtra::None},
        {"UnitReactHR", "ReactiveArmour", 3, TMaskKind::Right3, "", "Reactive Hull R", 255, TUnitExtra::None},
        {"UnitReactTF", "ReactiveArmour", 4, TMaskKind::Right3, "ERA, turret front - max 9 normally",
         "Reactive Turret F", 255, TUnitExtra::None},
        {"UnitReactTS", "ReactiveArmour", 5, TMaskKind::Right3, "ERA, turret side - max 9 normally",
         "Reactive Turret S", 255, TUnitExtra::None},
        {"UnitReactTR", "ReactiveArmour", 6, TMaskKind::Right3, "ERA, turret rear - max 9 normally",
         "Reactive Turret R", 255, TUnitExtra::None},
        {"UnitReactTop", "ReactiveArmour", 7, TMaskKind::Right3, "ERA, vehicle top - max 9 normally", "Reactive Top",
         255, TUnitExtra::None},
        {"UnitSurvive", "Survive", 1, TMaskKind::Right3, "", "Survivability", 255, TUnitExtra::None},
    });
    // The reference stays valid after the return because the vector is static; callers share it
    // and cannot change it.
    return defs;
}

const TUnitFieldDef* FindUnitField(const QString& name)
{
    // A span owns nothing and copies no row. It can be handed on here because the vector behind it
    // outlives the call; a span over a temporary vector would be left dangling.
    return FindRow(std::span<const TUnitFieldDef>(UnitFieldDefs()), name);
}

// Pads with zeros to five digits, so 42 becomes "00042" and 0 becomes "00000". Five is a minimum:
// 123456 would keep its six digits.
QString PictureDigits(unsigned n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

// Uses the padded digits, so picture 42 gives "pm00042.bmp". The result is a bare file name
// without a folder, and nothing here checks that the file exists.
QString PictureFileName(unsigned n) { return QStringLiteral("pm") + PictureDigits(n) + QStringLiteral(".bmp"); }

// Raises a year below the floor to the floor itself. The limit is inclusive: a text equal to
// YearFloorValue passes. If the floor were 50, "49" would come back as "50", while "50" and "73"
// would stay as they are.
QString ApplyYearFloor(const QString& text)
{
    // The floor is cast to unsigned so that both sides of the comparison have the same signedness.
    // A text that passes is returned exactly as it came, not rebuilt from its number, so any
    // padding in it survives.
    return FieldValue(text, 0xFFFF) < unsigned(YearFloorValue) ? QString::number(YearFloorValue) : text;
}

// Three separate codes, not a range: 45, 46, 48 and 49 give false. Both notes below depend on this
// test, so a class added here gets the two of them at once.
bool IsAircraftClass(unsigned classId) { return classId == 44 || classId == 47 || classId == 50; }

// Gives an empty text for other classes, so the result can be shown without testing the class
// first: 44 gives the note, 45 clears it. The blank at the end belongs to the text.
QString AirNote1(unsigned classId)
{
    return IsAircraftClass(classId) ? QStringLiteral("For Aircraft, AP Value = No. of Cannon ") : QString();
}

// The companion of AirNote1(), with the same test, so for a given class either both notes have
// text or both are empty. It explains how the armour values are read for aircraft.
QString AirNote2(unsigned classId)
{
    return IsAircraftClass(classId) ? QStringLiteral("Front Armour = Durability, Side armour = Armour") : QString();
}

} // namespace vz
