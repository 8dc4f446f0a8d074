// mobtool available DIR NN YEAR: the records a mob offers in one year.
#include "Mobavail.h"
#include "Mobjson.h"
#include "Mobverbs.h"
#include "Printable.h"
#include "Toolkinds.h"

#include <nlohmann/json.hpp>

namespace vz::mobtool {

namespace {

// Any year a record's years can name (stored as year - 1900 in one byte).
constexpr int FirstYearArg = YearBase;
// The highest year one byte can hold, counted from YearBase.
constexpr int LastYearArg = YearBase + 255;

// Picks the list that goes with the kind. The reference points into r, so r must outlive it.
const std::vector<int>& NumbersOf(const TAvailableRecords& r, TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::Unit: return r.Units;
    case TRecordKind::Weapon: return r.Weapons;
    case TRecordKind::Formation: break;
    }
    return r.Formations;
}

} // namespace

// Checks the number, year and kinds before it loads the mob, so a mistyped argument is reported
// without touching the file. An optional that comes back empty ends the run with ExitError.
int RunAvailable(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const auto number = MobNumberArg(args.Words[1], err);
    if (!number)
        return ExitError;
    const auto year = ParseNumber(args.Words[2], FirstYearArg, LastYearArg);
    if (!year) {
        err << "mobtool: not a year (" << FirstYearArg << ".." << LastYearArg << "): " << args.Words[2] << '\n';
        return ExitError;
    }
    const auto kinds = KindListArg(args.Kind, err);
    if (!kinds)
        return ExitError;
    const auto doc = LoadMob(AbsoluteDir(args.Words[0]), *number, err);
    if (!doc)
        return ExitError;
    const TAvailableRecords found = AvailableIn(*doc, *year);
    // The kinds' lists are added to this object under their titles as the loop goes on; a text run
    // leaves it unused.
    nlohmann::json j = {{"Mob", *number}, {"Year", *year}};
    for (TRecordKind kind : *kinds) {
        const std::vector<int>& numbers = NumbersOf(found, kind);
        if (args.Json) {
            // Made as an array at the start, so a kind with no records prints as [] and not as
            // null.
            nlohmann::json list = nlohmann::json::array();
            for (int n : numbers)
                list.push_back({{"Number", n}, {"Name", NameToUtf8(RecordName(*doc, kind, n))}});
            j[KindTitle(kind)] = std::move(list);
            continue;
        }
        // With a single kind the heading is left out and the output is bare record lines.
        if (kinds->size() > 1)
            out << KindTitle(kind) << '\n';
        for (int n : numbers)
            out << PrintableLine(RecordLine(n, RecordName(*doc, kind, n))) << '\n';
    }
    // The last argument of dump escapes everything outside ASCII, so names print alike under any
    // console encoding.
    if (args.Json)
        out << QString::fromStdString(j.dump(2, ' ', true)) << '\n';
    return ExitOk;
}

} // namespace vz::mobtool
