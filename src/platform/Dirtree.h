#pragma once
// A drive box and a directory tree working together: the drive box lists the
// mounted volumes, the tree shows the folders (folders only) and reports the one
// the user picks. Shared by the main window and the save-as dialog.
#include <QHash>
#include <QObject>
#include <QString>

class QComboBox;
class QTreeView;
class QModelIndex;
class QTimer;

namespace vz {

class TFolderModel;
class TFolderWatch;

// A directory as windows show it: native separators; never upper-cased where the
// file system tells letter case apart.
QString DirectoryText(const QString& path);

// True when the folder picked can be entered (a folder that can be read and
// searched); otherwise reports it like any input/output error and gives false.
bool CanEnterOrReport(const QString& dir);

class TDirBrowser : public QObject {
    Q_OBJECT
public:
    // When the tree starts watching the file system for folders made, removed or
    // renamed while it shows them: at once, or only when StartWatching is called
    // (a window that must paint fast first).
    enum class TWatch { Now, Later };

    // Fills drives with the volume roots and sets tree up over a folders-only model.
    TDirBrowser(QComboBox* drives, QTreeView* tree, QObject* parent, TWatch watch = TWatch::Now);

    // Starts watching (TWatch::Later) the folders the tree has listed and those it
    // lists from now on; a changed folder is read again. Does nothing the second time.
    void StartWatching();
    bool Watching() const;

    // Also watches path for files made, removed or renamed in it (from when
    // watching starts): FolderChanged tells of them, and comes once when the watch
    // is in place (it is set up on another thread). One such folder at a time.
    void WatchFolder(const QString& path);

    // Points the drive box and the tree at path (no DirectoryChanged).
    void SetDirectory(const QString& path);
    // The directory selected in the tree, as DirectoryText.
    QString Directory() const;
    // Points the tree at the root of the drive box's entry index, as a user's
    // choice of drive does (DirectoryChanged follows).
    void ChooseDrive(int index);

signals:
    // The user picked a folder in the tree (click, Enter, double click, keyboard
    // move) or a drive in the drive box.
    void DirectoryChanged(const QString& path);
    // Something in the folder given to WatchFolder changed (a burst told once).
    void FolderChanged(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void SetUpModel(TWatch watch);
    void FillDrives();
    void ConnectChoices();
    void ScrollToCurrent();
    void FollowCurrent();
    void Watch(const QModelIndex& index);
    void ListChangedAgain();
    void SelectDriveOf(const QString& path);
    void SelectInTree(const QString& path);

    QComboBox* drives_;
    QTreeView* tree_;
    TFolderModel* model_;
    TFolderWatch* watch_ = nullptr;
    QTimer* relist_ = nullptr; // gathers the changes of a burst (a save makes several)
    QHash<QString, bool> changed_; // folder, whether entries changed (else attributes only)
    QString folder_; // the folder given to WatchFolder
    QTimer* scrollSoon_ = nullptr;
    bool follow_ = false; // keep the folder pointed at in view until the user scrolls
    QString current_;
    bool settingUp_ = false;
};

} // namespace vz
