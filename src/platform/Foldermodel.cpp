#include "Foldermodel.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>

namespace vz {

struct TFolderModel::TNode {
    enum class TState { Unlisted, Listing, Listed };
    QString Name;
    TNode* Parent = nullptr;
    int Row = 0;
    TState State = TState::Unlisted;
    bool Again = false; // read again once the listing under way is in
    std::vector<std::unique_ptr<TNode>> Children;
};

namespace {

// Hidden folders are not listed; one is only in the tree because a path asked for
// goes through it, and a listing of its parent keeps it.
bool Hidden(const QString& name) { return name.startsWith(QLatin1Char('.')); }

} // namespace

TFolderModel::TFolderModel(QObject* parent)
    : QAbstractItemModel(parent), root_(std::make_unique<TNode>()), thread_(new QThread(this)), lister_(new QObject)
{
    root_->State = TNode::TState::Listed;
    for (const QFileInfo& drive : QDir::drives()) {
        auto node = std::make_unique<TNode>();
        node->Name = drive.absoluteFilePath();
        node->Parent = root_.get();
        node->Row = int(root_->Children.size());
        root_->Children.push_back(std::move(node));
    }
    thread_->setObjectName(QStringLiteral("folder lister"));
    lister_->moveToThread(thread_);
    thread_->start();
}

TFolderModel::~TFolderModel()
{
    stop_ = true;
    thread_->quit();
    thread_->wait();
    delete lister_;
}

TFolderModel::TNode* TFolderModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : root_.get();
}

QModelIndex TFolderModel::IndexOf(const TNode* node) const
{
    return node == root_.get() ? QModelIndex() : createIndex(node->Row, 0, const_cast<TNode*>(node));
}

QModelIndex TFolderModel::index(int row, int column, const QModelIndex& parent) const
{
    const TNode* p = NodeOf(parent);
    if (column != 0 || row < 0 || row >= int(p->Children.size()))
        return {};
    return createIndex(row, 0, p->Children[size_t(row)].get());
}

QModelIndex TFolderModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    return IndexOf(NodeOf(child)->Parent);
}

int TFolderModel::rowCount(const QModelIndex& parent) const
{
    return parent.column() > 0 ? 0 : int(NodeOf(parent)->Children.size());
}

int TFolderModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TFolderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return NodeOf(index)->Name;
    case Qt::DecorationRole: return decoration_;
    default: return {};
    }
}

QVariant TFolderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Name");
    return {};
}

Qt::ItemFlags TFolderModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// A folder not read yet may have folders: it shows that it can be expanded.
bool TFolderModel::hasChildren(const QModelIndex& parent) const
{
    const TNode* node = NodeOf(parent);
    return node->State != TNode::TState::Listed || !node->Children.empty();
}

bool TFolderModel::canFetchMore(const QModelIndex& parent) const
{
    return parent.isValid() && NodeOf(parent)->State == TNode::TState::Unlisted;
}

void TFolderModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        Ask(NodeOf(parent));
}

QString TFolderModel::PathOf(const TNode* node)
{
    QStringList names;
    for (; node->Parent; node = node->Parent)
        names.prepend(node->Name);
    if (names.isEmpty())
        return {};
    QString path = names.takeFirst(); // the volume root, ending in '/'
    return path + names.join(QLatin1Char('/'));
}

QString TFolderModel::filePath(const QModelIndex& index) const
{
    return index.isValid() ? PathOf(NodeOf(index)) : QString();
}

QString TFolderModel::fileName(const QModelIndex& index) const
{
    return index.isValid() ? NodeOf(index)->Name : QString();
}

void TFolderModel::SetDecoration(const QVariant& decoration)
{
    decoration_ = decoration;
    if (!root_->Children.empty())
        emit dataChanged(index(0, 0), index(int(root_->Children.size()) - 1, 0), {Qt::DecorationRole});
}

TFolderModel::TNode* TFolderModel::Child(TNode* parent, const QString& name) const
{
    for (const auto& c : parent->Children)
        if (c->Name == name)
            return c.get();
    return nullptr;
}

std::pair<TFolderModel::TNode*, QStringList> TFolderModel::Split(const QString& path) const
{
    const QString p = QDir::cleanPath(QDir::fromNativeSeparators(path));
    for (const auto& drive : root_->Children)
        if (p.startsWith(drive->Name) || p + QLatin1Char('/') == drive->Name)
            return {drive.get(), p.mid(drive->Name.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts)};
    return {nullptr, {}};
}

TFolderModel::TNode* TFolderModel::Find(const QString& path) const
{
    auto [node, names] = Split(path);
    for (const QString& name : names)
        if (!node || !(node = Child(node, name)))
            return nullptr;
    return node;
}

QModelIndex TFolderModel::index(const QString& path)
{
    auto [node, names] = Split(path);
    if (!node)
        return {};
    for (const QString& name : names) {
        if (TNode* c = Child(node, name)) {
            node = c;
            continue;
        }
        // In its place among its siblings, so the listing finds it where it goes.
        auto at = std::partition_point(node->Children.begin(), node->Children.end(),
                                       [&](const auto& c) { return FolderLess(c->Name, name); });
        const int row = int(at - node->Children.begin());
        beginInsertRows(IndexOf(node), row, row);
        auto child = std::make_unique<TNode>();
        child->Name = name;
        child->Parent = node;
        TNode* made = child.get();
        node->Children.insert(at, std::move(child));
        for (size_t r = size_t(row); r < node->Children.size(); ++r)
            node->Children[r]->Row = int(r);
        endInsertRows();
        // A listing that did not have it (or may not) is read again: the folder may
        // be new, or not be there at all.
        if (node->State != TNode::TState::Unlisted && !Hidden(name))
            Ask(node);
        node = made;
    }
    return IndexOf(node);
}

