#include "Mobpaths.h"

#include <QDir>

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

} // namespace vz
