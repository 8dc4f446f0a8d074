// mobtool check DIR NN: the consistency report of one mob.
#include "Mobcheck.h"
#include "Mobverbs.h"
#include "Printable.h"
#include "Toolargs.h"

#include <nlohmann/json.hpp>

namespace vz::mobtool {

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
        nlohmann::json list = nlohmann::json::array();
        for (const TProblem& p : problems)
            list.push_back(
                {{"Kind", p.Kind}, {"Number", p.Number}, {"Rule", p.Rule}, {"Message", p.Message.toStdString()}});
        out << QString::fromStdString(nlohmann::json {{"Problems", list}}.dump(2, ' ', true)) << '\n';
    } else {
        for (const TProblem& p : problems)
            out << PrintableLine(p.Message) << '\n';
    }
    return problems.empty() ? ExitOk : ExitFound;
}

} // namespace vz::mobtool
