#pragma once
// What the formation editor shows for its ten slots, said without a window:
// the name beside a slot, its lamp and time text, the unit count with its error
// text, and the purchase-screen preview lines.
//
// Slot values: 0 empty, 1..249 a unit, 1001..1199 a sub-formation (formation
// value - 1000). Any other value names nothing: its name is "?", its lamp is
// unlit, it has no time text, it counts as one entry and the preview lists it as
// "ERROR!". Nothing here reads outside the document's arrays.
#include "Formcount.h"
#include "Mobrecords.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vz {

using TSlotValues = std::array<unsigned, FormationSlotCount>;

constexpr int PreviewRowCount = 100; // rows of the preview grid
constexpr int PreviewSelectedRow = 60; // row selected after each fill
constexpr unsigned FirstSlotMax = 249; // slot 1 holds a unit only
constexpr unsigned OtherSlotMax = 1199; // slots 2..10: a unit or a platoon

// Highest value that leaving slot box i (1..10) keeps.
unsigned SlotMax(int slot);

// Text of the name label beside a slot holding v.
QString SlotNameText(const TMobData& doc, unsigned v);

// True when v is a sub-formation: its slot picture shows the lit lamp.
bool SlotLampOn(unsigned v);

// Time label of a slot holding v: "from/until" of a sub-formation, else empty.
QString SlotTimeText(const TMobData& doc, unsigned v);

// " ERROR! > 40 Units " when count is above the limit, else empty.
QString UnitCountErrorText(int count);
bool UnitCountOverLimit(int count);

// The purchase-screen preview of ten slot values: at most PreviewRowCount lines.
// Units are listed as letter, counter, ">  ", name; each sub-formation starts a
// new letter after an empty line (or after "ERROR - slot 1 not a unit!" when no
// unit came before it) and lists its non-empty entries, "ERROR!" for any entry
// that is not a unit number.
QStringList PreviewLines(const TMobData& doc, const TSlotValues& values);

// Everything the slot summary shows, derived from ten slot values and the
// committed formations of the document.
struct TSlotSummary {
    int Count = 0;
    QString CountText; // UnitCountStr
    QString ErrorText; // UcountErrorStr
    std::array<QString, FormationSlotCount> Times; // Slot1Time..Slot10Time
    QStringList Preview; // FormationDisplaygrid rows
};
TSlotSummary SummarizeSlots(const TMobData& doc, const TSlotValues& values);

} // namespace vz
