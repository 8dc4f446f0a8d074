#include "Dirtree.h"

#include "Drawnicons.h"
#include "Errorbox.h"
#include "Filekind.h"
#include "Foldermodel.h"
#include "Folderwatch.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace vz {

QString DirectoryText(const QString& path)
{
    QString p = QDir::toNativeSeparators(QDir::cleanPath(path));
#ifdef Q_OS_WIN
    p = p.toUpper();
#endif
    return p;
}

bool CanEnterOrReport(const QString& dir)
{
    const QFileInfo info(dir);
    if (info.isDir() && info.isExecutable() && info.isReadable())
        return true;
    // A folder that is there but may not be read or entered says why.
    QString reason = NotUtf8Note(dir);
    if (reason.isEmpty() && info.isDir() && ::access(QFile::encodeName(dir).constData(), R_OK | X_OK) != 0)
        reason = QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    ReportUncaught(std::make_exception_ptr(
        std::runtime_error(QStringLiteral("I/O error: cannot enter %1%2").arg(dir, reason).toStdString())));
    return false;
}

TDirBrowser::TDirBrowser(QComboBox* drives, QTreeView* tree, QObject* parent, TWatch watch)
    : QObject(parent), drives_(drives), tree_(tree), model_(new TFolderModel(this))
{
    SetUpModel(watch);
    FillDrives();
    ConnectChoices();
    if (watch == TWatch::Now)
        StartWatching();
}

// The folders-only model with one folder icon, and the tree showing its name column.
void TDirBrowser::SetUpModel(TWatch watch)
{
    // Every row is a folder: one icon for all.
    static const QIcon* const folderIcon = new QIcon(DrawnFolderIcon()); // kept for the run
    model_->SetDecoration(*folderIcon);
    // Folders are read on the model's thread from the start; a window that must
    // paint fast first takes their rows in when it starts watching.
    if (watch == TWatch::Later)
        model_->HoldListings();
    // Only the name column is shown. The header is hidden and its sections fixed
    // before the other columns go, so hiding them lays nothing out again.
    tree_->setHeaderHidden(true);
    tree_->header()->setStretchLastSection(false);
    tree_->setModel(model_);
    QHeaderView* header = tree_->header();
    header->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 1; c < model_->columnCount(); ++c)
        header->setSectionHidden(c, true);
    header->setStretchLastSection(true);
}

// Volume roots, one entry each; the data is the root path.
void TDirBrowser::FillDrives()
{
    QStringList seen;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || seen.contains(v.rootPath()))
            continue;
        seen << v.rootPath();
        QString label = DirectoryText(v.rootPath());
        if (!v.displayName().isEmpty() && v.displayName() != v.rootPath())
            label += QStringLiteral("  [") + v.displayName() + QLatin1Char(']');
        drives_->addItem(label, v.rootPath());
    }
}

void TDirBrowser::ConnectChoices()
{
    connect(drives_, QOverload<int>::of(&QComboBox::activated), this, &TDirBrowser::ChooseDrive);
    // Only the user's choices count: a click, Enter or a double click, or moving
    // through the tree with the keyboard. The model also moves the current item
    // when folders vanish; that is no choice.
    auto pick = [this](const QModelIndex& index) {
        if (settingUp_ || !index.isValid())
            return;
        const QString path = DirectoryText(model_->filePath(index));
        if (path == current_)
            return;
        current_ = path;
        SelectDriveOf(current_);
        emit DirectoryChanged(current_);
    };
    connect(tree_, &QTreeView::expanded, this, &TDirBrowser::Watch);
    connect(tree_, &QAbstractItemView::clicked, this, pick);
    connect(tree_, &QAbstractItemView::activated, this, pick);
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, pick](const QModelIndex& index) {
                if (tree_->hasFocus() && QFileInfo::exists(model_->filePath(index)))
                    pick(index);
            });
    // The model loads and sorts folders in the background, and a window may be
    // laid out again after it is shown: until the user scrolls or clicks, the tree
    // keeps the folder it was pointed at in view whenever rows arrive or move, and
    // when the tree is shown or resized (the save-as dialog is pointed at a folder
    // while it is hidden).
    scrollSoon_ = new QTimer(this);
    scrollSoon_->setSingleShot(true);
    scrollSoon_->setInterval(0);
    connect(scrollSoon_, &QTimer::timeout, this, &TDirBrowser::ScrollToCurrent);
    connect(model_, &TFolderModel::Listed, this, &TDirBrowser::FollowCurrent);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &TDirBrowser::FollowCurrent);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &TDirBrowser::FollowCurrent);
    for (QScrollBar* bar : {tree_->verticalScrollBar(), tree_->horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { follow_ = false; });
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
}

