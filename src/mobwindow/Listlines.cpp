/*
 * Builds the text of list lines and holds one news object, made on first use and shared by its
 * callers.
 */
#include "Listlines.h"

#include "Mobpaths.h"
#include "Reftables.h"

namespace vz {

QString RecordLine(int number, const TMobName& name)
{
    // Number 7 gives "007 - "; wider numbers are not cut.
    return QStringLiteral("%1 - ").arg(number, 3, 10, QLatin1Char('0')) + name.ToQString();
}

QString TargetLine(int number, bool exists)
{
    const QString line = MobShortName(number) + QStringLiteral(" - ") + NationName(number);
    return exists ? line : QLatin1Char('<') + line + QLatin1Char('>');
}

TMobListNews& MobListNews()
{
    static TMobListNews news;
    return news;
}

} // namespace vz
