#include "Toolargs.h"

#include "Codecui.h"
#include "Filekind.h"
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Mobscan.h"

#include <QDir>
#include <QFileInfo>

namespace vz::mobtool {

std::optional<int> ParseNumber(const QString& text, int first, int last)
{
    if (text.isEmpty() || text.size() > 6)
        return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int n = text.toInt();
    if (n < first || n > last)
        return std::nullopt;
    return n;
}

std::optional<int> ParseMobNumber(const QString& text) { return ParseNumber(text, 0, MaxMobNumber); }

QString AbsoluteDir(const QString& dir) { return QDir::toNativeSeparators(QDir::cleanPath(QDir(dir).absolutePath())); }

bool ExpectArgs(const QStringList& args, int count, const char* usage, QTextStream& err)
{
    if (args.size() == count)
        return true;
    err << "mobtool: usage: mobtool " << usage << '\n';
    return false;
}

void PrintSaveWarning(const TFileResult& r, QTextStream& err)
{
    for (const QString& line : r.Warning.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        err << "mobtool: warning: " << line << '\n';
}

std::unique_ptr<TMobData> LoadMob(const QString& dir, int number, QTextStream& err)
{
    // Only a regular file (or a link to one) is read; anything else is named for what
    // it is, and a folder reached through a name that is not UTF-8 is said to be so.
    const QString path = MobFilePath(dir, number);
    const TFileKind kind = FileKindOf(path);
    if (kind == TFileKind::NotUtf8) {
        err << "mobtool: " << dir << NotUtf8Note(dir) << '\n';
        return nullptr;
    }
    if (kind != TFileKind::Missing && !IsRegularKind(kind)) {
        err << "mobtool: " << path << ": " << FileKindText(kind) << ", not a mob file\n";
        return nullptr;
    }
    auto doc = std::make_unique<TMobData>();
    TStreamUi ui(err);
    if (ReadMobFile(*doc, number, dir) != 0)
        return nullptr;
    return doc;
}

} // namespace vz::mobtool
