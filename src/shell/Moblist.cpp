/*
 * Turns a table of which mob files exist into the lines of the mob list, and picks a mob number
 * from that table or from typed text. Line n of the list is mob n, so a number returned here is
 * also a row. Type-ahead looks at numbers and nation names, not at whether the file was found.
 */
#include "Moblist.h"

#include "Mobpaths.h"
#include "Reftables.h"

#include <algorithm>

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

namespace {
bool AllDigits(const QString& typed)
{
    for (QChar c : typed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool NamesMob(const QString& typed, int n)
{
    if (AllDigits(typed))
        return QString::number(n).startsWith(typed) ||
            QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')).startsWith(typed);
    return NationName(n).startsWith(typed, Qt::CaseInsensitive);
}

// The first number from `start` on (wrapping) that `typed` names, -1 when none.
int NextNamed(const QString& typed, int start)
{
    const int count = MaxMobNumber + 1;
    for (int k = 0; k < count; ++k) {
        // Wraps past the last number: from 50 the steps go 50, 0, 1. The second % brings a
        // negative start into 0..50 too, as % keeps the sign of its left side.
        const int n = (((start + k) % count) + count) % count;
        if (NamesMob(typed, n))
            return n;
    }
    return -1;
}
} // namespace

int TypeAheadMob(const QString& typed, int current)
{
    if (typed.isEmpty())
        return -1;
    // Digits search from 0 to get the lowest match, so "1" gives 1 and not 10. Text starts at
    // current, clamped so that -1 starts at 0.
    const int from = AllDigits(typed) ? 0 : std::clamp(current, 0, MaxMobNumber);
    if (const int n = NextNamed(typed, from); n >= 0)
        return n;
    // The same key again and again: the next line it begins.
    if (typed.count(typed.front()) == typed.size())
        return NextNamed(QString(typed.front()), from + 1);
    return -1;
}

} // namespace vz
