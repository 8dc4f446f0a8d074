/*
 * Counts and texts are worked out from one stored record at a time, with no recursion, so a
 * formation that holds itself cannot cause a loop; a formation number out of range is caught
 * before it is used as an index.
 */
#include "Formcount.h"

namespace vz {

namespace {
bool IsFormationNumber(int f) { return f >= 1 && f <= MaxFormations; }
} // namespace

int CountSlotEntries(const TMobData& doc, int f)
{
    if (!IsFormationNumber(f))
        return 0;
    int n = 0;
    for (uint16_t v : doc.Formations[f].Slots)
        n += v != 0 ? 1 : 0;
    return n;
}

QString FormationTimeText(const TMobData& doc, int f)
{
    if (!IsFormationNumber(f))
        return {};
    const TFormationRec& r = doc.Formations[f];
    return QStringLiteral("%1/%2").arg(r.AvailFrom).arg(r.AvailUntil);
}

int CountFormationUnits(const TMobData& doc, const std::array<unsigned, FormationSlotCount>& values)
{
    int count = 0;
    for (unsigned v : values) {
        switch (SlotKind(v)) {
        // Value 1017 means formation 17; if six of its slots are filled, it adds 6.
        case TSlotKind::Formation: count += CountSlotEntries(doc, int(v) - SubFormationBase); break;
        case TSlotKind::Unit:
        case TSlotKind::Nothing: count += 1; break;
        case TSlotKind::Empty: break;
        }
    }
    return count;
}

std::array<unsigned, FormationSlotCount> SlotValues(const TFormationRec& rec)
{
    std::array<unsigned, FormationSlotCount> out {};
    for (int i = 1; i <= FormationSlotCount; ++i)
        out[size_t(i - 1)] = rec.Slots[i];
    return out;
}

} // namespace vz
