#include "Dirtree.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>

namespace vz {

QString DirectoryText(const QString& path)
{
    QString p = QDir::toNativeSeparators(QDir::cleanPath(path));
#ifdef Q_OS_WIN
    p = p.toUpper();
#endif
    return p;
}

namespace {

// Every entry of the tree is a folder: one folder icon and a fixed type text. The
// model's default provider looks up a MIME type for every folder it lists, which
// was most of the start-up time of a window with a tree.
class TFolderIcons final : public QAbstractFileIconProvider {
public:
    TFolderIcons() : folder_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)) {}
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

TDirBrowser::TDirBrowser(QComboBox* drives, QTreeView* tree, QObject* parent)
    : QObject(parent), drives_(drives), tree_(tree), model_(new QFileSystemModel(this))
{
    model_->setIconProvider(FolderIcons());
    model_->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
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

    // Volume roots, one entry each; the data is the root path.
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
    connect(tree_, &QAbstractItemView::clicked, this, pick);
    connect(tree_, &QAbstractItemView::activated, this, pick);
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, pick](const QModelIndex& index) {
                if (tree_->hasFocus() && QFileInfo::exists(model_->filePath(index)))
                    pick(index);
            });
    // The model loads folders in the background: show the current one again once
    // its parent has been read.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString&) { ScrollToCurrent(); });
    // A tree pointed at a folder while hidden (the save-as dialog between openings)
    // scrolled with the geometry it had then: show the folder again when it appears.
    tree_->installEventFilter(this);
}

void TDirBrowser::ScrollToCurrent()
{
    const QModelIndex cur = tree_->currentIndex();
    if (cur.isValid())
        tree_->scrollTo(cur);
}

bool TDirBrowser::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == tree_ && e->type() == QEvent::Show)
        ScrollToCurrent();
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
