/*
 * Turns a list of kind words into record kinds, and a kind into its heading or the name of one of
 * its records. The enum values serve as indexes into want, so they must stay within 0 to 2.
 */
#include "Toolkinds.h"

namespace vz::mobtool {

std::optional<std::vector<TRecordKind>> KindListArg(const std::optional<QString>& kinds, QTextStream& err)
{
    bool want[3] = {!kinds, !kinds, !kinds};
    if (kinds) {
        for (const QString& word : kinds->split(u',')) {
            const auto kind = RecordKindArg(word, err);
            if (!kind)
                return std::nullopt;
            want[int(*kind)] = true;
        }
    }
    std::vector<TRecordKind> out;
    // Walking the kinds in fixed order sorts and removes repeats: "formations,units,units" gives
    // Unit, Formation.
    for (TRecordKind k : {TRecordKind::Unit, TRecordKind::Weapon, TRecordKind::Formation})
        if (want[int(k)])
            out.push_back(k);
    return out;
}

const char* KindTitle(TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::Unit: return "Units";
    case TRecordKind::Weapon: return "Weapons";
    case TRecordKind::Formation: break;
    }
    return "Formations";
}

QString RecordLine(int number, const TMobName& name)
{
    // The name is added after arg() has run, so a "%1" inside it stays as it is.
    return QStringLiteral("%1 - ").arg(number, 3, 10, QLatin1Char('0')) + name.ToQString();
}

const TMobName& RecordName(const TMobData& doc, TRecordKind kind, int number)
{
    switch (kind) {
    case TRecordKind::Unit: return doc.Units[number].Name;
    case TRecordKind::Weapon: return doc.Weapons[number].Name;
    case TRecordKind::Formation: break;
    }
    return doc.Formations[number].Name;
}

} // namespace vz::mobtool
