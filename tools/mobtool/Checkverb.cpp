// mobtool check DIR NN: the consistency report of one mob.
#include "Mobcheck.h"
#include "Mobverbs.h"
#include "Toolargs.h"

namespace vz::mobtool {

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

} // namespace vz::mobtool
