// mobtool uses DIR NN KIND N: the records of a mob that refer to one record.
#include "Mobjson.h"
#include "Mobuses.h"
#include "Mobverbs.h"
#include "Printable.h"
#include "Toolargs.h"

#include <nlohmann/json.hpp>

namespace vz::mobtool {

// Checks the words from the mob number on before loading anything, so a mistyped word is reported
// without reading the mob. args.Words must already hold four entries.
int RunUses(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const auto number = MobNumberArg(args.Words[1], err);
    if (!number)
        return ExitError;
    const auto kind = RecordKindArg(args.Words[2], err);
    if (!kind)
        return ExitError;
    // The upper bound depends on the kind, which is why the kind is parsed before the record
    // number.
    const int last = RecordCount(*kind);
    const auto rec = ParseNumber(args.Words[3], 1, last);
    if (!rec) {
        err << "mobtool: no such record: " << args.Words[3] << " (1.." << last << ")\n";
        return ExitError;
    }
    const auto doc = LoadMob(AbsoluteDir(args.Words[0]), *number, err);
    if (!doc)
        return ExitError;

    // Weapons are used by units, units and formations by formations.
    const bool byUnits = *kind == TRecordKind::Weapon;
    // Record in each use is a unit number when a weapon was asked about and a formation number
    // otherwise; nameOf picks its table by the same flag, and the two must agree.
    const std::vector<TRecordUse> uses = byUnits ? UnitsUsingWeapon(*doc, *rec)
        : *kind == TRecordKind::Unit             ? FormationsUsingUnit(*doc, *rec)
                                                 : FormationsUsingFormation(*doc, *rec);
    const auto nameOf = [&](int n) -> const TMobName& {
        return byUnits ? doc->Units[n].Name : doc->Formations[n].Name;
    };
    if (args.Json) {
        nlohmann::json list = nlohmann::json::array();
        // With no uses the list stays an empty array, while the text form prints nothing; both
        // return ExitOk.
        for (const TRecordUse& u : uses)
            list.push_back({{"Kind", byUnits ? "units" : "formations"},
                            {"Number", u.Record},
                            {"Name", NameToUtf8(nameOf(u.Record))},
                            {"Slots", u.Slots}});
        // This Kind is that of the record asked about; the Kind inside UsedBy is that of the
        // records referring to it.
        const nlohmann::json j = {{"Kind", RecordKindWord(*kind, true)}, {"Number", *rec}, {"UsedBy", list}};
        out << QString::fromStdString(j.dump(2, ' ', true)) << '\n';
        return ExitOk;
    }
    // "unit 012 - MBT W: weapon slots 1, 3"
    const QString word = byUnits ? QStringLiteral("unit") : QStringLiteral("formation");
    const QString slotWord = byUnits ? QStringLiteral("weapon slot") : QStringLiteral("slot");
    for (const TRecordUse& u : uses) {
        QStringList held;
        for (int s : u.Slots)
            held << QString::number(s);
        // The name passes through PrintableLine only here, since the JSON form has its own
        // escaping.
        out << word << ' ' << QStringLiteral("%1").arg(u.Record, 3, 10, QLatin1Char('0')) << " - "
            << PrintableLine(nameOf(u.Record).ToQString()) << ": " << slotWord << (held.size() > 1 ? "s " : " ")
            << held.join(QStringLiteral(", ")) << '\n';
    }
    return ExitOk;
}

} // namespace vz::mobtool
