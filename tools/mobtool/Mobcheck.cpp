#include "Mobcheck.h"

#include "Formcount.h"
#include "Mobfields.h"

#include <QStringList>

namespace vz::mobtool {

namespace {

constexpr int FirstYear = 50;
constexpr int LastYear = 99;

// Collects the problems of one record under its kind and number.
struct TReport {
    std::vector<TProblem>& Out;
    const char* Kind;
    int Number;
    QString Who; // "unit 12"
    void Add(const char* rule, const QString& text) { Out.push_back({Kind, Number, rule, Who + text}); }
};

void CheckYears(TReport& r, int from, int until)
{
    if (from < FirstYear || from > LastYear || until < FirstYear || until > LastYear)
        r.Add("years-outside", QStringLiteral(": years %1..%2 outside 1950..1999").arg(from + 1900).arg(until + 1900));
    else if (from > until)
        r.Add("years-reversed", QStringLiteral(": years reversed (%1..%2)").arg(from + 1900).arg(until + 1900));
}

// What slot s holding v names, when that is a problem.
void CheckSlot(TReport& r, const TMobData& doc, int s, unsigned v)
{
    const QString slot = QStringLiteral(": slot %1 ").arg(s);
    switch (SlotKind(v)) {
    case TSlotKind::Unit:
        if (doc.Units[int(v)].IsEmpty())
            r.Add("slot-empty-unit", slot + QStringLiteral("names unit %1, which is empty").arg(v));
        break;
    case TSlotKind::Formation:
        if (doc.Formations[int(v) - SubFormationBase].IsEmpty())
            r.Add("slot-empty-formation",
                  slot + QStringLiteral("names formation %1, which is empty").arg(int(v) - SubFormationBase));
        break;
    case TSlotKind::Nothing: r.Add("slot-names-nothing", slot + QStringLiteral("value %1 names nothing").arg(v)); break;
    case TSlotKind::Empty: break;
    }
}

// "slot 2 (formation 020 - Mech Plt) > slot 1 (unit 045 - BMP-2)"
QString PathText(const TMobData& doc, const std::vector<TSlotStep>& path)
{
    QStringList steps;
    for (const TSlotStep& s : path)
        steps << QStringLiteral("slot %1 (").arg(s.Slot) + SlotStepText(doc, s) + QLatin1Char(')');
    return steps.join(QStringLiteral(" > "));
}

// Members not available in years the formation is, and platoons that lead back up.
void CheckMembers(TReport& r, const TMobData& doc, int f)
{
    const TFormationAvail a = FormationAvailability(doc, f);
    for (const TMemberGap& g : a.Gaps) {
        r.Add("member-years",
              QStringLiteral(": ") + PathText(doc, g.Path) + QStringLiteral(" is not available ") +
                  YearRangesText(g.Missing));
        r.Out.back().Path = g.Path;
        r.Out.back().Missing = g.Missing;
    }
    for (const TFormationCycle& c : a.Cycles) {
        // Told at each formation on the cycle, by the way back to itself; a formation
        // that only holds one is told by its members, not once for every way in.
        if (c.Path.empty() || c.Path.back().Number != f)
            continue;
        r.Add("formation-cycle",
              QStringLiteral(": ") + PathText(doc, c.Path) +
                  QStringLiteral(" names a formation it is already inside (a cycle)"));
        r.Out.back().Path = c.Path;
    }
}

} // namespace

std::vector<TProblem> CheckMob(const TMobData& doc)
{
    std::vector<TProblem> out;
    for (int i = 1; i <= MaxUnits; ++i) {
        const TUnitRec& u = doc.Units[i];
        if (u.IsEmpty())
            continue;
        TReport r {out, "units", i, QStringLiteral("unit %1").arg(i)};
        for (const TUnitField& f : UnitFields()) {
            if (f.Ref != TRefTarget::Weapon)
                continue;
            for (int s = 1; s <= f.Count; ++s) {
                const int w = int(f.Get(u, s));
                if (w > MaxWeapons)
                    r.Add("weapon-names-nothing",
                          QStringLiteral(": weapon slot %1 names no weapon (%2)").arg(s).arg(w));
                else if (w != 0 && doc.Weapons[w].IsEmpty())
                    r.Add("weapon-empty",
                          QStringLiteral(": weapon slot %1 names weapon %2, which is empty").arg(s).arg(w));
            }
        }
        CheckYears(r, u.AvailFrom, u.AvailUntil);
    }
    for (int i = 1; i <= MaxFormations; ++i) {
        const TFormationRec& f = doc.Formations[i];
        if (f.IsEmpty())
            continue;
        TReport r {out, "formations", i, QStringLiteral("formation %1").arg(i)};
        const auto values = SlotValues(f);
        bool any = false;
        for (int s = 1; s <= FormationSlotCount; ++s) {
            const unsigned v = values[size_t(s - 1)];
            any = any || v != 0;
            CheckSlot(r, doc, s, v);
        }
        if (any && SlotKind(values[0]) != TSlotKind::Unit)
            r.Add("slot-1-not-unit", QStringLiteral(": slot 1 is not a unit (%1)").arg(values[0]));
        const int count = CountFormationUnits(doc, values);
        if (count > FormationUnitLimit)
            r.Add("over-unit-limit", QStringLiteral(": %1 units, more than %2").arg(count).arg(FormationUnitLimit));
        CheckYears(r, f.AvailFrom, f.AvailUntil);
        CheckMembers(r, doc, i);
    }
    return out;
}

} // namespace vz::mobtool
