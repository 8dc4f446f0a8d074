// mobtool demo DIR: writes the made-up demo mobs and their unit pictures.
#include "Demodata.h"
#include "Mobverbs.h"
#include "Toolargs.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace vz::mobtool {

namespace {

// Makes dir and the folders missing above it; the system's reason when it cannot.
QString MakeFolders(const QString& dir)
{
    QString at;
    for (const QString& part : dir.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(at);
        struct stat st {};
        if (::stat(name.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return QString::fromLocal8Bit(std::strerror(ENOTDIR));
            continue;
        }
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
            return QString::fromLocal8Bit(std::strerror(errno));
    }
    return QString();
}

} // namespace

int RunDemo(const TArgs& args, QTextStream& out, QTextStream& err)
{
    const QString dir = AbsoluteDir(args.Words[0]);
    if (const QString reason = MakeFolders(dir); !reason.isEmpty()) {
        err << "mobtool: cannot make the directory " << dir << ": " << reason << '\n';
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
