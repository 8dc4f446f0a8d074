#include "Folderlist.h"

#include "Folderlistseam.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace vz {

namespace {

std::mutex g_hookLock;
std::function<void(const QString&)> g_lookUpHook;

// Whether the entry name of the folder dir, open as d, leads to a folder (following
// links).
bool LeadsToFolder(const QString& dir, DIR* d, const char* name)
{
    {
        const std::lock_guard lock(g_hookLock);
        if (g_lookUpHook)
            g_lookUpHook(dir + QLatin1Char('/') + QFile::decodeName(name));
    }
    struct stat st;
    return fstatat(dirfd(d), name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

namespace folderlistseam {
void SetLookUpHook(std::function<void(const QString& path)> hook)
{
    const std::lock_guard lock(g_hookLock);
    g_lookUpHook = std::move(hook);
}
} // namespace folderlistseam

TFolderListing ListFolders(const QString& dir, const std::atomic<bool>* stop)
{
    TFolderListing out;
    DIR* d = opendir(QFile::encodeName(dir).constData());
    if (!d)
        return out;
    for (;;) {
        errno = 0;
        const dirent* e = readdir(d);
        if (!e)
            break;
        if (stop && stop->load(std::memory_order_relaxed)) {
            closedir(d);
            return {};
        }
        if (e->d_name[0] == '.') // ".", ".." and hidden folders
            continue;
        const bool folder = e->d_type == DT_DIR ||
            ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) && LeadsToFolder(dir, d, e->d_name));
        if (folder)
            out.Names << QFile::decodeName(e->d_name);
    }
    // A listing cut short by an error is no listing: folders it missed would go.
    const bool complete = errno == 0;
    closedir(d);
    if (!complete)
        return {};
    if (!SortFolders(out.Names, stop))
        return {};
    out.Ok = true;
    return out;
}

namespace {

// A key whose plain order is the names' order: letters case-folded and without
// their marks, and each run of digits as '0', its length without leading zeros,
// then those digits (so a longer number is the greater, and a run sorts where
// digits sort among the characters).
QString OrderKey(const QString& name)
{
    QString key;
    key.reserve(name.size() + 2);
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = name[i].unicode();
        if (c >= u'0' && c <= u'9') {
            qsizetype end = i;
            while (end < n && name[end].unicode() >= u'0' && name[end].unicode() <= u'9')
                ++end;
            qsizetype from = i;
            while (from + 1 < end && name[from].unicode() == u'0')
                ++from;
            key += QLatin1Char('0');
            key += QChar(char16_t(std::min<qsizetype>(end - from, 0xFFFF)));
            key += QStringView(name).sliced(from, end - from);
            i = end;
            continue;
        }
        if (c < 0x80) {
            key += QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        } else {
            // A letter with a mark sorts with its base letter ("\u00e4" beside "a").
            const QString parts = name[i].decomposition();
            key += (parts.isEmpty() ? name[i] : parts[0]).toCaseFolded();
        }
        ++i;
    }
    return key;
}

} // namespace

bool FolderLess(const QString& a, const QString& b)
{
    const QString ka = OrderKey(a), kb = OrderKey(b);
    return ka != kb ? ka < kb : a < b;
}

bool SortFolders(QStringList& names, const std::atomic<bool>* stop)
{
    auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    // One key per name, made once: comparing keys is plain comparing of text.
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(size_t(names.size()));
    for (QString& n : names) {
        if ((keyed.size() & 1023) == 0 && stopped())
            return false;
        keyed.emplace_back(OrderKey(n), std::move(n));
    }
    // Thousands of names take milliseconds: a stop ends the sort early (the names
    // are then of no use to anyone).
    struct TStopped {};
    try {
        std::sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
            if (stopped())
                throw TStopped {};
            return a < b;
        });
    } catch (const TStopped&) {
        return false;
    }
    names.clear();
    for (auto& k : keyed)
        names << std::move(k.second);
    return true;
}

} // namespace vz
