// mobtool csv and copy: the mob window's "Write CSV" and "Move To".
#include "Mobverbs.h"
#include "Toolargs.h"

namespace vz::mobtool {

// The output stream is unnamed because nothing is printed on success; the exit code alone tells
// it.
int RunCsv(const TArgs& args, QTextStream&, QTextStream& err)
{
    const auto number = MobNumberArg(args.Words[1], err);
    if (!number)
        return ExitError;
    // The same folder is read from and handed to SaveMobCsv.
    const QString dir = AbsoluteDir(args.Words[0]);
    const auto doc = LoadMob(dir, *number, err);
    if (!doc)
        return ExitError;
    return SaveMobCsv(*doc, *number, dir, err) ? ExitOk : ExitError;
}

int RunCopy(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const auto from = MobNumberArg(args.Words[1], err);
    if (!from)
        return ExitError;
    // The target number is checked before the source is loaded, so a bad one ends the run with
    // nothing written.
    const auto to = MobNumberArg(args.Words[3], err);
    if (!to)
        return ExitError;
    const auto doc = LoadMob(AbsoluteDir(args.Words[0]), *from, err);
    if (!doc)
        return ExitError;
    // An empty path is how SaveMob reports failure.
    const QString path = SaveMob(*doc, *to, AbsoluteDir(args.Words[2]), err);
    if (path.isEmpty())
        return ExitError;
    out << path << '\n';
    return ExitOk;
}

} // namespace vz::mobtool
