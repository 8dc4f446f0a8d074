/*
 * Turns the uses of one weapon, unit or formation into a heading, text lines and matching record
 * numbers. The kind chooses the search, the wording and the table that supplies the names. Records
 * and Lines grow together, so equal indexes mean the same use.
 */
#include "Useslines.h"

#include "Mobuses.h"

#include <algorithm>

namespace vz {

namespace {

QString Line(int number, const TMobName& name)
{
    // Pads the number to three digits: 7 becomes "007 - " and the name.
    return QStringLiteral("%1 - ").arg(number, 3, 10, QLatin1Char('0')) + name.ToQString();
}

QString SlotsText(const std::vector<int>& held)
{
    QStringList numbers;
    for (int s : held)
        numbers << QString::number(s);
    // One slot gives "  (slot 2)", two give "  (slots 2, 5)".
    return (held.size() == 1 ? QStringLiteral("  (slot ") : QStringLiteral("  (slots ")) +
        numbers.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

TUsesList UsesList(const TMobData& mob, TUsesKind kind, int record)
{
    TUsesList out;
    std::vector<TRecordUse> uses;
    QString what, found, none;
    switch (kind) {
    case TUsesKind::UnitsOfWeapon:
        uses = UnitsUsingWeapon(mob, record);
        // The clamp only keeps the name lookup in range; the search and the printed number use
        // record unchanged.
        what = QStringLiteral("weapon ") + Line(record, mob.Weapons[std::clamp(record, 1, MaxWeapons)].Name);
        found = QStringLiteral("Units that carry %1:");
        none = QStringLiteral("No unit carries %1.");
        break;
    case TUsesKind::FormationsOfUnit:
        uses = FormationsUsingUnit(mob, record);
        what = QStringLiteral("unit ") + Line(record, mob.Units[std::clamp(record, 1, MaxUnits)].Name);
        found = QStringLiteral("Formations that hold %1:");
        none = QStringLiteral("No formation holds %1.");
        out.TargetPage = 2;
        break;
    case TUsesKind::FormationsOfFormation:
        uses = FormationsUsingFormation(mob, record);
        what = QStringLiteral("formation ") + Line(record, mob.Formations[std::clamp(record, 1, MaxFormations)].Name);
        found = QStringLiteral("Formations that hold %1 as a platoon:");
        none = QStringLiteral("No formation holds %1 as a platoon.");
        out.TargetPage = 2;
        break;
    }
    // A record without a name would end in a bare dash: "weapon 007 - " is cut to "weapon 007".
    if (what.endsWith(QStringLiteral(" - ")))
        what.chop(3);
    out.Heading = (uses.empty() ? none : found).arg(what);
    for (const TRecordUse& use : uses) {
        // Page 0 takes names from the units, other pages from the formations.
        const TMobName& name = out.TargetPage == 0 ? mob.Units[use.Record].Name : mob.Formations[use.Record].Name;
        out.Records.push_back(use.Record);
        out.Lines << Line(use.Record, name) + SlotsText(use.Slots);
    }
    return out;
}

} // namespace vz
