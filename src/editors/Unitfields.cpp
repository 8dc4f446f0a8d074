#include "Unitfields.h"

#include <type_traits>

namespace vz {

const std::vector<TUnitFieldDef>& UnitFieldDefs()
{
    static const std::vector<TUnitFieldDef> defs = {
        {"UnitTypeNo", TMaskKind::Right2, "", "Class", 255, TUnitExtra::ClassLabel, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.ClassId; },
         [](TUnitRec& r, unsigned v) { r.ClassId = static_cast<std::remove_cvref_t<decltype(r.ClassId)>>(v); }},
        {"UnitNation", TMaskKind::Right2, "", "Nation", NoExitMax, TUnitExtra::NationLabel, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.Nation; },
         [](TUnitRec& r, unsigned v) { r.Nation = static_cast<std::remove_cvref_t<decltype(r.Nation)>>(v); }},
        {"UnitMoveClass", TMaskKind::Right2, "", "Move Class", NoExitMax, TUnitExtra::MoveClassLabel, 0, 255, false,
         [](const TUnitRec& r) -> unsigned { return r.MoveClass; },
         [](TUnitRec& r, unsigned v) { r.MoveClass = static_cast<std::remove_cvref_t<decltype(r.MoveClass)>>(v); }},
        {"UnitCost", TMaskKind::Right3, "Unit Cost in buy points", "Cost", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.Cost; },
         [](TUnitRec& r, unsigned v) { r.Cost = static_cast<std::remove_cvref_t<decltype(r.Cost)>>(v); }},
        {"Unitcrew", TMaskKind::Right2, "Vehicle crew or squad size", "Crew", 99, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.Men; },
         [](TUnitRec& r, unsigned v) { r.Men = static_cast<std::remove_cvref_t<decltype(r.Men)>>(v); }},
        {"UnitSize", TMaskKind::Right2, "Affects spotting, hitting", "Size", 99, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.Size; },
         [](TUnitRec& r, unsigned v) { r.Size = static_cast<std::remove_cvref_t<decltype(r.Size)>>(v); }},
        {"UnitSpeed", TMaskKind::Right3, "Basic road speed in hexes", "Speed", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.Speed; },
         [](TUnitRec& r, unsigned v) { r.Speed = static_cast<std::remove_cvref_t<decltype(r.Speed)>>(v); }},
        {"UnitSwim", TMaskKind::Right3, "if not 0, unit can swim", "Swim", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.SwimSpeed; },
         [](TUnitRec& r, unsigned v) { r.SwimSpeed = static_cast<std::remove_cvref_t<decltype(r.SwimSpeed)>>(v); }},
        {"UnitGraphic", TMaskKind::Left3, "The DI2 icon number", "Graphic", 255, TUnitExtra::None, 0, 65535, true,
         [](const TUnitRec& r) -> unsigned { return r.Graphic; },
         [](TUnitRec& r, unsigned v) { r.Graphic = static_cast<std::remove_cvref_t<decltype(r.Graphic)>>(v); }},
        {"UnitPicture", TMaskKind::Fixed5, "the number of the lbm file", "Picture", NoExitMax, TUnitExtra::Picture, 0,
         MaxPicture, true, [](const TUnitRec& r) -> unsigned { return r.Picture; },
         [](TUnitRec& r, unsigned v) { r.Picture = static_cast<std::remove_cvref_t<decltype(r.Picture)>>(v); }},
        {"UnitAvailable", TMaskKind::Right2, "First year unit available, 50-99", "Available", 99, TUnitExtra::YearFloor,
         0, 255, true, [](const TUnitRec& r) -> unsigned { return r.AvailFrom; },
         [](TUnitRec& r, unsigned v) { r.AvailFrom = static_cast<std::remove_cvref_t<decltype(r.AvailFrom)>>(v); }},
        {"UnitUnAvailable", TMaskKind::Right2, "Last year unit is available 50-99", "Until", 99, TUnitExtra::YearFloor,
         0, 255, true, [](const TUnitRec& r) -> unsigned { return r.AvailUntil; },
         [](TUnitRec& r, unsigned v) { r.AvailUntil = static_cast<std::remove_cvref_t<decltype(r.AvailUntil)>>(v); }},
        {"UnitEW", TMaskKind::Right2, "Ew value, used in AA fire", "EW", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.EW; },
         [](TUnitRec& r, unsigned v) { r.EW = static_cast<std::remove_cvref_t<decltype(r.EW)>>(v); }},
        {"UnitRadio", TMaskKind::Right2, "Radio % chance - second digit is a rarity factor", "Radio %", 255,
         TUnitExtra::None, 0, 255, true, [](const TUnitRec& r) -> unsigned { return r.Radio; },
         [](TUnitRec& r, unsigned v) { r.Radio = static_cast<std::remove_cvref_t<decltype(r.Radio)>>(v); }},
        {"UnitLift", TMaskKind::Right3, "Lift capacity, in 'men' - 1xx light guns etc, 2xx heavier", "Lift", 255,
         TUnitExtra::None, 0, 255, true, [](const TUnitRec& r) -> unsigned { return r.Lift; },
         [](TUnitRec& r, unsigned v) { r.Lift = static_cast<std::remove_cvref_t<decltype(r.Lift)>>(v); }},
        {"UnitLoadCost", TMaskKind::Right3, "An indication as to how much load cost involved in carrying the unit",
         "L/Cost", 255, TUnitExtra::None, 0, 255, true, [](const TUnitRec& r) -> unsigned { return r.LoadCost; },
         [](TUnitRec& r, unsigned v) { r.LoadCost = static_cast<std::remove_cvref_t<decltype(r.LoadCost)>>(v); }},
        {"UnitVision", TMaskKind::Right2, "0= no N/F capability, 40+ sees through smoke", "Vision", 255,
         TUnitExtra::None, 0, 255, true, [](const TUnitRec& r) -> unsigned { return r.Vision; },
         [](TUnitRec& r, unsigned v) { r.Vision = static_cast<std::remove_cvref_t<decltype(r.Vision)>>(v); }},
        {"UnitFC", TMaskKind::Right3, "How sophisticated the weapon control is", "Fire Control", 255, TUnitExtra::None,
         0, 255, true, [](const TUnitRec& r) -> unsigned { return r.FireControl; },
         [](TUnitRec& r, unsigned v) { r.FireControl = static_cast<std::remove_cvref_t<decltype(r.FireControl)>>(v); }},
        {"UnitRF", TMaskKind::Right3, "0= no range finder, 14 = Laser R/F", "Range Finder", 255, TUnitExtra::None, 0,
         255, true, [](const TUnitRec& r) -> unsigned { return r.Rangefinder; },
         [](TUnitRec& r, unsigned v) { r.Rangefinder = static_cast<std::remove_cvref_t<decltype(r.Rangefinder)>>(v); }},
        {"UnitStabilise", TMaskKind::Right3, "0= no stabilisation, to 5 = best", "Stabiliser", 255, TUnitExtra::None, 0,
         255, true, [](const TUnitRec& r) -> unsigned { return r.Stabiliser; },
         [](TUnitRec& r, unsigned v) { r.Stabiliser = static_cast<std::remove_cvref_t<decltype(r.Stabiliser)>>(v); }},
        {"UnitROF", TMaskKind::Right2, "Max number of shots, 9 appears to be highest used", "Rate of Fire", 255,
         TUnitExtra::None, 0, 255, true, [](const TUnitRec& r) -> unsigned { return r.RateOfFire; },
         [](TUnitRec& r, unsigned v) { r.RateOfFire = static_cast<std::remove_cvref_t<decltype(r.RateOfFire)>>(v); }},
        {"UnitSD", TMaskKind::Right2, "0 = no smoke disharger 1+ = Number of smoke salvoes", "Smoke Dischargers", 255,
         TUnitExtra::None, 0, 255, true, [](const TUnitRec& r) -> unsigned { return r.SmokeDischargers; },
         [](TUnitRec& r, unsigned v) {
             r.SmokeDischargers = static_cast<std::remove_cvref_t<decltype(r.SmokeDischargers)>>(v);
         }},
        {"UnitWpn1", TMaskKind::Right3, "", "Weapon 1", 249, TUnitExtra::WeaponLabel, 1, 249, true,
         [](const TUnitRec& r) -> unsigned { return r.Wpn[1]; },
         [](TUnitRec& r, unsigned v) { r.Wpn[1] = static_cast<std::remove_cvref_t<decltype(r.Wpn[1])>>(v); }},
        {"UnitWpn2", TMaskKind::Right3, "", "Weapon 2", 249, TUnitExtra::WeaponLabel, 2, 249, true,
         [](const TUnitRec& r) -> unsigned { return r.Wpn[2]; },
         [](TUnitRec& r, unsigned v) { r.Wpn[2] = static_cast<std::remove_cvref_t<decltype(r.Wpn[2])>>(v); }},
        {"UnitWpn3", TMaskKind::Right3, "", "Weapon 3", 249, TUnitExtra::WeaponLabel, 3, 249, true,
         [](const TUnitRec& r) -> unsigned { return r.Wpn[3]; },
         [](TUnitRec& r, unsigned v) { r.Wpn[3] = static_cast<std::remove_cvref_t<decltype(r.Wpn[3])>>(v); }},
        {"UnitWpn4", TMaskKind::Right3, "", "Weapon 4", 249, TUnitExtra::WeaponLabel, 4, 249, true,
         [](const TUnitRec& r) -> unsigned { return r.Wpn[4]; },
         [](TUnitRec& r, unsigned v) { r.Wpn[4] = static_cast<std::remove_cvref_t<decltype(r.Wpn[4])>>(v); }},
        {"UnitWpn1HE", TMaskKind::Right3, "No of High Explosive rounds", "HE 1", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.WpnHE[1]; },
         [](TUnitRec& r, unsigned v) { r.WpnHE[1] = static_cast<std::remove_cvref_t<decltype(r.WpnHE[1])>>(v); }},
        {"UnitWpn2HE", TMaskKind::Right3, "No of High Explosive rounds", "HE 2", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.WpnHE[2]; },
         [](TUnitRec& r, unsigned v) { r.WpnHE[2] = static_cast<std::remove_cvref_t<decltype(r.WpnHE[2])>>(v); }},
        {"UnitWpn3HE", TMaskKind::Right3, "No of High Explosive rounds", "HE 3", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.WpnHE[3]; },
         [](TUnitRec& r, unsigned v) { r.WpnHE[3] = static_cast<std::remove_cvref_t<decltype(r.WpnHE[3])>>(v); }},
        {"UnitWpn4HE", TMaskKind::Right3, "No of High Explosive rounds", "HE 4", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.WpnHE[4]; },
         [](TUnitRec& r, unsigned v) { r.WpnHE[4] = static_cast<std::remove_cvref_t<decltype(r.WpnHE[4])>>(v); }},
        {"UnitWpn1AP", TMaskKind::Right3, "No of Armour Piercing rounds", "AP 1", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.WpnAP[1]; },
         [](TUnitRec& r, unsigned v) { r.WpnAP[1] = static_cast<std::remove_cvref_t<decltype(r.WpnAP[1])>>(v); }},
        {"UnitWpn2AP", TMaskKind::Right3, "No of Armour Piercing rounds", "AP 2", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.WpnAP[2]; },
         [](TUnitRec& r, unsigned v) { r.WpnAP[2] = static_cast<std::remove_cvref_t<decltype(r.WpnAP[2])>>(v); }},
        {"UnitWpn3AP", TMaskKind::Right3, "No of Armour Piercing rounds", "AP 3", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.WpnAP[3]; },
         [](TUnitRec& r, unsigned v) { r.WpnAP[3] = static_cast<std::remove_cvref_t<decltype(r.WpnAP[3])>>(v); }},
        {"UnitWpn4AP", TMaskKind::Right3, "No of Armour Piercing rounds", "AP 4", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.WpnAP[4]; },
         [](TUnitRec& r, unsigned v) { r.WpnAP[4] = static_cast<std::remove_cvref_t<decltype(r.WpnAP[4])>>(v); }},
        {"UnitWpn1sabot", TMaskKind::Right3, "Number of sabot rounds for slot 1 wpn", "Sabot", 255, TUnitExtra::None, 0,
         255, true, [](const TUnitRec& r) -> unsigned { return r.SabotAmmo; },
         [](TUnitRec& r, unsigned v) { r.SabotAmmo = static_cast<std::remove_cvref_t<decltype(r.SabotAmmo)>>(v); }},
        {"unitWpn1HEAT", TMaskKind::Right3, "Number of HEAT rounds for slot 1 wpn", "HEAT", 255, TUnitExtra::None, 0,
         255, true, [](const TUnitRec& r) -> unsigned { return r.HeatAmmo; },
         [](TUnitRec& r, unsigned v) { r.HeatAmmo = static_cast<std::remove_cvref_t<decltype(r.HeatAmmo)>>(v); }},
        {"UnitSteelHF", TMaskKind::Right3, "", "Steel Hull F", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.SteelArmour[1]; },
         [](TUnitRec& r, unsigned v) {
             r.SteelArmour[1] = static_cast<std::remove_cvref_t<decltype(r.SteelArmour[1])>>(v);
         }},
        {"UnitSteelHS", TMaskKind::Right3, "", "Steel Hull S", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.SteelArmour[2]; },
         [](TUnitRec& r, unsigned v) {
             r.SteelArmour[2] = static_cast<std::remove_cvref_t<decltype(r.SteelArmour[2])>>(v);
         }},
        {"UnitSteelHR", TMaskKind::Right3, "", "Steel Hull R", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.SteelArmour[3]; },
         [](TUnitRec& r, unsigned v) {
             r.SteelArmour[3] = static_cast<std::remove_cvref_t<decltype(r.SteelArmour[3])>>(v);
         }},
        {"UnitSteelTF", TMaskKind::Right3, "", "Steel Turret F", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.SteelArmour[4]; },
         [](TUnitRec& r, unsigned v) {
             r.SteelArmour[4] = static_cast<std::remove_cvref_t<decltype(r.SteelArmour[4])>>(v);
         }},
        {"UnitSteelTS", TMaskKind::Right3, "", "Steel Turret S", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.SteelArmour[5]; },
         [](TUnitRec& r, unsigned v) {
             r.SteelArmour[5] = static_cast<std::remove_cvref_t<decltype(r.SteelArmour[5])>>(v);
         }},
        {"UnitSteelTR", TMaskKind::Right3, "", "Steel Turret R", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.SteelArmour[6]; },
         [](TUnitRec& r, unsigned v) {
             r.SteelArmour[6] = static_cast<std::remove_cvref_t<decltype(r.SteelArmour[6])>>(v);
         }},
        {"UnitSteelTop", TMaskKind::Right3, "", "Steel Top", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.SteelArmour[7]; },
         [](TUnitRec& r, unsigned v) {
             r.SteelArmour[7] = static_cast<std::remove_cvref_t<decltype(r.SteelArmour[7])>>(v);
         }},
        {"UnitHeatHF", TMaskKind::Right3, "Anti-HEAT armour, hull front", "HEAT Hull F", 255, TUnitExtra::None, 0, 255,
         true, [](const TUnitRec& r) -> unsigned { return r.HeatArmour[1]; },
         [](TUnitRec& r, unsigned v) {
             r.HeatArmour[1] = static_cast<std::remove_cvref_t<decltype(r.HeatArmour[1])>>(v);
         }},
        {"UnitHeatHS", TMaskKind::Right3, "", "HEAT Hull S", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.HeatArmour[2]; },
         [](TUnitRec& r, unsigned v) {
             r.HeatArmour[2] = static_cast<std::remove_cvref_t<decltype(r.HeatArmour[2])>>(v);
         }},
        {"UnitHeatHR", TMaskKind::Right3, "", "HEAT Hull R", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.HeatArmour[3]; },
         [](TUnitRec& r, unsigned v) {
             r.HeatArmour[3] = static_cast<std::remove_cvref_t<decltype(r.HeatArmour[3])>>(v);
         }},
        {"UnitHeatTF", TMaskKind::Right3, "", "HEAT Turret F", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.HeatArmour[4]; },
         [](TUnitRec& r, unsigned v) {
             r.HeatArmour[4] = static_cast<std::remove_cvref_t<decltype(r.HeatArmour[4])>>(v);
         }},
        {"UnitHeatTS", TMaskKind::Right3, "", "HEAT Turret S", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.HeatArmour[5]; },
         [](TUnitRec& r, unsigned v) {
             r.HeatArmour[5] = static_cast<std::remove_cvref_t<decltype(r.HeatArmour[5])>>(v);
         }},
        {"UnitHeatTR", TMaskKind::Right3, "", "HEAT Turret R", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.HeatArmour[6]; },
         [](TUnitRec& r, unsigned v) {
             r.HeatArmour[6] = static_cast<std::remove_cvref_t<decltype(r.HeatArmour[6])>>(v);
         }},
        {"UnitHeatTop", TMaskKind::Right3, "", "HEAT Top", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.HeatArmour[7]; },
         [](TUnitRec& r, unsigned v) {
             r.HeatArmour[7] = static_cast<std::remove_cvref_t<decltype(r.HeatArmour[7])>>(v);
         }},
        {"UnitReactHF", TMaskKind::Right3, "ERA, hull front - max 9 normally", "Reactive Hull F", 255, TUnitExtra::None,
         0, 255, true, [](const TUnitRec& r) -> unsigned { return r.ReactiveArmour[1]; },
         [](TUnitRec& r, unsigned v) {
             r.ReactiveArmour[1] = static_cast<std::remove_cvref_t<decltype(r.ReactiveArmour[1])>>(v);
         }},
        {"UnitReactHS", TMaskKind::Right3, "ERA, hull side - max 9 normally", "Reactive Hull S", 255, TUnitExtra::None,
         0, 255, true, [](const TUnitRec& r) -> unsigned { return r.ReactiveArmour[2]; },
         [](TUnitRec& r, unsigned v) {
             r.ReactiveArmour[2] = static_cast<std::remove_cvref_t<decltype(r.ReactiveArmour[2])>>(v);
         }},
        {"UnitReactHR", TMaskKind::Right3, "", "Reactive Hull R", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.ReactiveArmour[3]; },
         [](TUnitRec& r, unsigned v) {
             r.ReactiveArmour[3] = static_cast<std::remove_cvref_t<decltype(r.ReactiveArmour[3])>>(v);
         }},
        {"UnitReactTF", TMaskKind::Right3, "ERA, turret front - max 9 normally", "Reactive Turret F", 255,
         TUnitExtra::None, 0, 255, true, [](const TUnitRec& r) -> unsigned { return r.ReactiveArmour[4]; },
         [](TUnitRec& r, unsigned v) {
             r.ReactiveArmour[4] = static_cast<std::remove_cvref_t<decltype(r.ReactiveArmour[4])>>(v);
         }},
        {"UnitReactTS", TMaskKind::Right3, "ERA, turret side - max 9 normally", "Reactive Turret S", 255,
         TUnitExtra::None, 0, 255, true, [](const TUnitRec& r) -> unsigned { return r.ReactiveArmour[5]; },
         [](TUnitRec& r, unsigned v) {
             r.ReactiveArmour[5] = static_cast<std::remove_cvref_t<decltype(r.ReactiveArmour[5])>>(v);
         }},
        {"UnitReactTR", TMaskKind::Right3, "ERA, turret rear - max 9 normally", "Reactive Turret R", 255,
         TUnitExtra::None, 0, 255, true, [](const TUnitRec& r) -> unsigned { return r.ReactiveArmour[6]; },
         [](TUnitRec& r, unsigned v) {
             r.ReactiveArmour[6] = static_cast<std::remove_cvref_t<decltype(r.ReactiveArmour[6])>>(v);
         }},
        {"UnitReactTop", TMaskKind::Right3, "ERA, vehicle top - max 9 normally", "Reactive Top", 255, TUnitExtra::None,
         0, 255, true, [](const TUnitRec& r) -> unsigned { return r.ReactiveArmour[7]; },
         [](TUnitRec& r, unsigned v) {
             r.ReactiveArmour[7] = static_cast<std::remove_cvref_t<decltype(r.ReactiveArmour[7])>>(v);
         }},
        {"UnitSurvive", TMaskKind::Right3, "", "Survivability", 255, TUnitExtra::None, 0, 255, true,
         [](const TUnitRec& r) -> unsigned { return r.Survive; },
         [](TUnitRec& r, unsigned v) { r.Survive = static_cast<std::remove_cvref_t<decltype(r.Survive)>>(v); }},
    };
    return defs;
}

