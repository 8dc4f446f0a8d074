// mobtool diff: the fields in which two mobs differ, one line each.
#include "Mobdiff.h"
#include "Mobjson.h"
#include "Mobverbs.h"
#include "Printable.h"
#include "Toolargs.h"

#include <nlohmann/json.hpp>

namespace vz::mobtool {

namespace {

// The keys depend on Kind: an "outside" difference carries First and Last, any other carries
// Number and Field with the two values, so a reader of the JSON has to look at Kind first.
nlohmann::json DifferenceJson(const TDifference& d)
{
    nlohmann::json j = {{"Kind", d.Kind}};
    if (std::string_view(d.Kind) == "outside") {
        j["First"] = d.First;
        j["Last"] = d.Last;
    } else {
        j["Number"] = d.Number;
        j["Field"] = d.Field;
        // Element is left out unless it is above zero, so a missing key means the field has no
        // element number to give.
        if (d.Element > 0)
            j["Element"] = d.Element;
        // A name's two values sit in FromName and ToName and go through NameToUtf8, because the
        // JSON library takes strings as UTF-8.
        if (std::string_view(d.Field) == "Name") {
            j["From"] = NameToUtf8(d.FromName);
            j["To"] = NameToUtf8(d.ToName);
        } else {
            j["From"] = d.From;
            j["To"] = d.To;
        }
    }
    j["Message"] = d.Message.toStdString();
    return j;
}

} // namespace

int RunDiff(const TArgs& args, QTextStream& out, QTextStream& err)
{
    // Stays 0 when no kinds are given, and 0 is turned into DiffAll below. "units,outside" gives
    // DiffUnits | DiffOutside; a repeated word changes nothing, while "units," fails because split
    // keeps the empty last part.
    unsigned kinds = 0;
    if (args.Kind) {
        for (const QString& k : args.Kind->split(u',')) {
            if (k == QLatin1String("units"))
                kinds |= DiffUnits;
            else if (k == QLatin1String("weapons"))
                kinds |= DiffWeapons;
            else if (k == QLatin1String("formations"))
                kinds |= DiffFormations;
            else if (k == QLatin1String("outside"))
                kinds |= DiffOutside;
            else {
                err << "mobtool: unknown kind '" << k << "'"
                    << DidYouMean(k, RecordKindWords() << QStringLiteral("outside"))
                    << " (units, weapons, formations, outside)\n";
                return ExitError;
            }
        }
    }
    // Both mob numbers are checked before either mob is loaded.
    const auto na = MobNumberArg(args.Words[1], err);
    if (!na)
        return ExitError;
    const auto nb = MobNumberArg(args.Words[3], err);
    if (!nb)
        return ExitError;
    const auto a = LoadMob(AbsoluteDir(args.Words[0]), *na, err);
    if (!a)
        return ExitError;
    const auto b = LoadMob(AbsoluteDir(args.Words[2]), *nb, err);
    if (!b)
        return ExitError;

    const std::vector<TDifference> diffs = DiffMobItems(*a, *b, kinds ? kinds : unsigned(DiffAll));
    if (args.Json) {
        nlohmann::json list = nlohmann::json::array();
        for (const TDifference& d : diffs)
            list.push_back(DifferenceJson(d));
        // The last argument of dump escapes all non-ASCII characters, so the text does not depend
        // on the encoding of the stream.
        out << QString::fromStdString(nlohmann::json {{"Differences", list}}.dump(2, ' ', true)) << '\n';
    } else {
        for (const TDifference& d : diffs)
            out << PrintableLine(d.Message) << '\n';
    }
    // Finding differences has its own exit code, so a script can tell it from equal mobs and from
    // ExitError.
    return diffs.empty() ? ExitOk : ExitFound;
}

} // namespace vz::mobtool
