// mobtool check DIR NN: the consistency report of one mob.
#include "Mobcheck.h"
#include "Mobverbs.h"
#include "Printable.h"
#include "Toolargs.h"

#include <nlohmann/json.hpp>

namespace vz::mobtool {

namespace {

// The way down to a member, as {"Slot", "Kind", "Number"} steps, and the years it misses.
void AddMemberDetail(const TProblem& p, nlohmann::json& one)
{
    // A problem without a path adds nothing, not even its missing years; a path without missing
    // years adds Path alone.
    if (p.Path.empty())
        return;
    nlohmann::json path = nlohmann::json::array();
    // The steps keep their order from the outer formation down to the member.
    for (const TSlotStep& s : p.Path)
        path.push_back(
            {{"Slot", s.Slot}, {"Kind", s.Kind == TSlotKind::Unit ? "units" : "formations"}, {"Number", s.Number}});
    one["Path"] = std::move(path);
    if (p.Missing.empty())
        return;
    nlohmann::json years = nlohmann::json::array();
    for (const TYearRange& y : p.Missing)
        years.push_back({{"From", y.First}, {"Until", y.Last}});
    one["Missing"] = std::move(years);
}

} // namespace

// Loads the mob, runs the check and prints the problems as text lines or as one JSON object. The
// exit status tells three outcomes apart: ExitError when the mob could not be read, ExitFound when
// there are problems and ExitOk when there are none.
int RunCheck(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const auto number = MobNumberArg(args.Words[1], err);
    if (!number)
        return ExitError;
    const auto doc = LoadMob(AbsoluteDir(args.Words[0]), *number, err);
    if (!doc)
        return ExitError;
    const std::vector<TProblem> problems = CheckMob(*doc);
    if (args.Json) {
        // Made as an array at the start, so a mob without problems still prints an empty Problems
        // list.
        nlohmann::json list = nlohmann::json::array();
        for (const TProblem& p : problems) {
            nlohmann::json one {
                {"Kind", p.Kind}, {"Number", p.Number}, {"Rule", p.Rule}, {"Message", p.Message.toStdString()}};
            AddMemberDetail(p, one);
            list.push_back(std::move(one));
        }
        // The true asks dump to escape characters outside ASCII, which keeps the output
        // independent of the console encoding.
        out << QString::fromStdString(nlohmann::json {{"Problems", list}}.dump(2, ' ', true)) << '\n';
    } else {
        for (const TProblem& p : problems)
            out << PrintableLine(p.Message) << '\n';
    }
    // Follows the problems and not the output format, so a script can test it with or without
    // JSON.
    return problems.empty() ? ExitOk : ExitFound;
}

} // namespace vz::mobtool