bool TDirBrowser::Watching() const { return watch_ != nullptr; }

void TDirBrowser::StartWatching()
{
    if (watch_)
        return;
    model_->Release();
    watch_ = new TFolderWatch(this);
    relist_ = new QTimer(this);
    relist_->setSingleShot(true);
    relist_->setInterval(100);
    connect(watch_, &TFolderWatch::Changed, this, [this](const QString& path, bool entries) {
        bool& e = changed_[path];
        e = e || entries;
        // The first change of a burst starts the wait; later ones do not push it
        // back, so a folder that keeps changing (a busy parent) delays nothing.
        if (!relist_->isActive())
            relist_->start();
    });
    // The watch comes into place a little later, on its own thread: what changed in
    // a folder before that is caught by reading it once more, and by telling of the
    // folder given to WatchFolder once.
    connect(watch_, &TFolderWatch::Watching, this, [this](const QString& path) {
        model_->ListAgain(path);
        if (path == folder_)
            emit FolderChanged(folder_);
    });
    connect(relist_, &QTimer::timeout, this, &TDirBrowser::ListChangedAgain);
    // Every folder the tree has listed is an expanded one.
    std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& parent) {
        for (int r = 0, n = model_->rowCount(parent); r < n; ++r) {
            const QModelIndex child = model_->index(r, 0, parent);
            if (tree_->isExpanded(child)) {
                watch_->Add(model_->filePath(child));
                collect(child);
            }
        }
    };
    collect(QModelIndex());
    watch_->Add(folder_);
}

void TDirBrowser::WatchFolder(const QString& path)
{
    folder_ = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (watch_)
        watch_->Add(folder_);
}

void TDirBrowser::Watch(const QModelIndex& index)
{
    if (watch_)
        watch_->Add(model_->filePath(index));
}

void TDirBrowser::ListChangedAgain()
{
    const QHash<QString, bool> paths = std::exchange(changed_, {});
    if (!folder_.isEmpty() && paths.contains(folder_))
        emit FolderChanged(folder_);
    // A folder whose entries changed is read again (on the model's thread); a
    // folder gone reads as unreadable and its parent's listing drops it.
    for (auto it = paths.cbegin(); it != paths.cend(); ++it)
        if (it.value())
            model_->ListAgain(it.key());
}

void TDirBrowser::ScrollToCurrent()
{
    const QModelIndex cur = tree_->currentIndex();
    if (cur.isValid())
        tree_->scrollTo(cur);
}

void TDirBrowser::FollowCurrent()
{
    if (follow_)
        scrollSoon_->start();
}

bool TDirBrowser::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Resize: FollowCurrent(); break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        follow_ = false; // the user takes over
        break;
    default: break;
    }
    return QObject::eventFilter(watched, e);
}

void TDirBrowser::SelectDriveOf(const QString& path)
{
    const QString root = QStorageInfo(path).rootPath();
    const int i = drives_->findData(root);
    if (i >= 0) {
        const QSignalBlocker block(drives_);
        drives_->setCurrentIndex(i);
    }
}

void TDirBrowser::SelectInTree(const QString& path)
{
    const QModelIndex index = model_->index(QDir::fromNativeSeparators(path));
    if (!index.isValid())
        return;
    // The folders on the way are read from the top down, the folder itself too.
    std::vector<QModelIndex> way;
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        way.push_back(i);
    std::for_each(way.rbegin(), way.rend(), [this](const QModelIndex& i) { model_->fetchMore(i); });
    settingUp_ = true;
    tree_->setCurrentIndex(index);
    tree_->expand(index);
    tree_->scrollTo(index);
    settingUp_ = false;
    follow_ = true;
}

void TDirBrowser::SetDirectory(const QString& path)
{
    current_ = DirectoryText(QFileInfo(path).absoluteFilePath());
    SelectDriveOf(current_);
    SelectInTree(current_);
}

QString TDirBrowser::Directory() const { return current_; }

void TDirBrowser::ChooseDrive(int index)
{
    const QString root = drives_->itemData(index).toString();
    if (root.isEmpty())
        return;
    current_ = DirectoryText(root);
    SelectInTree(current_);
    emit DirectoryChanged(current_);
}

} // namespace vz