const TUnitFieldDef* FindUnitField(const QString& name)
{
    for (const TUnitFieldDef& d : UnitFieldDefs())
        if (name == QLatin1String(d.Name))
            return &d;
    return nullptr;
}

QString PictureDigits(unsigned n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); }

QString PictureFileName(unsigned n) { return QStringLiteral("pm") + PictureDigits(n) + QStringLiteral(".bmp"); }

QString UnitFieldText(const TUnitFieldDef& def, const TUnitRec& rec)
{
    const unsigned v = def.Get(rec);
    return def.Kind == TMaskKind::Fixed5 ? PictureDigits(v) : QString::number(v);
}

void StoreUnitField(const TUnitFieldDef& def, const QString& text, TUnitRec& rec)
{
    def.Set(rec, FieldValue(text, def.CommitMax));
}

QString ApplyYearFloor(const QString& text)
{
    return FieldValue(text, 0xFFFF) < unsigned(YearFloorValue) ? QString::number(YearFloorValue) : text;
}

bool IsAircraftClass(unsigned classId) { return classId == 44 || classId == 47 || classId == 50; }

QString AirNote1(unsigned classId)
{
    return IsAircraftClass(classId) ? QStringLiteral("For Aircraft, AP Value = No. of Cannon ") : QString();
}

QString AirNote2(unsigned classId)
{
    return IsAircraftClass(classId) ? QStringLiteral("Front Armour = Durability, Side armour = Armour") : QString();
}

} // namespace vz
