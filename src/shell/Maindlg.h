#pragma once
// TMainForm ("Vizuzor For Windows"): the working directory with its mob list, the
// registry of open mob windows, the edit / view-only and hints switches, and the
// doors to the paste buffers, preferences, help and about box.
#include "Moblist.h"
#include "Mobslots.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeView;

namespace vz {

class TDirBrowser;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Creating the window runs FormCreate: settings, registry, directory, list.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    void LoadPreferences();
    void FillMobList();
    // Opens the selected line's mob in the first free slot.
    void SelectItem(bool editMode);
    void ApplyHints(bool on);
    // Acts on paths given on the command line or by a second start: the first
    // folder, or the first mob file's folder, becomes the working directory; each
    // mob file opens as a double click on its line would, while slots are free;
    // any other path gets a message naming it.
    void OpenGiven(const QStringList& paths);

    // Event handlers.
    void FormActivate();
    void DirectoryListBox1Change(const QString& dir);
    void ReadOnly1Click();
    void Hints1Click();
    void Preferences1Click();
    void PasteBtnClick();
    void HelpBtnClick();
    void Contents1Click();
    void AboutVizuzor1Click();
    void CancelBtnClick();

    const QString& WorkDir() const { return WorkDir_; }
    bool EditMode() const { return EditMode_; }
    bool HintsOn() const { return HintsOn_; }
    bool ListFilled() const { return ListFilled_; }
    const TMobPresence& MobExists() const { return MobExists_; }
    TMobSlots& MobSlots() { return MobSlots_; }

signals:
    // The main window has closed: the program ends.
    void Closed();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();
    void BuildMenu();
    void SetStatus(const QString& text);
    void DestroyMobWindows();
    void ShowEditMode();

    TMobSlots MobSlots_;
    TMobPresence MobExists_ {};
    bool ListFilled_ = false;
    bool watchQueued_ = false; // the tree's folder watching is started after the first paint
    bool EditMode_ = true;
    bool HintsOn_ = true;
    QString WorkDir_;
    QString startDir_; // DefaultDir made absolute, empty when not used
    QList<QMenu*> menus_;
    QString status_; // the status line's own text (menu hints show over it)

    QLabel* Label1;
    QLabel* CurrentDir;
    QListWidget* ListBox1;
    QComboBox* DriveComboBox1;
    QTreeView* DirectoryListBox1;
    QPushButton* HelpBtn;
    QPushButton* PasteBtn;
    QPushButton* EditBtn;
    QPushButton* CancelBtn;
    QLabel* StatusLine;
    TDirBrowser* Browser;

    QAction* Edit1;
    QAction* PasteBuffers1;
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
