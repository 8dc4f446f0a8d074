#include "Folderlist.h"

#include "Folderlistseam.h"

#include <QCollator>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace vz {

namespace {

std::atomic<int> g_lookUps {0};

// Whether the entry name of the open folder d leads to a folder (following links).
bool LeadsToFolder(DIR* d, const char* name)
{
    ++g_lookUps;
    struct stat st;
    return fstatat(dirfd(d), name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

namespace folderlistseam {
int LookUps() { return g_lookUps.load(); }
} // namespace folderlistseam

TFolderListing ListFolders(const QString& dir)
{
    TFolderListing out;
    DIR* d = opendir(QFile::encodeName(dir).constData());
    if (!d)
        return out;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') // ".", ".." and hidden folders
            continue;
        const bool folder =
            e->d_type == DT_DIR || ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) && LeadsToFolder(d, e->d_name));
        if (folder)
            out.Names << QFile::decodeName(e->d_name);
    }
    closedir(d);
    out.Ok = true;
    TFolderOrder().Sort(out.Names);
    return out;
}

struct TFolderOrder::TImpl {
    QCollator Collator;
};

TFolderOrder::TFolderOrder() : impl_(std::make_unique<TImpl>())
{
    impl_->Collator.setNumericMode(true);
    impl_->Collator.setCaseSensitivity(Qt::CaseInsensitive);
}

TFolderOrder::~TFolderOrder() = default;

bool TFolderOrder::Less(const QString& a, const QString& b) const
{
    const int c = impl_->Collator.compare(a, b);
    return c != 0 ? c < 0 : a < b;
}

void TFolderOrder::Sort(QStringList& names) const
{
    // One sort key per name: comparing keys is much cheaper than comparing names
    // through the collator, which matters for a folder of thousands of folders.
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(size_t(names.size()));
    for (QString& n : names)
        keyed.emplace_back(impl_->Collator.sortKey(n), std::move(n));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    names.clear();
    for (auto& k : keyed)
        names << std::move(k.second);
}

} // namespace vz
