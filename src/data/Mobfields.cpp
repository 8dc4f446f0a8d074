/*
 * Describes, as three tables, where the fields of unit, weapon and formation records lie in the
 * mob file and how to read and set them. Num derives width, count, largest value and access
 * functions from the member's type at compile time; Code, Ref and Flag then refine the result.
 * CodeText turns a coded value into words, and ColumnByteMask walks the same tables to mark the
 * file bytes they cover, so a changed row alters the mask too.
 */
#include "Mobfields.h"

#include "Reftables.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace vz {

namespace {

// The element type and count of a record member: a number, or a TOneBased array.
template<typename T>
struct TShape {
    using Elem = T;
    // A plain number counts as one element, which lets GetAt and SetAt tell it from an array.
    static constexpr int Count = 1;
};
template<typename T, int N>
struct TShape<TOneBased<T, N>> {
    using Elem = T;
    static constexpr int Count = N;
};

// The reference must be stripped: the expression yields an lvalue reference, which would never
// match the TOneBased specialisation, and arrays would then count as one element.
template<typename Rec, auto M>
using TMemberOf = std::remove_cvref_t<decltype(std::declval<Rec&>().*M)>;

// Element k counts from 1 for an array and is ignored for a plain number. Both kinds thus share
// one function signature, which the table can hold as a pointer.
template<typename Rec, auto M>
unsigned GetAt(const Rec& r, int k)
{
    if constexpr (TShape<TMemberOf<Rec, M>>::Count == 1)
        return r.*M;
    else
        return (r.*M)[k];
}

// The cast keeps only the low bits, so v has to be within the field's Max beforehand: 300 put into
// a uint8_t would be stored as 44.
template<typename Rec, auto M>
void SetAt(Rec& r, int k, unsigned v)
{
    using TElem = typename TShape<TMemberOf<Rec, M>>::Elem;
    if constexpr (TShape<TMemberOf<Rec, M>>::Count == 1)
        r.*M = static_cast<TElem>(v);
    else
        (r.*M)[k] = static_cast<TElem>(v);
}

// A numeric field in a column of its own (stride 0), or sharing a column whose
// entries are stride bytes wide, its element k at first + step * (k - 1).
template<typename Rec, auto M>
constexpr TFieldDef<Rec> Num(const char* name, int base, int stride = 0, int first = 0, int step = 0)
{
    using TElem = typename TShape<TMemberOf<Rec, M>>::Elem;
    // For a plain uint16_t member this gives Width 2, Max 65535, Stride 2 and Step 2. An array of
    // four bytes gets Stride 4 and Step 1, its elements side by side. Only members that share a
    // column need stride, first and step spelled out.
    constexpr int count = TShape<TMemberOf<Rec, M>>::Count;
    constexpr int width = int(sizeof(TElem));
    TFieldDef<Rec> f {};
    f.Name = name;
    f.Kind = TFieldKind::Number;
    f.Count = count;
    f.Width = width;
    f.Max = unsigned(std::numeric_limits<TElem>::max());
    f.Base = base;
    f.Stride = stride ? stride : count * width;
    f.First = first;
    f.Step = step ? step : width;
    f.Get = &GetAt<Rec, M>;
    f.Set = &SetAt<Rec, M>;
    return f;
}

template<typename Rec>
constexpr TFieldDef<Rec> NameField(int base)
{
    TFieldDef<Rec> f {};
    f.Name = "Name";
    f.Kind = TFieldKind::Name;
    f.Count = 1;
    f.Width = f.Stride = f.Step = TMobName::MaxLen;
    f.Base = base;
    return f; // Get and Set stay null: the name is the record's Name member
}

// Works on a copy and replaces only the kind and its table, so the layout and access functions set
// by Num carry over. Ref does the same for references; as both set Kind, a field is one or the
// other.
template<typename Rec>
constexpr TFieldDef<Rec> Code(TFieldDef<Rec> f, TCodeTable table)
{
    f.Kind = TFieldKind::Code;
    f.Code = table;
    return f;
}

template<typename Rec>
constexpr TFieldDef<Rec> Ref(TFieldDef<Rec> f, TRefTarget target)
{
    f.Kind = TFieldKind::Reference;
    f.Ref = target;
    return f;
}

// Flags are added to those already there and Kind is kept, so this can wrap a Ref, as the Wpn row
// does.
template<typename Rec>
constexpr TFieldDef<Rec> Flag(TFieldDef<Rec> f, uint8_t flags)
{
    f.Flags = uint8_t(f.Flags | flags);
    return f;
}

using U = TUnitRec;
using W = TWeaponRec;
using F = TFormationRec;

// Rows do not follow file order: Vision at 25750 stands after Survive at 28000. A field's place
// comes from its own numbers, not from the row before it. In the shared armour column SteelArmour
// fills bytes 0 to 6 of a unit's 14-byte entry and HeatArmour bytes 7 to 13.
const TUnitField UnitTable[] = {
    NameField<U>(9250),
    Code(Num<U, &U::ClassId>("ClassId", 13000), TCodeTable::UnitClass),
    Num<U, &U::Graphic>("Graphic", 28500),
    Num<U, &U::Picture>("Picture", 25250),
    Num<U, &U::Size>("Size", 13500),
    Num<U, &U::Men>("Men", 13750),
    Flag(Ref(Num<U, &U::Wpn>("Wpn", 14000), TRefTarget::Weapon), PerWeaponSlot),
    // HE 1, AP 1, HE 2, AP 2, ... in one column
    Flag(Num<U, &U::WpnHE>("WpnHE", 15000, 8, 0, 2), PerWeaponSlot),
    Flag(Num<U, &U::WpnAP>("WpnAP", 15000, 8, 1, 2), PerWeaponSlot),
    Num<U, &U::Speed>("Speed", 17000),
    // the seven steel values, then the seven anti-HEAT values, in one column
    Num<U, &U::SteelArmour>("SteelArmour", 17250, 14, 0),
    Num<U, &U::HeatArmour>("HeatArmour", 17250, 14, 7),
    Num<U, &U::ReactiveArmour>("ReactiveArmour", 20750),
    Num<U, &U::Radio>("Radio", 24000),
    Flag(Num<U, &U::AvailFrom>("AvailFrom", 24250), StoredYear),
    Flag(Num<U, &U::AvailUntil>("AvailUntil", 24500), StoredYear),
    Num<U, &U::Cost>("Cost", 24750),
    Code(Num<U, &U::Nation>("Nation", 25000), TCodeTable::Nation),
    Num<U, &U::FireControl>("FireControl", 26000),
    Num<U, &U::SabotAmmo>("SabotAmmo", 26250),
    Num<U, &U::HeatAmmo>("HeatAmmo", 26500),
    Num<U, &U::Stabiliser>("Stabiliser", 27000),
    Num<U, &U::Survive>("Survive", 28000),
    Num<U, &U::Vision>("Vision", 25750),
    Num<U, &U::SwimSpeed>("SwimSpeed", 29000),
    Num<U, &U::SmokeDischargers>("SmokeDischargers", 29500),
    Num<U, &U::RateOfFire>("RateOfFire", 26750),
    Num<U, &U::Lift>("Lift", 27750),
    Num<U, &U::LoadCost>("LoadCost", 28250),
    Num<U, &U::EW>("EW", 27500),
    Num<U, &U::Rangefinder>("Rangefinder", 27250),
    Code(Num<U, &U::MoveClass>("MoveClass", 29250), TCodeTable::MoveClass),
};

// Rows that share a column repeat its base and stride and differ only in first, so a change to
// either number has to be made in both rows of the pair.
const TWeaponField WeaponTable[] = {
    NameField<W>(0),
    Code(Num<W, &W::WpnClass>("WpnClass", 3750), TCodeTable::WeaponClass),
    Num<W, &W::Size>("Size", 4250),
    Num<W, &W::ProjSize>("ProjSize", 4500),
    // The penetration pair holds HE before AP, the kill pair AP before HE, and
    // the kill column starts one byte early (weapon 1's APKill is byte 5251).
    Num<W, &W::HEPen>("HEPen", 4750, 2, 0),
    Num<W, &W::HEKill>("HEKill", 5249, 2, 1),
    Num<W, &W::APPen>("APPen", 4750, 2, 1),
    Num<W, &W::APKill>("APKill", 5249, 2, 0),
    Num<W, &W::Accuracy>("Accuracy", 5750),
    Num<W, &W::Range>("Range", 6000),
    Num<W, &W::SabotRange>("SabotRange", 6250),
    Num<W, &W::SabotPen>("SabotPen", 6500),
    Num<W, &W::HEATPen>("HEATPen", 6750),
};

// No two formation fields share a column, so Num's defaults do for all of them; the entry for
// Slots is as wide as its whole array.
const TFormationField FormationTable[] = {
    NameField<F>(32500),
    Code(Num<F, &F::Nation>("Nation", 35500), TCodeTable::Nation),
    Flag(Num<F, &F::AvailFrom>("AvailFrom", 37700), StoredYear),
    Flag(Num<F, &F::AvailUntil>("AvailUntil", 37900), StoredYear),
    Code(Num<F, &F::Category>("Category", 38100), TCodeTable::FormationPage),
    Code(Num<F, &F::FormType>("FormType", 38300), TCodeTable::FormationType),
    Ref(Num<F, &F::Slots>("Slots", 38500), TRefTarget::Member),
};

// Records and elements count from 1, bytes from 0. Going by element keeps shared columns exact:
// WpnHE marks the even bytes of an 8-byte entry and WpnAP the odd ones. The index into mask is not
// checked, so the offsets of all N records must stay below MobFileSize.
template<typename Rec, int N>
void MarkColumns(std::array<bool, MobFileSize>& mask)
{
    for (const TFieldDef<Rec>& f : FieldsOf<Rec>())
        for (int i = 1; i <= N; ++i)
            for (int k = 1; k <= f.Count; ++k)
                for (int b = 0; b < f.Width; ++b)
                    mask[size_t(f.Offset(i, k) + b)] = true;
}

} // namespace

