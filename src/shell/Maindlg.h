#pragma once
// TMainForm ("Vizuzor For Windows"): the working directory with its mob list, the
// registry of open mob windows, the edit / view-only and hints switches, and the
// doors to the paste buffers, preferences, help and about box.
#include "Moblist.h"
#include "Mobslots.h"

#include <QElapsedTimer>
#include <QMainWindow>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeView;

namespace vz {

class TDirBrowser;
class TMultPageDlg;
class TValueLabel;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window runs FormCreate: settings, registry, directory, list.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    void LoadPreferences();
    void FillMobList();
    // A mob file came or went in the working directory: its line's mark follows.
    void FollowFolder();
    // Opens the selected line's mob in the first free slot.
    void SelectItem(bool editMode);
    void ApplyHints(bool on);
    // Acts on paths given on the command line or by a second start: the first
    // folder, or the first mob file's folder, becomes the working directory; each
    // mob file opens as a double click on its line would, while slots are free;
    // any other path gets a message naming it.
    void OpenGiven(const QStringList& paths);
    // Shows record of page (0 units, 1 weapons, 2 formations) of mob n of dir in its
    // editor: in the mob's window activated last, or, when none is open, in a window
    // opened as a double click on the mob's line would.
    void ShowMobRecord(const QString& dir, int n, int page, int record);

    // Event handlers.
    void FormActivate();
    void DirectoryListBox1Change(const QString& dir);
    void ReadOnly1Click();
    void Hints1Click();
    void Preferences1Click();
    void PasteBtnClick();
    void Nations1Click();
    void HelpBtnClick();
    void Contents1Click();
    void AboutVizuzor1Click();
    void CancelBtnClick();

    const QString& WorkDir() const { return workDir_; }
    bool EditMode() const { return editMode_; }
    bool HintsOn() const { return hintsOn_; }
    bool ListFilled() const { return listFilled_; }
    const TMobPresence& MobExists() const { return mobExists_; }
    TMobSlots& MobSlots() { return mobSlots_; }

signals:
    // The main window has closed: the program ends.
    void Closed();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // How an attempt to open a mob window ended: opened, ended with its own
    // message, or failed on a resource error.
    enum class TOpening { Opened, Ended, Failed };

    void MakeMobList(QWidget* parent);
    bool MobListTypeAhead(QKeyEvent* e);
    QWidget* MakeSidePanel(QWidget* parent);
    QWidget* MakeStatusPanel(QWidget* parent);
    void PlaceWindow();
    int OpeningHeight();
    int MobRowHeight() const;
    void ConnectControls();
    TOpening OpenMobWindow(int n, const QString& dir, QString title, int slot, bool editMode);
    void FormCreate();
    void BuildMenu();
    void SetStatus(const QString& text);
    void DestroyMobWindows();
    QList<TMultPageDlg*> DirtyMobWindows() const;
    // Closes each mob window holding changes, each asking its save question; false
    // when one stays open (Cancel, or a Save that failed).
    bool CloseDirtyMobWindows();
    void ShowEditMode();

    TMobSlots mobSlots_;
    TMobPresence mobExists_ {};
    bool listFilled_ = false;
    bool listStale_ = false; // a save-as wrote a mob file: list again at activation
    bool watchQueued_ = false; // the tree's folder watching is started after the first paint
    bool editMode_ = true;
    bool hintsOn_ = true;
    QString workDir_;
    QString startDir_; // DefaultDir made absolute, empty when not used
    QList<QMenu*> menus_;
    QString status_; // the status line's own text (menu hints show over it)
    QString typeAhead_; // what was typed into the mob list within the keyboard interval
    QElapsedTimer typeAheadClock_;

    QLabel* Label1;
    TValueLabel* CurrentDir;
    QListWidget* ListBox1;
    QComboBox* DriveComboBox1;
    QTreeView* DirectoryListBox1;
    QPushButton* HelpBtn;
    QPushButton* PasteBtn;
    QPushButton* EditBtn;
    QPushButton* CancelBtn;
    TValueLabel* StatusLine;
    TDirBrowser* browser_;

    QAction* Edit1;
    QAction* PasteBuffers1;
    QAction* Nations1;
    QAction* Exit1;
    QAction* ReadOnly1;
    QAction* Hints1;
    QAction* Preferences1;
    QAction* Contents1;
    QAction* AboutVizuzor1;
};

// "System Resources N%, User Resources N%" ("?" for a figure the system does not give).
QString ResourceStatusText();

} // namespace vz
