#include "Mobfields.h"

#include <limits>
#include <type_traits>

namespace vz::mobtool {
namespace {

template<typename T>
constexpr unsigned MaxOf()
{
    return std::numeric_limits<std::remove_cvref_t<T>>::max();
}

} // namespace

#define VZ_ONE(Rec, F)                                                                                                 \
    TFieldDef<Rec>                                                                                                     \
    {                                                                                                                  \
#F, 1, MaxOf < decltype(Rec::F)>(),                                                                            \
            [](const Rec& r, int) -> unsigned { return r.F; },                                                         \
                                                            [](Rec & r, int,                                           \
                                                               unsigned v) { r.F = static_cast<decltype(Rec::F)>(v); } \
    }

#define VZ_ARRAY(Rec, F)                                                                                               \
    TFieldDef<Rec>                                                                                                     \
    {                                                                                                                  \
#F, decltype(Rec::F)::Count(), MaxOf<decltype(Rec::F.Items[0])>(),    \
                   [](const Rec& r, int k) -> unsigned { return r.F[k]; },                \
                   [](Rec& r, int k, unsigned v) {                                        \
                       r.F[k] = static_cast<std::remove_cvref_t<decltype(r.F[k])>>(v);    \
                   }                                                \
    }

std::span<const TFieldDef<TUnitRec>> UnitFields()
{
    static const TFieldDef<TUnitRec> fields[] = {
        VZ_ONE(TUnitRec, ClassId),
        VZ_ONE(TUnitRec, Graphic),
        VZ_ONE(TUnitRec, Picture),
        VZ_ONE(TUnitRec, Size),
        VZ_ONE(TUnitRec, Men),
        VZ_ARRAY(TUnitRec, Wpn),
        VZ_ARRAY(TUnitRec, WpnHE),
        VZ_ARRAY(TUnitRec, WpnAP),
        VZ_ONE(TUnitRec, Speed),
        VZ_ARRAY(TUnitRec, SteelArmour),
        VZ_ARRAY(TUnitRec, HeatArmour),
        VZ_ARRAY(TUnitRec, ReactiveArmour),
        VZ_ONE(TUnitRec, Radio),
        VZ_ONE(TUnitRec, AvailFrom),
        VZ_ONE(TUnitRec, AvailUntil),
        VZ_ONE(TUnitRec, Cost),
        VZ_ONE(TUnitRec, Nation),
        VZ_ONE(TUnitRec, FireControl),
        VZ_ONE(TUnitRec, SabotAmmo),
        VZ_ONE(TUnitRec, HeatAmmo),
        VZ_ONE(TUnitRec, Stabiliser),
        VZ_ONE(TUnitRec, Survive),
        VZ_ONE(TUnitRec, Vision),
        VZ_ONE(TUnitRec, SwimSpeed),
        VZ_ONE(TUnitRec, SmokeDischargers),
        VZ_ONE(TUnitRec, RateOfFire),
        VZ_ONE(TUnitRec, Lift),
        VZ_ONE(TUnitRec, LoadCost),
        VZ_ONE(TUnitRec, EW),
        VZ_ONE(TUnitRec, Rangefinder),
        VZ_ONE(TUnitRec, MoveClass),
    };
    return fields;
}

std::span<const TFieldDef<TWeaponRec>> WeaponFields()
{
    static const TFieldDef<TWeaponRec> fields[] = {
        VZ_ONE(TWeaponRec, WpnClass),   VZ_ONE(TWeaponRec, Size),     VZ_ONE(TWeaponRec, ProjSize),
        VZ_ONE(TWeaponRec, HEPen),      VZ_ONE(TWeaponRec, HEKill),   VZ_ONE(TWeaponRec, APPen),
        VZ_ONE(TWeaponRec, APKill),     VZ_ONE(TWeaponRec, Accuracy), VZ_ONE(TWeaponRec, Range),
        VZ_ONE(TWeaponRec, SabotRange), VZ_ONE(TWeaponRec, SabotPen), VZ_ONE(TWeaponRec, HEATPen),
    };
    return fields;
}

std::span<const TFieldDef<TFormationRec>> FormationFields()
{
    static const TFieldDef<TFormationRec> fields[] = {
        VZ_ONE(TFormationRec, Nation),   VZ_ONE(TFormationRec, AvailFrom), VZ_ONE(TFormationRec, AvailUntil),
        VZ_ONE(TFormationRec, Category), VZ_ONE(TFormationRec, FormType),  VZ_ARRAY(TFormationRec, Slots),
    };
    return fields;
}

#undef VZ_ONE
#undef VZ_ARRAY

} // namespace vz::mobtool