std::span<const TUnitField> UnitFields() { return UnitTable; }
std::span<const TWeaponField> WeaponFields() { return WeaponTable; }
std::span<const TFormationField> FormationFields() { return FormationTable; }

QString CodeText(TCodeTable table, unsigned code)
{
    // Capping before the conversion keeps a huge code from turning into a negative int: 0xFFFFFFFF
    // is looked up as 65535, not as -1.
    const int c = int(std::min(code, 0xFFFFu));
    switch (table) {
    case TCodeTable::Nation: return NationName(c);
    case TCodeTable::UnitClass: return UnitClassName(c);
    case TCodeTable::WeaponClass: return WeaponClassName(c);
    case TCodeTable::MoveClass: return MoveClassName(c);
    case TCodeTable::FormationPage: return FormationPageName(c);
    case TCodeTable::FormationType: return FormationTypeName(c);
    // None has no names, so it leaves the switch and gives an empty string.
    case TCodeTable::None: break;
    }
    return {};
}

const std::array<bool, MobFileSize>& ColumnByteMask()
{
    // Built on the first call and shared afterwards; C++ guarantees that a local static is
    // initialised once even when threads race for it. Bytes that no table row covers stay false.
    static const std::array<bool, MobFileSize> mask = [] {
        std::array<bool, MobFileSize> m {};
        MarkColumns<TUnitRec, MaxUnits>(m);
        MarkColumns<TWeaponRec, MaxWeapons>(m);
        MarkColumns<TFormationRec, MaxFormations>(m);
        return m;
    }();
    return mask;
}

} // namespace vz
