#include "Dirtree.h"

#include "Drawnicons.h"
#include "Errorbox.h"
#include "Filekind.h"

#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>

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

namespace {

// Every entry of the tree is a folder: one folder icon and a fixed type text. The
// model's default provider looks up a MIME type for every folder it lists, which
// was most of the start-up time of a window with a tree.
class TFolderIcons final : public QAbstractFileIconProvider {
public:
    TFolderIcons() : folder_(DrawnFolderIcon()) {}
    QIcon icon(IconType) const override { return folder_; }
    QIcon icon(const QFileInfo&) const override { return folder_; }
    QString type(const QFileInfo&) const override { return QStringLiteral("Folder"); }

private:
    QIcon folder_;
};

// One provider for every tree of the run. It is never deleted, so no model (or the
// model's background gatherer) can outlive it.
QAbstractFileIconProvider* FolderIcons()
{
    static QAbstractFileIconProvider* const icons = new TFolderIcons;
    return icons;
}

} // namespace

// A folders model whose listings can be held back: fetches asked for while held
// are kept and asked for again on release.
class TFolderModel final : public QFileSystemModel {
public:
    using QFileSystemModel::QFileSystemModel;

    // Holds back listings until Release.
    void HoldFetches() { hold_ = true; }

    void fetchMore(const QModelIndex& parent) override
    {
        if (!hold_) {
            QFileSystemModel::fetchMore(parent);
            return;
        }
        const QString path = filePath(parent);
        if (!held_.contains(path))
            held_ << path;
    }

    void Release()
    {
        hold_ = false;
        for (const QString& path : std::exchange(held_, {})) {
            const QModelIndex index = path.isEmpty() ? QModelIndex() : this->index(path);
            if (canFetchMore(index))
                fetchMore(index);
        }
    }

private:
    bool hold_ = false;
    QStringList held_;
};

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
    model_->setIconProvider(FolderIcons());
    model_->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    // The browser watches the folders itself (StartWatching): the model's own
    // watcher can only be turned on before the folders are listed, and each
    // watched folder costs a system call that walks the folder's cached entries
    // (milliseconds for a busy one such as /tmp) that a window may not want to pay
    // before its first paint.
    model_->setOption(QFileSystemModel::DontWatchForChanges);
    if (watch == TWatch::Later)
        model_->HoldFetches();
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QString());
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
    connect(model_, &QFileSystemModel::directoryLoaded, this, &TDirBrowser::FollowCurrent);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &TDirBrowser::FollowCurrent);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &TDirBrowser::FollowCurrent);
    for (QScrollBar* bar : {tree_->verticalScrollBar(), tree_->horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { follow_ = false; });
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
}

bool TDirBrowser::Watching() const { return watcher_ != nullptr; }

void TDirBrowser::StartWatching()
{
    if (watcher_)
        return;
    model_->Release();
    watcher_ = new QFileSystemWatcher(this);
    relist_ = new QTimer(this);
    relist_->setSingleShot(true);
    relist_->setInterval(100);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
        if (!changed_.contains(path))
            changed_ << path;
        // The first change of a burst starts the wait; later ones do not push it
        // back, so a folder that keeps changing (a busy parent) delays nothing.
        if (!relist_->isActive())
            relist_->start();
    });
    connect(relist_, &QTimer::timeout, this, &TDirBrowser::ListChangedAgain);
    // Every folder the tree has listed is an expanded one.
    QStringList listed;
    std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& parent) {
        for (int r = 0, n = model_->rowCount(parent); r < n; ++r) {
            const QModelIndex child = model_->index(r, 0, parent);
            if (tree_->isExpanded(child)) {
                listed << model_->filePath(child);
                collect(child);
            }
        }
    };
    collect(QModelIndex());
    if (!folder_.isEmpty() && !listed.contains(folder_))
        listed << folder_;
    if (!listed.isEmpty())
        watcher_->addPaths(listed);
}

void TDirBrowser::WatchFolder(const QString& path)
{
    folder_ = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (watcher_ && !watcher_->directories().contains(folder_))
        watcher_->addPath(folder_);
}

void TDirBrowser::Watch(const QModelIndex& index)
{
    const QString path = model_->filePath(index);
    if (watcher_ && !path.isEmpty() && !watcher_->directories().contains(path))
        watcher_->addPath(path);
}

void TDirBrowser::ListChangedAgain()
{
    const QStringList paths = std::exchange(changed_, {});
    if (!folder_.isEmpty() && paths.contains(folder_))
        emit FolderChanged(folder_);
    const QString root = model_->rootPath();
    for (const QString& path : paths) {
        // Making a folder the model's root and then moving the root on marks the
        // folder unlisted, so that fetching it reads it again. A listing still
        // waiting in the model's queue reads the folder as it is now anyway.
        if (!QFileInfo(path).isDir())
            continue; // the parent's listing drops it
        model_->setRootPath(path);
        model_->setRootPath(root);
        const QModelIndex index = model_->index(path);
        if (model_->canFetchMore(index))
            model_->fetchMore(index);
    }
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
