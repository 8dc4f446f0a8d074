#include "Moblist.h"

#include "Mobpaths.h"
#include "Reftables.h"

namespace vz {

TMobPresence ScanMobDirectory(const QString& dir) { return ScanMobFiles(dir); }

QString MobListLine(int number, bool found)
{
    const QString line = MobShortName(number) + QStringLiteral(" - ") + NationName(number);
    return found ? line : QStringLiteral(" ? ") + line;
}

QStringList MobListLines(const TMobPresence& found)
{
    if (FirstFoundMob(found) < 0)
        return {};
    QStringList lines;
    for (int n = 0; n <= MaxMobNumber; ++n)
        lines << MobListLine(n, found[n]);
    return lines;
}

int FirstFoundMob(const TMobPresence& found)
{
    for (int n = 0; n <= MaxMobNumber; ++n)
        if (found[n])
            return n;
    return -1;
}

} // namespace vz