void TFolderModel::Ask(TNode* node)
{
    if (node->State == TNode::TState::Listing) {
        node->Again = true;
        return;
    }
    node->State = TNode::TState::Listing;
    const QString path = PathOf(node);
    QMetaObject::invokeMethod(lister_, [this, path] {
        TFolderListing listing = ListFolders(path, &stop_);
        QMetaObject::invokeMethod(this, [this, path, listing = std::move(listing)] { Arrived(path, listing); });
    });
}

void TFolderModel::ListAgain(const QString& path)
{
    TNode* node = Find(path);
    if (node && node != root_.get() && node->State != TNode::TState::Unlisted)
        Ask(node);
}

void TFolderModel::HoldListings() { hold_ = true; }

void TFolderModel::Release()
{
    hold_ = false;
    // Each in a turn of its own, as if it had just arrived: a big folder's rows do
    // not add to the turn that releases them. (A folder waiting here is still being
    // read, so no newer listing of it can overtake this one.)
    for (auto& [path, listing] : std::exchange(held_, {}))
        QMetaObject::invokeMethod(
            this, [this, path = std::move(path), listing = std::move(listing)] { Arrived(path, listing); },
            Qt::QueuedConnection);
}

void TFolderModel::Arrived(const QString& path, const TFolderListing& listing)
{
    if (hold_) {
        held_.emplace_back(path, listing);
        return;
    }
    TNode* node = Find(path);
    if (!node || node->State != TNode::TState::Listing)
        return; // gone, or put back as unread in the meantime
    node->State = TNode::TState::Listed;
    if (listing.Ok)
        Merge(node, listing.Names);
    emit Listed(path);
    if (std::exchange(node->Again, false))
        Ask(node);
}

// Makes node's children the folders names (sorted by FolderLess), keeping the rows of
// folders that stay so that views keep their selection and expanded rows. What is
// removed goes in runs of neighbouring rows, and so does what is added.
void TFolderModel::Merge(TNode* node, const QStringList& names)
{
    auto& kids = node->Children;
    // Read again and unchanged, the common case: nothing to do.
    if (kids.size() == size_t(names.size()) &&
        std::equal(kids.begin(), kids.end(), names.begin(),
                   [](const auto& c, const QString& n) { return c->Name == n; }))
        return;
    // Whether a row stays: a few rows (the way to a folder asked for) are looked up
    // in the sorted names, many in a set of them.
    QSet<QString> now;
    const bool few = kids.size() <= 16;
    if (!few)
        now = QSet<QString>(names.begin(), names.end());
    auto stays = [&](const TNode* c) {
        if (Hidden(c->Name))
            return true;
        if (!few)
            return now.contains(c->Name);
        return std::binary_search(names.begin(), names.end(), c->Name, FolderLess);
    };
    const QModelIndex parent = IndexOf(node);
    for (int last = int(kids.size()) - 1; last >= 0; --last) {
        if (stays(kids[size_t(last)].get()))
            continue;
        int first = last;
        while (first > 0 && !stays(kids[size_t(first - 1)].get()))
            --first;
        beginRemoveRows(parent, first, last);
        kids.erase(kids.begin() + first, kids.begin() + last + 1);
        for (size_t r = size_t(first); r < kids.size(); ++r)
            kids[r]->Row = int(r);
        endRemoveRows();
        last = first;
    }
    // What stays is in the listing's order, and a hidden folder kept sits where the
    // order puts it: walk both, putting in each run of new names before the row it
    // goes before.
    size_t row = 0;
    qsizetype i = 0;
    auto goesAt = [&](qsizetype n) {
        if (row >= kids.size())
            return true;
        const TNode* c = kids[row].get();
        return c->Name != names[n] && !(Hidden(c->Name) && FolderLess(c->Name, names[n]));
    };
    while (i < names.size()) {
        if (!goesAt(i)) {
            if (kids[row]->Name == names[i])
                ++i;
            ++row;
            continue;
        }
        qsizetype end = i + 1;
        while (end < names.size() && goesAt(end))
            ++end;
        beginInsertRows(parent, int(row), int(row + size_t(end - i)) - 1);
        std::vector<std::unique_ptr<TNode>> run;
        run.reserve(size_t(end - i));
        for (qsizetype n = i; n < end; ++n) {
            auto child = std::make_unique<TNode>();
            child->Name = names[n];
            child->Parent = node;
            run.push_back(std::move(child));
        }
        kids.insert(kids.begin() + qsizetype(row), std::make_move_iterator(run.begin()),
                    std::make_move_iterator(run.end()));
        for (size_t r = row; r < kids.size(); ++r)
            kids[r]->Row = int(r);
        endInsertRows();
        row += size_t(end - i);
        i = end;
    }
}

} // namespace vz
