#pragma once
// TMultPageDlg: the window of one open mob. It owns the mob's document and its
// three record editors, lists the units, weapons and formations on three pages,
// shows whether the document holds changes not yet saved, saves it, hands it to
// the save-as dialog and to the CSV export, and gives its registry slot back when
// it closes.
#include "Mobrecords.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace vz {

class TEditorFrame;
class TFormViewDlg;
class TUnitViewerDlg;
class TWpnViewerDlg;

class TMultPageDlg : public QWidget {
    Q_OBJECT
public:
    explicit TMultPageDlg(QWidget* parent);
    ~TMultPageDlg() override;

    // Creates the three editors. On a resource failure shows its box, closes the
    // window again and returns false.
    bool FormCreate();

    void InitMob(const QString& title, const QString& dir, int number, int slot, QWidget* mainWnd, bool editMode,
                 bool hintsOn);

    void UpdateState();
    void FillLists();
    void ClearLists();
    void RefreshLists();
    // Writes the document to its own number and directory. On success clears Dirty;
    // a failed write is reported with path and reason and leaves Dirty set.
    bool SaveMob();

    // The document and the flag of changes not yet saved (the editors hold both).
    TMobData& Mob() { return *mob_; }
    bool& Dirty() { return dirty_; }

    const QString& Directory() const { return directory_; }
    const QString& Title() const { return title_; }
    const QString& ShortName() const { return shortName_; }
    int Slot() const { return slot_; }
    int MobNumber() const { return mobNumber_; }
    bool ReadOnly() const { return readOnly_; }
    bool HintsOn() const { return hintsOn_; }
    QWidget* MainWnd() const { return mainWnd_; }
    TUnitViewerDlg* UnitEditor() const;
    TWpnViewerDlg* WpnEditor() const;
    TFormViewDlg* FormEditor() const;

    // Event handlers, public so that the program and tests can drive them.
    void EditBtnClick();
    void SaveBtnClick();
    // Ctrl+S here or in an editor: saves the document when it has changes.
    void SaveKey();
    void OKBtnClick();
    void CancelBtnClick();
    void MoveBtnClick();
    void CSVBtnClick();
    void HelpBtnClick();
    void TabSetClick(int index);
    // Return in the find field: opens the first line shown on the visible page.
    void FindEditReturn();

signals:
    // The window has closed: its slot of the registry is free again.
    void SlotFreed(int slot);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void MakePages();
    void MakeTabs();
    void MakeButtonPanel();
    QLayout* MakeFindRow();
    void ConnectEditors();
    // Hides the lines the find text does not match. The selection goes to the first
    // line shown when toFirst is set or the selected line is hidden.
    void ApplyFilter(bool toFirst);
    const TMobName& RecordName(int page, int record) const;
    void ShowInEditor(int page, int record);
    void ConnectControls();
    void ApplyHints(bool on);
    QString BaseCaption() const;
    QListWidget* PageList(int page) const;
    TEditorFrame* PageEditor(int page) const;
    void DestroyEditors();

    // Fields
    QWidget* mainWnd_ = nullptr;
    QString directory_;
    int slot_ = 0;
    QString shortName_;
    QString title_;
    bool readOnly_ = false;
    bool dirty_ = false;
    int mobNumber_ = 0;
    QPointer<TUnitViewerDlg> unitEditor_;
    QPointer<TWpnViewerDlg> wpnEditor_;
    QPointer<TFormViewDlg> formEditor_;
    bool hintsOn_ = true;
    std::unique_ptr<TMobData> mob_;
    bool slotFreed_ = false;
    bool saveWarned_ = false; // a save's warning has been shown for this open mob

    // Controls
    QLabel* FindLabel;
    QLineEdit* FindEdit;
    QStackedWidget* Notebook;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QListWidget* ListBoxUnit;
    QListWidget* ListBoxWpn;
    QListWidget* ListBoxForm;
    QTabBar* TabSet;
    QFrame* ButtonPanel;
    QPushButton* HelpBtn;
    QPushButton* MoveBtn;
    QPushButton* SaveBtn;
    QPushButton* CSVBtn;
    QPushButton* PrintBtn;
    QPushButton* EditBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

} // namespace vz
