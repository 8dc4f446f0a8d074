#include "Mobpaths.h"

#include <QDir>
#include <QFileInfo>

namespace vz {

QString MobFileName(int number) { return QStringLiteral("mob%1").arg(number, 2, 10, QLatin1Char('0')); }

QString MobShortName(int number) { return QStringLiteral("MOB%1").arg(number, 2, 10, QLatin1Char('0')); }

QString JoinPath(const QString& dir, const QString& name)
{
    if (dir.isEmpty())
        return name;
    const QChar last = dir.back();
    if (last == QLatin1Char('/') || last == QDir::separator())
        return dir + name;
    return dir + QDir::separator() + name;
}

QString FindFileNoCase(const QString& dir, const QString& name)
{
    const QString exact = JoinPath(dir, name);
    if (QFileInfo::exists(exact))
        return exact;
    QDir d(dir);
    if (!d.exists())
        return {};
    const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return JoinPath(dir, e);
    }
    return {};
}

QString MobFilePath(const QString& dir, int number)
{
    const QString name = MobFileName(number);
    const QString found = FindFileNoCase(dir, name);
    return found.isEmpty() ? JoinPath(dir, name) : found;
}

} // namespace vz
