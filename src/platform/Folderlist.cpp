#include "Folderlist.h"

#include "Folderlistseam.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>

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
    while (const dirent* e = readdir(d)) {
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
    closedir(d);
    out.Ok = true;
    SortFolders(out.Names);
    return out;
}

namespace {

// <0, 0 or >0 as a sorts before, with or after b, code points aside.
int Natural(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            // Whole runs of digits, by value: leading zeros aside, the longer run is
            // the greater, else the first differing digit decides.
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            qsizetype si = i, sj = j;
            while (si + 1 < ei && a[si].digitValue() == 0)
                ++si;
            while (sj + 1 < ej && b[sj].digitValue() == 0)
                ++sj;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            for (; si < ei; ++si, ++sj)
                if (a[si].digitValue() != b[sj].digitValue())
                    return a[si].digitValue() < b[sj].digitValue() ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const char32_t ca = QChar::toCaseFolded(a[i].unicode()), cb = QChar::toCaseFolded(b[j].unicode());
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    return (i < a.size()) - (j < b.size());
}

} // namespace

bool FolderLess(const QString& a, const QString& b)
{
    const int c = Natural(a, b);
    return c != 0 ? c < 0 : a < b;
}

void SortFolders(QStringList& names) { std::sort(names.begin(), names.end(), FolderLess); }

} // namespace vz
