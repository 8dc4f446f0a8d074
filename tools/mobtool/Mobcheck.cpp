#include "Mobcheck.h"

#include "Formcount.h"
#include "Mobfields.h"

namespace vz::mobtool {

namespace {

constexpr int FirstYear = 50;
constexpr int LastYear = 99;

void CheckYears(const QString& who, int from, int until, QStringList& out)
{
    if (from < FirstYear || from > LastYear || until < FirstYear || until > LastYear)
        out << who + QStringLiteral(": years %1..%2 outside 1950..1999").arg(from + 1900).arg(until + 1900);
    else if (from > until)
        out << who + QStringLiteral(": years reversed (%1..%2)").arg(from + 1900).arg(until + 1900);
}

// What a slot value names, when that is a problem; empty when it names a record.
QString SlotProblem(const TMobData& doc, unsigned v)
{
    switch (SlotKind(v)) {
    case TSlotKind::Unit:
        return doc.Units[int(v)].IsEmpty() ? QStringLiteral("names unit %1, which is empty").arg(v) : QString();
    case TSlotKind::Formation:
        return doc.Formations[int(v) - SubFormationBase].IsEmpty()
            ? QStringLiteral("names formation %1, which is empty").arg(int(v) - SubFormationBase)
            : QString();
    case TSlotKind::Nothing: return QStringLiteral("value %1 names nothing").arg(v);
    case TSlotKind::Empty: break;
    }
    return {};
}

} // namespace

QStringList CheckMob(const TMobData& doc)
{
    QStringList out;
    for (int i = 1; i <= MaxUnits; ++i) {
        const TUnitRec& u = doc.Units[i];
        if (u.IsEmpty())
            continue;
        const QString who = QStringLiteral("unit %1").arg(i);
        for (const TUnitField& f : UnitFields()) {
            if (f.Ref != TRefTarget::Weapon)
                continue;
            for (int s = 1; s <= f.Count; ++s) {
                const int w = int(f.Get(u, s));
                if (w > MaxWeapons)
                    out << who + QStringLiteral(": weapon slot %1 names no weapon (%2)").arg(s).arg(w);
                else if (w != 0 && doc.Weapons[w].IsEmpty())
                    out << who + QStringLiteral(": weapon slot %1 names weapon %2, which is empty").arg(s).arg(w);
            }
        }
        CheckYears(who, u.AvailFrom, u.AvailUntil, out);
    }
    for (int i = 1; i <= MaxFormations; ++i) {
        const TFormationRec& f = doc.Formations[i];
        if (f.IsEmpty())
            continue;
        const QString who = QStringLiteral("formation %1").arg(i);
        const auto values = SlotValues(f);
        bool any = false;
        for (int s = 1; s <= FormationSlotCount; ++s) {
            const unsigned v = values[size_t(s - 1)];
            any = any || v != 0;
            const QString p = SlotProblem(doc, v);
            if (!p.isEmpty())
                out << who + QStringLiteral(": slot %1 ").arg(s) + p;
        }
        if (any && SlotKind(values[0]) != TSlotKind::Unit)
            out << who + QStringLiteral(": slot 1 is not a unit (%1)").arg(values[0]);
        const int count = CountFormationUnits(doc, values);
        if (count > FormationUnitLimit)
            out << who + QStringLiteral(": %1 units, more than %2").arg(count).arg(FormationUnitLimit);
        CheckYears(who, f.AvailFrom, f.AvailUntil, out);
    }
    return out;
}

} // namespace vz::mobtool
