#pragma once
// The folders of one folder, read from its listing: the type of each entry comes
// from the listing itself, so files are never looked at one by one. Only an entry
// the listing cannot type (a link, or a file system that gives no types) is looked
// up, to know whether it leads to a folder. QtCore only; safe on any thread.
#include <QString>
#include <QStringList>

#include <atomic>

namespace vz {

struct TFolderListing {
    bool Ok = false; // false: the folder could not be read (Names is empty)
    QStringList Names; // folders and links to folders, hidden ones left out, in FolderLess order
};

// A listing stops early, not Ok, once *stop is true (another thread asks it to).
TFolderListing ListFolders(const QString& dir, const std::atomic<bool>* stop = nullptr);

// The order of the names in a folder, the same in every locale: runs of digits by
// their value, other characters with letter case and marks ignored; names equal in
// that way by their code points.
bool FolderLess(const QString& a, const QString& b);
// False (names then of no use) when *stop became true on the way.
bool SortFolders(QStringList& names, const std::atomic<bool>* stop = nullptr);

} // namespace vz
