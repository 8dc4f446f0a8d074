// mobtool show DIR NN [units|weapons|formations] [--record N]: the mob window's
// list lines, or every field of one record with its meaning from the tables.
#include "Mobfields.h"
#include "Mobverbs.h"
#include "Printable.h"
#include "Reftables.h"
#include "Toolargs.h"

#include "Mobjson.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace vz::mobtool {

namespace {

// Builds one list line with the number padded by zeros to three digits, so record 7 starts with
// "007 - ". The name is appended after arg() has run, so a percent sign in it cannot be taken for
// a placeholder.
QString Line(int i, const TMobName& name)
{
    return QStringLiteral("%1 - ").arg(i, 3, 10, QLatin1Char('0')) + PrintableLine(name.ToQString());
}

// Records are numbered from 1, so the loop runs up to and including Count().
template<typename Arr>
void ListLines(const Arr& records, QTextStream& out)
{
    for (int i = 1; i <= records.Count(); ++i)
        out << Line(i, records[i].Name) << '\n';
}

QString WeaponMeaning(const TMobData& doc, int w)
{
    if (w == 0)
        return QStringLiteral("empty slot");
    // Bounds the number before it is used as an index. Zero has been answered above, as it means a
    // slot without a weapon.
    if (w > MaxWeapons)
        return QStringLiteral("no such weapon");
    return doc.Weapons[w].Name.ToQString();
}

// One field holds either a unit's or a formation's number, and SlotKind tells which by range.
// Units are indexed by the value itself, formations by the value less SubFormationBase.
QString SlotMeaning(const TMobData& doc, int v)
{
    switch (SlotKind(unsigned(v))) {
    case TSlotKind::Empty: return QStringLiteral("empty");
    case TSlotKind::Unit: return QStringLiteral("unit %1: ").arg(v) + doc.Units[v].Name.ToQString();
    case TSlotKind::Formation: {
        // A value of SubFormationBase + 3 gives 3, which is both the number shown and the index
        // into Formations.
        const int f = v - SubFormationBase;
        return QStringLiteral("formation %1: ").arg(f) + doc.Formations[f].Name.ToQString();
    }
    case TSlotKind::Nothing: break;
    }
    return QStringLiteral("names nothing");
}

// What a value means: a code's table text, a year, the record referred to; nothing
// for a plain number.
template<typename Rec>
std::optional<QString> Meaning(const TMobData& doc, const TFieldDef<Rec>& f, unsigned v)
{
    if (f.Kind == TFieldKind::Code)
        return CodeText(f.Code, v);
    // Years are stored as an offset from 1900, so 85 reads as 1985.
    if (f.IsYear())
        return QString::number(v + 1900);
    if (f.Ref == TRefTarget::Weapon)
        return WeaponMeaning(doc, int(v));
    if (f.Ref == TRefTarget::Member)
        return SlotMeaning(doc, int(v));
    // No meaning lets ValueText leave out the parentheses and RecordJson add no text for the
    // value.
    return std::nullopt;
}

// One value with its meaning: "55 (HQ)".
template<typename Rec>
QString ValueText(const TMobData& doc, const TFieldDef<Rec>& f, unsigned v)
{
    const auto m = Meaning(doc, f, v);
    // The meaning can contain a name out of the mob's records, so it goes through PrintableLine
    // like the names in the lists.
    return QString::number(v) + (m ? QStringLiteral(" (") + PrintableLine(*m) + QLatin1Char(')') : QString());
}

// The index k counts from 1, both in the label and in the call to Get.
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
            out << "Name: " << PrintableLine(r.Name.ToQString()) << '\n';
        } else if (f.Flags & PerWeaponSlot) {
            // The first field of the weapon slots prints the whole group, and slotsShown makes the
            // loop pass over the others when it reaches them. The slot count is taken from that
            // first field, so the fields of the group must have the same Count.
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
            // These values skip ValueText and appear as bare numbers: 4, 0 and 9 print as "4 0 9"
            // after the field's name.
            QStringList parts;
            for (int k = 1; k <= f.Count; ++k)
                parts << QString::number(f.Get(r, k));
            out << f.Name << ": " << parts.join(QLatin1Char(' ')) << '\n';
        } else {
            out << f.Name << ": " << ValueText(doc, f, f.Get(r, 1)) << '\n';
        }
    }
}

