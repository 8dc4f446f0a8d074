#pragma once
// The folders of one folder, read from its listing: the type of each entry comes
// from the listing itself, so files are never looked at one by one. Only an entry
// the listing cannot type (a link, or a file system that gives no types) is looked
// up, to know whether it leads to a folder. QtCore only; safe on any thread.
#include <QString>
#include <QStringList>

#include <memory>

namespace vz {

struct TFolderListing {
    bool Ok = false; // false: the folder could not be read (Names is empty)
    QStringList Names; // folders and links to folders, hidden ones left out, in FolderOrder
};

TFolderListing ListFolders(const QString& dir);

// The order of the names in a folder: digits by their value, letter case ignored,
// and names equal in that order by their code points.
class TFolderOrder {
public:
    TFolderOrder();
    ~TFolderOrder();
    TFolderOrder(const TFolderOrder&) = delete;
    TFolderOrder& operator=(const TFolderOrder&) = delete;
    bool Less(const QString& a, const QString& b) const;
    void Sort(QStringList& names) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

} // namespace vz
