// mobtool show DIR NN [units|weapons|formations] [--record N]: the mob window's
// list lines, or every field of one record with its meaning from the tables.
#include "Mobverbs.h"
#include "Reftables.h"
#include "Toolargs.h"

#include <QCommandLineParser>

namespace vz::mobtool {

namespace {

const char* const Usage = "show DIR NN [units|weapons|formations] [--record N]";

QString Line(int i, const TMobName& name)
{
    return QStringLiteral("%1 - ").arg(i, 3, 10, QLatin1Char('0')) + name.ToQString();
}

template<typename Arr>
void ListLines(const Arr& records, QTextStream& out)
{
    for (int i = 1; i <= records.Count(); ++i)
        out << Line(i, records[i].Name) << '\n';
}

QString Named(int code, const QString& text)
{
    return QString::number(code) + QStringLiteral(" (") + text + QLatin1Char(')');
}
QString Year(int stored)
{
    return QString::number(stored) + QStringLiteral(" (") + QString::number(stored + 1900) + QLatin1Char(')');
}

template<typename Arr>
QString ArrayText(const Arr& a)
{
    QStringList parts;
    for (auto v : a)
        parts << QString::number(v);
    return parts.join(QLatin1Char(' '));
}

QString WeaponRef(const TMobData& doc, int w)
{
    if (w == 0)
        return QStringLiteral("0 (empty slot)");
    if (w > MaxWeapons)
        return QString::number(w) + QStringLiteral(" (no such weapon)");
    return QString::number(w) + QStringLiteral(" (") + doc.Weapons[w].Name.ToQString() + QLatin1Char(')');
}

QString SlotRef(const TMobData& doc, int v)
{
    switch (SlotKind(unsigned(v))) {
    case TSlotKind::Empty: return QStringLiteral("0 (empty)");
    case TSlotKind::Unit:
        return QString::number(v) + QStringLiteral(" (unit ") + QString::number(v) + QStringLiteral(": ") +
            doc.Units[v].Name.ToQString() + QLatin1Char(')');
    case TSlotKind::Formation: {
        const int f = v - SubFormationBase;
        return QString::number(v) + QStringLiteral(" (formation ") + QString::number(f) + QStringLiteral(": ") +
            doc.Formations[f].Name.ToQString() + QLatin1Char(')');
    }
    case TSlotKind::Nothing: break;
    }
    return QString::number(v) + QStringLiteral(" (names nothing)");
}

void ShowUnit(const TMobData& doc, int i, QTextStream& out)
{
    const TUnitRec& u = doc.Units[i];
    auto f = [&](const char* name, const QString& value) { out << name << ": " << value << '\n'; };
    auto n = [&](const char* name, int value) { f(name, QString::number(value)); };
    out << "Unit " << i << '\n';
    f("Name", u.Name.ToQString());
    f("ClassId", Named(u.ClassId, UnitClassName(u.ClassId)));
    n("Graphic", u.Graphic);
    n("Picture", u.Picture);
    n("Size", u.Size);
    n("Men", u.Men);
    for (int s = 1; s <= 4; ++s) {
        out << "Wpn[" << s << "]: " << WeaponRef(doc, u.Wpn[s]) << '\n';
        out << "WpnHE[" << s << "]: " << u.WpnHE[s] << '\n';
        out << "WpnAP[" << s << "]: " << u.WpnAP[s] << '\n';
    }
    n("Speed", u.Speed);
    f("SteelArmour", ArrayText(u.SteelArmour));
    f("HeatArmour", ArrayText(u.HeatArmour));
    f("ReactiveArmour", ArrayText(u.ReactiveArmour));
    n("Radio", u.Radio);
    f("AvailFrom", Year(u.AvailFrom));
    f("AvailUntil", Year(u.AvailUntil));
    n("Cost", u.Cost);
    f("Nation", Named(u.Nation, NationName(u.Nation)));
    n("FireControl", u.FireControl);
    n("SabotAmmo", u.SabotAmmo);
    n("HeatAmmo", u.HeatAmmo);
    n("Stabiliser", u.Stabiliser);
    n("Survive", u.Survive);
    n("Vision", u.Vision);
    n("SwimSpeed", u.SwimSpeed);
    n("SmokeDischargers", u.SmokeDischargers);
    n("RateOfFire", u.RateOfFire);
    n("Lift", u.Lift);
    n("LoadCost", u.LoadCost);
    n("EW", u.EW);
    n("Rangefinder", u.Rangefinder);
    f("MoveClass", Named(u.MoveClass, MoveClassName(u.MoveClass)));
}

void ShowWeapon(const TMobData& doc, int i, QTextStream& out)
{
    const TWeaponRec& w = doc.Weapons[i];
    auto n = [&](const char* name, int value) { out << name << ": " << value << '\n'; };
    out << "Weapon " << i << '\n';
    out << "Name: " << w.Name.ToQString() << '\n';
    out << "WpnClass: " << Named(w.WpnClass, WeaponClassName(w.WpnClass)) << '\n';
    n("Size", w.Size);
    n("ProjSize", w.ProjSize);
    n("HEPen", w.HEPen);
    n("HEKill", w.HEKill);
    n("APPen", w.APPen);
    n("APKill", w.APKill);
    n("Accuracy", w.Accuracy);
    n("Range", w.Range);
    n("SabotRange", w.SabotRange);
    n("SabotPen", w.SabotPen);
    n("HEATPen", w.HEATPen);
}

void ShowFormation(const TMobData& doc, int i, QTextStream& out)
{
    const TFormationRec& r = doc.Formations[i];
    out << "Formation " << i << '\n';
    out << "Name: " << r.Name.ToQString() << '\n';
    out << "Nation: " << Named(r.Nation, NationName(r.Nation)) << '\n';
    out << "AvailFrom: " << Year(r.AvailFrom) << '\n';
    out << "AvailUntil: " << Year(r.AvailUntil) << '\n';
    out << "Category: " << Named(r.Category, FormationPageName(r.Category)) << '\n';
    out << "FormType: " << Named(r.FormType, FormationTypeName(r.FormType)) << '\n';
    for (int s = 1; s <= FormationSlotCount; ++s)
        out << "Slots[" << s << "]: " << SlotRef(doc, r.Slots[s]) << '\n';
}

int RunShow(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    const QCommandLineOption record(QStringLiteral("record"), QStringLiteral("one record's fields"),
                                    QStringLiteral("N"));
    parser.addOption(record);
    if (!parser.parse(QStringList {QStringLiteral("mobtool")} + args)) {
        err << "mobtool: " << parser.errorText() << "\nmobtool: usage: mobtool " << Usage << '\n';
        return ExitError;
    }
    const QStringList pos = parser.positionalArguments();
    if (pos.size() < 2 || pos.size() > 3) {
        err << "mobtool: usage: mobtool " << Usage << '\n';
        return ExitError;
    }
    const auto number = ParseMobNumber(pos[1]);
    if (!number) {
        err << "mobtool: not a mob number (0..50): " << pos[1] << '\n';
        return ExitError;
    }
    const QString kind = pos.size() == 3 ? pos[2] : QString();
    if (!kind.isEmpty() && kind != QLatin1String("units") && kind != QLatin1String("weapons") &&
        kind != QLatin1String("formations")) {
        err << "mobtool: unknown record kind '" << kind << "' (units, weapons or formations)\n";
        return ExitError;
    }
    const int last = kind == QLatin1String("formations") ? MaxFormations : MaxUnits;
    std::optional<int> rec;
    if (parser.isSet(record)) {
        if (kind.isEmpty()) {
            err << "mobtool: --record needs a record kind (units, weapons or formations)\n";
            return ExitError;
        }
        rec = ParseNumber(parser.value(record), 1, last);
        if (!rec) {
            err << "mobtool: no such record: " << parser.value(record) << " (1.." << last << ")\n";
            return ExitError;
        }
    }
    const auto doc = LoadMob(AbsoluteDir(pos[0]), *number, err);
    if (!doc)
        return ExitError;
    if (rec) {
        if (kind == QLatin1String("units"))
            ShowUnit(*doc, *rec, out);
        else if (kind == QLatin1String("weapons"))
            ShowWeapon(*doc, *rec, out);
        else
            ShowFormation(*doc, *rec, out);
        return ExitOk;
    }
    if (kind.isEmpty() || kind == QLatin1String("units")) {
        if (kind.isEmpty())
            out << "Units\n";
        ListLines(doc->Units, out);
    }
    if (kind.isEmpty() || kind == QLatin1String("weapons")) {
        if (kind.isEmpty())
            out << "Weapons\n";
        ListLines(doc->Weapons, out);
    }
    if (kind.isEmpty() || kind == QLatin1String("formations")) {
        if (kind.isEmpty())
            out << "Formations\n";
        ListLines(doc->Formations, out);
    }
    return ExitOk;
}

} // namespace

VZ_MOBTOOL_VERB("show", Usage, "the mob window's list lines (001 - Name); --record N: every field of one record",
                RunShow);

} // namespace vz::mobtool
