// mobtool list DIR: the main window's mob list for a directory.
#include "Filekind.h"
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Mobverbs.h"
#include "Reftables.h"
#include "Toolargs.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

namespace vz::mobtool {

int RunList(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const QString dir = AbsoluteDir(args.Words[0]);
    const auto cannotRead = [&](int error) {
        err << "mobtool: cannot read folder " << dir << ": " << QString::fromLocal8Bit(std::strerror(error)) << '\n';
        return ExitError;
    };
    // A folder behind one that may not be entered is not missing: say why.
    struct stat st {};
    if (::stat(QFile::encodeName(dir).constData(), &st) != 0 && errno != ENOENT && errno != ENOTDIR)
        return cannotRead(errno);
    if (!QFileInfo(dir).isDir()) {
        if (FileKindOf(dir) == TFileKind::NotUtf8)
            err << "mobtool: " << dir << NotUtf8Note(dir) << '\n';
        else
            err << "mobtool: not a directory: " << dir << '\n';
        return ExitError;
    }
    // A folder whose names cannot be read would list as empty: say why instead.
    if (DIR* folder = ::opendir(QFile::encodeName(dir).constData()))
        ::closedir(folder);
    else
        return cannotRead(errno);
    const auto found = ScanMobFiles(dir);
    const bool any = std::find(found.begin(), found.end(), true) != found.end();
    if (args.Json) {
        nlohmann::json mobs = nlohmann::json::array();
        for (int n = 0; any && n <= MaxMobNumber; ++n)
            mobs.push_back({{"Number", n},
                            {"Name", MobShortName(n).toStdString()},
                            {"Nation", NationName(n).toStdString()},
                            {"Present", bool(found[size_t(n)])}});
        const nlohmann::json doc = {{"Directory", dir.toStdString()}, {"Mobs", mobs}};
        out << QString::fromStdString(doc.dump(2, ' ', true)) << '\n';
        return ExitOk;
    }
    if (!any)
        return ExitOk; // no mob file at all: the list stays empty
    for (int n = 0; n <= MaxMobNumber; ++n)
        out << (found[size_t(n)] ? "" : " ? ") << MobShortName(n) << " - " << NationName(n) << '\n';
    return ExitOk;
}

} // namespace vz::mobtool