// The record as export writes it, and the meanings of its fields.
template<typename Rec>
nlohmann::json RecordJson(const TMobData& doc, TRecordKind kind, int i, const Rec& r)
{
    // The double braces make an object with one member; a single pair would make the array
    // ["Number", i].
    nlohmann::json record = {{"Number", i}};
    nlohmann::json meanings = nlohmann::json::object();
    for (const TFieldDef<Rec>& f : FieldsOf<Rec>()) {
        if (f.IsName()) {
            record["Name"] = NameToUtf8(r.Name);
            continue;
        }
        nlohmann::json values = nlohmann::json::array();
        nlohmann::json texts = nlohmann::json::array();
        for (int k = 1; k <= f.Count; ++k) {
            values.push_back(f.Get(r, k));
            if (const auto m = Meaning(doc, f, f.Get(r, k)))
                texts.push_back(m->toStdString());
        }
        // A field with one value is written as a plain value and not as an array of one; its
        // meaning below follows the same form.
        record[f.Name] = f.Count == 1 ? values[0] : values;
        if (!texts.empty())
            meanings[f.Name] = f.Count == 1 ? texts[0] : texts;
    }
    return {{"Kind", RecordKindWord(kind, true)}, {"Number", i}, {"Record", record}, {"Meanings", meanings}};
}

template<typename Arr>
nlohmann::json ListJson(const Arr& records)
{
    // Made an array explicitly, so that a list without records prints as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= records.Count(); ++i)
        list.push_back({{"Number", i}, {"Name", NameToUtf8(records[i].Name)}});
    return list;
}

void PrintJson(const nlohmann::json& j, QTextStream& out)
{
    out << QString::fromStdString(j.dump(2, ' ', true)) << '\n';
}

} // namespace

// Takes the directory, the mob number and optionally a record kind from args.Words; the first two
// must be present, since they are read without a size check. The arguments are checked before the
// mob is loaded, so a wrong one is reported without reading it. Each failure returns ExitError.
int RunShow(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const QStringList& pos = args.Words;
    const auto number = MobNumberArg(pos[1], err);
    if (!number)
        return ExitError;
    std::optional<TRecordKind> kind;
    if (pos.size() == 3) {
        kind = RecordKindArg(pos[2], err);
        if (!kind)
            return ExitError;
    }
    std::optional<int> rec;
    if (args.Record) {
        // The highest record number depends on the kind, so the kind must be known before the
        // number can be checked.
        if (!kind) {
            err << "mobtool: --record needs a record kind (units, weapons or formations)\n";
            return ExitError;
        }
        const int last = RecordCount(*kind);
        // Keeps the number within 1 to last, which the indexing of the record arrays below relies
        // on.
        rec = ParseNumber(*args.Record, 1, last);
        if (!rec) {
            err << "mobtool: no such record: " << *args.Record << " (1.." << last << ")\n";
            return ExitError;
        }
    }
    const auto doc = LoadMob(AbsoluteDir(pos[0]), *number, err);
    if (!doc)
        return ExitError;
    if (rec) {
        // A record number is accepted only together with a kind, so kind holds a value here.
        switch (*kind) {
        case TRecordKind::Unit:
            if (args.Json)
                PrintJson(RecordJson(*doc, *kind, *rec, doc->Units[*rec]), out);
            else
                ShowRecord(*doc, "Unit", *rec, doc->Units[*rec], out);
            break;
        case TRecordKind::Weapon:
            if (args.Json)
                PrintJson(RecordJson(*doc, *kind, *rec, doc->Weapons[*rec]), out);
            else
                ShowRecord(*doc, "Weapon", *rec, doc->Weapons[*rec], out);
            break;
        case TRecordKind::Formation:
            if (args.Json)
                PrintJson(RecordJson(*doc, *kind, *rec, doc->Formations[*rec]), out);
            else
                ShowRecord(*doc, "Formation", *rec, doc->Formations[*rec], out);
            break;
        }
        return ExitOk;
    }
    // Without a kind all three lists are written. An empty optional compares unequal to every
    // kind, so the tests below need this flag as well. Text output gets headings only in this
    // case, while JSON names its lists always.
    const bool all = !kind;
    nlohmann::json j = {{"Mob", *number}};
    if (all || kind == TRecordKind::Unit) {
        if (args.Json)
            j["Units"] = ListJson(doc->Units);
        else if (all)
            out << "Units\n";
        if (!args.Json)
            ListLines(doc->Units, out);
    }
    if (all || kind == TRecordKind::Weapon) {
        if (args.Json)
            j["Weapons"] = ListJson(doc->Weapons);
        else if (all)
            out << "Weapons\n";
        if (!args.Json)
            ListLines(doc->Weapons, out);
    }
    if (all || kind == TRecordKind::Formation) {
        if (args.Json)
            j["Formations"] = ListJson(doc->Formations);
        else if (all)
            out << "Formations\n";
        if (!args.Json)
            ListLines(doc->Formations, out);
    }
    // Printed once after the lists are gathered, so the output is a single JSON document.
    if (args.Json)
        PrintJson(j, out);
    return ExitOk;
}

} // namespace vz::mobtool
