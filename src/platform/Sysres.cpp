/*
 * Works out how much memory and how many window or file handles are left, as whole percentages.
 * The platform functions gather raw figures and, but for Windows memory, pass them to the shared
 * helpers that do the arithmetic. An empty result means the figure is unknown, which callers must
 * keep apart from 0, meaning nothing is left.
 */
#include "Sysres.h"

#include <QDir>
#include <QFile>
#include <QList>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#endif

namespace vz {

namespace {
// Finds the line whose whole name equals key and drops the unit after the number: "MemTotal: 16000
// kB" gives 16000. A matching line without a readable number is passed over and the search goes
// on.
std::optional<long long> MeminfoValue(const QByteArray& meminfo, const QByteArray& key)
{
    const QList<QByteArray> lines = meminfo.split('\n');
    for (const QByteArray& line : lines) {
        const int colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != key)
            continue;
        QByteArray value = line.mid(colon + 1).trimmed();
        const int space = value.indexOf(' ');
        if (space >= 0)
            value.truncate(space);
        bool ok = false;
        const long long v = value.toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}
} // namespace

std::optional<int> MemAvailablePercent(const QByteArray& meminfo)
{
    const auto total = MeminfoValue(meminfo, "MemTotal");
    const auto avail = MeminfoValue(meminfo, "MemAvailable");
    if (!total || !avail || *total <= 0 || *avail < 0)
        return std::nullopt;
    // Both figures carry the same unit, so it cancels out: 4000 of 16000 gives 25. The cap holds
    // the result at 100 should available exceed total.
    return static_cast<int>(std::min<long long>(100, *avail * 100 / *total));
}

std::optional<int> HeadroomPercent(long long used, long long limit)
{
    if (limit <= 0 || used < 0)
        return std::nullopt;
    if (used >= limit)
        return 0;
    // Rounds down: 250 used of 1024 leaves 774, which gives 75. The checks above rule out division
    // by zero and a negative share.
    return static_cast<int>((limit - used) * 100 / limit);
}

#ifdef Q_OS_WIN

std::optional<int> FreeSystemResources()
{
    MEMORYSTATUSEX status {};
    // Windows requires the structure's size to be set before the call, which fails otherwise.
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return std::nullopt;
    return 100 - static_cast<int>(status.dwMemoryLoad);
}

std::optional<int> FreeUserResources()
{
    // Window-manager objects against the default per-process quota of 10,000.
    const DWORD used = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    return HeadroomPercent(used, 10000);
}

#else

std::optional<int> FreeSystemResources()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return MemAvailablePercent(f.readAll());
}

std::optional<int> FreeUserResources()
{
    rlimit lim {};
    // An unlimited quota has no share to work out, so it counts as unknown.
    if (getrlimit(RLIMIT_NOFILE, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    if (!fds.exists())
        return std::nullopt;
    // The folder has one entry per open descriptor. QDir::System keeps entries for sockets and
    // pipes in the count.
    const long long used = fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    return HeadroomPercent(used, static_cast<long long>(lim.rlim_cur));
}

#endif

} // namespace vz
