// mobtool csv and copy: the mob window's "Write CSV" and "Move To".
#include "Mobcodec.h"
#include "Mobcsv.h"
#include "Mobverbs.h"
#include "Toolargs.h"

namespace vz::mobtool {

int RunCsv(const QStringList& args, QTextStream&, QTextStream& err)
{
    if (!ExpectArgs(args, 2, "csv DIR NN", err))
        return ExitError;
    const auto number = ParseMobNumber(args[1]);
    if (!number) {
        err << "mobtool: not a mob number (0..50): " << args[1] << '\n';
        return ExitError;
    }
    const QString dir = AbsoluteDir(args[0]);
    const auto doc = LoadMob(dir, *number, err);
    if (!doc)
        return ExitError;
    TStreamUi ui(err);
    const TFileResult r = WriteMobCsv(*doc, *number, dir);
    if (!r.Ok) {
        err << "mobtool: " << r.Path << ": " << r.Error << '\n';
        return ExitError;
    }
    return ExitOk;
}

int RunCopy(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (!ExpectArgs(args, 4, "copy DIR NN TODIR MM", err))
        return ExitError;
    const auto from = ParseMobNumber(args[1]);
    const auto to = ParseMobNumber(args[3]);
    if (!from || !to) {
        err << "mobtool: not a mob number (0..50): " << (from ? args[3] : args[1]) << '\n';
        return ExitError;
    }
    const auto doc = LoadMob(AbsoluteDir(args[0]), *from, err);
    if (!doc)
        return ExitError;
    const TFileResult r = WriteMobFile(*doc, *to, AbsoluteDir(args[2]));
    if (!r.Ok) {
        err << "mobtool: cannot write " << r.Path << ": " << r.Error << '\n';
        return ExitError;
    }
    PrintSaveWarning(r, err);
    out << r.Path << '\n';
    return ExitOk;
}

} // namespace vz::mobtool
