#pragma once
// The fields of each record kind, described once: name, type and width, storage
// range, place in the file, place in the record, and what the value means. The
// codec, the CSV export, mobtool and the editors' field rows are built on these
// tables; nothing else lists the fields of a record.
#include "Mobrecords.h"

#include <QString>
#include <array>
#include <span>
#include <string_view>

namespace vz {

// What a field's value is.
enum class TFieldKind : uint8_t {
    Number, // a plain quantity
    Name, // the record's name (15 bytes in the file, NUL-padded)
    Code, // a code into a reference table (Code names the table)
    Reference, // a reference to another record of the same mob (Ref says which kind)
};

// The reference table of a Code field.
enum class TCodeTable : uint8_t { None, Nation, UnitClass, WeaponClass, MoveClass, FormationPage, FormationType };

// The records a Reference field names.
enum class TRefTarget : uint8_t {
    None,
    Weapon, // 0 = none, 1..249 a weapon
    Member, // a formation slot: 0 = empty, 1..249 a unit, 1001..1199 a formation
};

enum TFieldFlags : uint8_t {
    NoFlags = 0,
    StoredYear = 1, // year minus 1900
    PerWeaponSlot = 2, // element k belongs to weapon slot k (Wpn, WpnHE, WpnAP)
};

template<typename Rec>
struct TFieldDef {
    const char* Name; // the record field's name ("Cost", "SteelArmour"), also its JSON key
    TFieldKind Kind;
    TCodeTable Code;
    TRefTarget Ref;
    uint8_t Flags;
    int Count; // elements: 1 for a single value
    int Width; // bytes per element in the file: 1, 2 (low byte first) or 15 (a name)
    unsigned Max; // storage range 0..Max (0 for the name)
    // Element k (1..Count) of record i (1..N) starts at file byte
    // Base + Stride * i + First + Step * (k - 1). Stride is the column's entry width.
    int Base, Stride, First, Step;
    // Numbers: element k of a record, 1-based. Null for the name, which is the
    // record's Name member.
    unsigned (*Get)(const Rec& r, int k);
    void (*Set)(Rec& r, int k, unsigned v);

    bool IsName() const { return Kind == TFieldKind::Name; }
    bool IsYear() const { return (Flags & StoredYear) != 0; }
    int Offset(int record, int element) const { return Base + Stride * record + First + Step * (element - 1); }
};

using TUnitField = TFieldDef<TUnitRec>;
using TWeaponField = TFieldDef<TWeaponRec>;
using TFormationField = TFieldDef<TFormationRec>;

// Every field of each kind in record order, the name first.
std::span<const TUnitField> UnitFields();
std::span<const TWeaponField> WeaponFields();
std::span<const TFormationField> FormationFields();

// The field table of a record type, for code written once for all three kinds.
template<typename Rec>
std::span<const TFieldDef<Rec>> FieldsOf();
template<>
inline std::span<const TUnitField> FieldsOf<TUnitRec>()
{
    return UnitFields();
}
template<>
inline std::span<const TWeaponField> FieldsOf<TWeaponRec>()
{
    return WeaponFields();
}
template<>
inline std::span<const TFormationField> FieldsOf<TFormationRec>()
{
    return FormationFields();
}

// The field of that name; null when there is none.
template<typename Rec>
const TFieldDef<Rec>* FindField(const char* name)
{
    for (const TFieldDef<Rec>& f : FieldsOf<Rec>())
        if (std::string_view(f.Name) == name)
            return &f;
    return nullptr;
}

// The text of a Code field's value from its reference table.
QString CodeText(TCodeTable table, unsigned code);

// One flag per file byte: true where the byte lies in some field's entry.
const std::array<bool, MobFileSize>& ColumnByteMask();

} // namespace vz
