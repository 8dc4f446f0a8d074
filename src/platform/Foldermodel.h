#pragma once
// The directory tree's model: folders only, one column of names. The top rows are
// the volume roots; a folder's folders are read (ListFolders) on a thread of the
// model's own the first time the view asks for them, and go in when the listing
// arrives. Files are never kept. QtCore only.
#include "Folderlist.h"

#include <QAbstractItemModel>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class QThread;

namespace vz {

class TFolderModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TFolderModel(QObject* parent = nullptr);
    ~TFolderModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    // The row of the folder path (absolute, either separator). The folders on the
    // way to it are put in at once, without reading anything, so a view can show
    // and select it before its parents' listings arrive.
    QModelIndex index(const QString& path);
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    QString filePath(const QModelIndex& index) const; // with '/' separators
    QString fileName(const QModelIndex& index) const; // a volume root's is its path

    // What every row shows as its decoration (the folder icon).
    void SetDecoration(const QVariant& decoration);

    // Listings that arrive are kept, not put in, until Release; from then on they go
    // in as they arrive, the kept ones each in a turn of the event loop of its own.
    void HoldListings();
    void Release();

    // Reads path again if it was read or is being read; nothing otherwise.
    void ListAgain(const QString& path);

signals:
    // The listing of path is in.
    void Listed(const QString& path);

private:
    struct TNode;
    TNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const TNode* node) const;
    // The volume root path begins with and the names after it; no root: nullptr.
    std::pair<TNode*, QStringList> Split(const QString& path) const;
    TNode* Find(const QString& path) const;
    static QString PathOf(const TNode* node);
    TNode* Child(TNode* parent, const QString& name) const;
    void Ask(TNode* node);
    void Arrived(const QString& path, const TFolderListing& listing);
    void Merge(TNode* node, const QStringList& names);

    std::unique_ptr<TNode> root_;
    QVariant decoration_;
    bool hold_ = false;
    std::vector<std::pair<QString, TFolderListing>> held_;
    QThread* thread_;
    QObject* lister_; // lives on thread_
    std::atomic<bool> stop_ {false}; // a listing under way ends early: the model goes
};

} // namespace vz
