#pragma once
// TMultPageDlg: the window of one open mob. It owns the mob's document and its
// three record editors, lists the units, weapons and formations on three pages,
// shows whether the document holds changes not yet saved, saves it, hands it to
// the save-as dialog and to the CSV export, asks before changes are lost on close,
// tells of changes to its file on disk, and gives its registry slot back when it
// closes.
#include "Listfilter.h"
#include "Mobdoc.h"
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
class TMobDocument;
class TFormViewDlg;
class TTimelineDlg;
class TUnitViewerDlg;
class TWpnViewerDlg;

class TMultPageDlg : public QWidget {
    Q_OBJECT
public:
    explicit TMultPageDlg(QWidget* parent);
    ~TMultPageDlg() override;

    // Shows the first page. The three editors are made the first time one is asked
    // for (Edit, a double click, Return, Used by's Show, the accessors below), so
    // nothing here can fail; true.
    bool FormCreate();

    // Takes the loaded document (its number and directory are the window's).
    void InitMob(std::unique_ptr<TMobDocument> doc, const QString& title, int slot, QWidget* mainWnd, bool editMode,
                 bool hintsOn);

    void UpdateState();
    void FillLists();
    void ClearLists();
    void RefreshLists();
    // Writes the document to its own number and directory, asking first when the
    // file changed on disk since. On success clears Dirty; a failed write is
    // reported with path and reason and leaves Dirty set.
    bool SaveMob();

    // When the document holds changes, asks whether to save them: true when the
    // window may close (saved, or discarded). Asks nothing when clean.
    bool MayClose();
    // Closes without the save question, as "Exit & Discard" does.
    void CloseDiscarding();

    TMobDocument& Document() const { return *doc_; }
    bool Dirty() const;

    const QString& Directory() const { return directory_; }
    const QString& Title() const { return title_; }
    const QString& ShortName() const { return shortName_; }
    int Slot() const { return slot_; }
    int MobNumber() const { return mobNumber_; }
    bool ReadOnly() const { return readOnly_; }
    bool HintsOn() const { return hintsOn_; }
    QWidget* MainWnd() const { return mainWnd_; }
    // The editors, made on first use and kept until the window closes; null when a
    // resource failure kept one from being made (its box was shown).
    TUnitViewerDlg* UnitEditor();
    TWpnViewerDlg* WpnEditor();
    TFormViewDlg* FormEditor();

    // Event handlers, public so that the program and tests can drive them.
    void EditBtnClick();
    void SaveBtnClick();
    // Ctrl+S here or in an editor: saves the document when it has changes.
    void SaveKey();
    void OKBtnClick();
    void CancelBtnClick();
    void MoveBtnClick();
    void CSVBtnClick();
    // "Timeline" (Ctrl+L): the mob's timeline window, made the first time it is asked
    // for and kept until the window closes.
    void TimelineBtnClick();
    TTimelineDlg* Timeline() const;
    // The year field changed: the year filter follows it.
    void YearEditChange();
    // Whether the year field's text is a year the filter takes (or empty).
    bool YearAccepted() const;
    void HelpBtnClick();
    // Takes back, or takes again, the mob's last step; the lists, the caption and
    // any editor showing the record show the result at once. Nothing in a
    // read-only window.
    void UndoBtnClick();
    void RedoBtnClick();
    void TabSetClick(int index);
    // Return in the find field: opens the first line shown on the visible page.
    void FindEditReturn();
    // Ctrl+Tab / Ctrl+PageDown and Ctrl+Shift+Tab / Ctrl+PageUp: the next or the
    // previous page, round from the last to the first.
    void StepPage(int by);
    // The line of text under the pages ("Unit 12 has typing not committed...").
    QString StatusText() const;
    // Shows record of page (0 units, 1 weapons, 2 formations) in its editor.
    void ShowRecordOf(int page, int record) { ShowInEditor(page, record); }

signals:
    // The window has closed: its slot of the registry is free again.
    void SlotFreed(int slot);
    // The window was activated (the folder index counts its document from now on).
    void Activated(vz::TMobDocument* doc);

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
    TEditorFrame* MakeEditor(int page);
    void ShowRecordLine(vz::TRecordKind kind, int n);
    void FilterPage(int page, bool toFirst);
    void ShowNoMatch(int page);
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
    void ShowDirtyState();
    void StepHistory(bool back);
    void ShowHistory();
    void ConnectDocument();
    // Commits the typing every editor holds, one step each; false when a field
    // refuses to be left.
    bool CommitEditorsTyping();
    void TellTypingLeftOut();
    void ShowMatches();
    void SetTabOrders();
    static QString YearHint();
    void RenewYearFilter();
    void TellDiskChangeWhenFree();

    // Fields
    QWidget* mainWnd_ = nullptr;
    QString directory_;
    int slot_ = 0;
    QString shortName_;
    QString title_;
    bool readOnly_ = false;
    bool discarding_ = false; // "Exit & Discard": close without the save question
    bool telling_ = false; // a question about the file on disk is waiting or shown
    int mobNumber_ = 0;
    QPointer<TUnitViewerDlg> unitEditor_;
    QPointer<TWpnViewerDlg> wpnEditor_;
    QPointer<TFormViewDlg> formEditor_;
    QPointer<TTimelineDlg> timeline_;
    TYearFilter yearFilter_;
    bool hintsOn_ = true;
    TMobDocument* doc_; // a child of this window
    bool slotFreed_ = false;
    int linesBuilt_ = 0; // list lines made or remade, for the tests
    int editorsMade_ = 0;
    friend int ListLinesBuilt(const TMultPageDlg& w);
    friend int EditorsMade(const TMultPageDlg& w);

    // Controls
    QLabel* FindLabel;
    QLineEdit* FindEdit;
    QLabel* YearLabel;
    QLineEdit* YearEdit;
    QStackedWidget* Notebook;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QListWidget* ListBoxUnit;
    QListWidget* ListBoxWpn;
    QListWidget* ListBoxForm;
    QTabBar* TabSet;
    QLabel* StatusLine;
    QLabel* NoMatchLabel[3];
    QFrame* ButtonPanel;
    QPushButton* HelpBtn;
    QPushButton* MoveBtn;
    QPushButton* SaveBtn;
    QPushButton* CSVBtn;
    QPushButton* TimelineBtn;
    QPushButton* PrintBtn;
    QPushButton* EditBtn;
    QPushButton* UndoBtn;
    QPushButton* RedoBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

} // namespace vz
