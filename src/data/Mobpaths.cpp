/*
 * Formats and parses the two-digit names of mob files and joins them to a directory.
 */
#include "Mobpaths.h"

#include "Mobrecords.h"

#include <QDir>
#include <QFile>

namespace vz {

// Pads to two digits with zeros: 5 gives "mob05", the form MobNumberOfName reads back.
QString MobFileName(int number) { return QStringLiteral("mob%1").arg(number, 2, 10, QLatin1Char('0')); }

int MobNumberOfName(QByteArrayView name)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The size test comes first, so the indexing after it never passes the end of a shorter name.
    if (name.size() != 5 || lower(name[0]) != 'm' || lower(name[1]) != 'o' || lower(name[2]) != 'b' ||
        !digit(name[3]) || !digit(name[4]))
        return -1;
    const int n = (name[3] - '0') * 10 + (name[4] - '0');
    return n <= MaxMobNumber ? n : -1;
}

int MobNumberOfName(const QString& name) { return MobNumberOfName(QByteArrayView(QFile::encodeName(name))); }

QString MobShortName(int number) { return QStringLiteral("MOB%1").arg(number, 2, 10, QLatin1Char('0')); }

QString JoinPath(const QString& dir, const QString& name)
{
    // An empty dir must return early: back() needs at least one character, and adding a separator
    // would turn a relative name into a rooted one.
    if (dir.isEmpty())
        return name;
    const QChar last = dir.back();
    if (last == QLatin1Char('/') || last == QDir::separator())
        return dir + name;
    return dir + QDir::separator() + name;
}

} // namespace vz
