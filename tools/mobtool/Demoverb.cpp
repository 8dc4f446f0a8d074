// mobtool demo DIR: writes the made-up demo mobs and their unit pictures.
#include "Demodata.h"
#include "Mobverbs.h"
#include "Toolargs.h"

#include <QDir>

namespace vz::mobtool {

int RunDemo(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const QString dir = AbsoluteDir(args.Words[0]);
    if (!QDir().mkpath(dir)) {
        err << "mobtool: cannot make the directory " << dir << '\n';
        return ExitError;
    }
    const TDemoResult r = WriteDemo(dir);
    for (const QString& path : r.Written)
        out << path << '\n';
    if (!r.Ok) {
        err << "mobtool: cannot write " << r.Error << '\n';
        return ExitError;
    }
    return ExitOk;
}

} // namespace vz::mobtool
