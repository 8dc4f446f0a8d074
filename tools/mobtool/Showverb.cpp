// mobtool show DIR NN [units|weapons|formations] [--record N]: the mob window's
// list lines, or every field of one record with its meaning from the tables.
#include "Mobfields.h"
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

// One value with its meaning: a code's table text, a year, the record referred to.
template<typename Rec>
QString ValueText(const TMobData& doc, const TFieldDef<Rec>& f, unsigned v)
{
    if (f.Kind == TFieldKind::Code)
        return Named(int(v), CodeText(f.Code, v));
    if (f.IsYear())
        return Year(int(v));
    if (f.Ref == TRefTarget::Weapon)
        return WeaponRef(doc, int(v));
    if (f.Ref == TRefTarget::Member)
        return SlotRef(doc, int(v));
    return QString::number(v);
}

template<typename Rec>
void Element(const TMobData& doc, const Rec& r, const TFieldDef<Rec>& f, int k, QTextStream& out)
{
    out << f.Name << '[' << k << "]: " << ValueText(doc, f, f.Get(r, k)) << '\n';
}

// Every field in record order, one line each. Arrays of plain numbers stand on
// one line; references are listed element by element, and the fields of the
// weapon slots slot by slot (Wpn[1], WpnHE[1], WpnAP[1], Wpn[2], ...).
template<typename Rec>
void ShowRecord(const TMobData& doc, const char* title, int i, const Rec& r, QTextStream& out)
{
    out << title << ' ' << i << '\n';
    const auto fields = FieldsOf<Rec>();
    bool slotsShown = false;
    for (const TFieldDef<Rec>& f : fields) {
        if (f.IsName()) {
            out << "Name: " << r.Name.ToQString() << '\n';
        } else if (f.Flags & PerWeaponSlot) {
            if (slotsShown)
                continue;
            slotsShown = true;
            for (int k = 1; k <= f.Count; ++k)
                for (const TFieldDef<Rec>& g : fields)
                    if (g.Flags & PerWeaponSlot)
                        Element(doc, r, g, k, out);
        } else if (f.Kind == TFieldKind::Reference) {
            for (int k = 1; k <= f.Count; ++k)
                Element(doc, r, f, k, out);
        } else if (f.Count > 1) {
            QStringList parts;
            for (int k = 1; k <= f.Count; ++k)
                parts << QString::number(f.Get(r, k));
            out << f.Name << ": " << parts.join(QLatin1Char(' ')) << '\n';
        } else {
            out << f.Name << ": " << ValueText(doc, f, f.Get(r, 1)) << '\n';
        }
    }
}

} // namespace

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
            ShowRecord(*doc, "Unit", *rec, doc->Units[*rec], out);
        else if (kind == QLatin1String("weapons"))
            ShowRecord(*doc, "Weapon", *rec, doc->Weapons[*rec], out);
        else
            ShowRecord(*doc, "Formation", *rec, doc->Formations[*rec], out);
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

} // namespace vz::mobtool
