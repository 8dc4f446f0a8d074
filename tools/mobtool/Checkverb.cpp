// mobtool check DIR NN: the consistency report of one mob.
#include "Mobcheck.h"
#include "Mobverbs.h"
#include "Toolargs.h"

namespace vz::mobtool {

namespace {

int RunCheck(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (!ExpectArgs(args, 2, "check DIR NN", err))
        return ExitError;
    const auto number = ParseMobNumber(args[1]);
    if (!number) {
        err << "mobtool: not a mob number (0..50): " << args[1] << '\n';
        return ExitError;
    }
    const auto doc = LoadMob(AbsoluteDir(args[0]), *number, err);
    if (!doc)
        return ExitError;
    const QStringList problems = CheckMob(*doc);
    for (const QString& p : problems)
        out << p << '\n';
    return problems.isEmpty() ? ExitOk : ExitFound;
}

} // namespace

VZ_MOBTOOL_VERB("check", "check DIR NN",
                "report references to empty records or nothing, formations over 40 units, slot 1 not a unit, "
                "years outside 1950..1999 or reversed (exit 1 when any)",
                RunCheck);

} // namespace vz::mobtool
