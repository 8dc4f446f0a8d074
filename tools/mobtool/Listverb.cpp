// mobtool list DIR: the main window's mob list for a directory.
#include "Filekind.h"
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Mobverbs.h"
#include "Reftables.h"
#include "Toolargs.h"

#include <QFileInfo>

namespace vz::mobtool {

int RunList(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (!ExpectArgs(args, 1, "list DIR", err))
        return ExitError;
    const QString dir = AbsoluteDir(args[0]);
    if (!QFileInfo(dir).isDir()) {
        if (FileKindOf(dir) == TFileKind::NotUtf8)
            err << "mobtool: " << dir << NotUtf8Note(dir) << '\n';
        else
            err << "mobtool: not a directory: " << dir << '\n';
        return ExitError;
    }
    const auto found = ScanMobFiles(dir);
    if (std::find(found.begin(), found.end(), true) == found.end())
        return ExitOk; // no mob file at all: the list stays empty
    for (int n = 0; n <= MaxMobNumber; ++n)
        out << (found[size_t(n)] ? "" : " ? ") << MobShortName(n) << " - " << NationName(n) << '\n';
    return ExitOk;
}

} // namespace vz::mobtool
