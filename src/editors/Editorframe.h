#pragma once
// The frame shared by the unit, weapon and formation editors.
//
// An editor is a non-modal top-level window parented to its mob window. It shows one
// record of the mob document at a time; its edit fields are the only working copy
// of that record and nothing reaches the document before Commit.
//
// What the frame does:
//  - InitViewer: caption (CaptionPrefix() + caption), stores the document (which
//    also gives the mob number), read-only flag and owner window, then SetReadOnlyMode and
//    SetHints. The window has no maximise button, a fixed size, and opens in the
//    middle of the screen.
//  - ShowRecord(n): CurIndex := n held in 1..RecordCount(), the number label shows
//    it, then ShowFields(). Showing the window (OnShow) re-reads CurIndex from the
//    document and puts the focus into the name field.
//  - Navigation "<<" "<" ">" ">>": a left click goes to 1 / -1 / +1 / RecordCount();
//    pressing the right button steps -10 / -5 / +5 / +10 at once. The focus goes to
//    the name field after each step.
//  - Commit (CommitFields through the document, AfterCommit), Restore (ShowRecord, focus to the
//    name), Exit (hides; Esc does the same), Help (HelpTopic()).
//  - Cut / Copy / Paste through the buffer chooser: Cut and Paste do nothing when
//    read-only; Copy puts a picture of the window on the clipboard, also when
//    read-only. The chooser runs in RunPaster(op).
//  - The pick-list protocol (RunPickList) under the resource guard.
//  - Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redo the mob's last step (UndoAsked,
//    RedoAsked), unless the focused field has typing of its own to undo or redo.
//    HoldsTyping says whether the shown fields hold a change not yet committed.
//  - Go To (Ctrl+G) asks for a record number and shows that record as navigation
//    does. "Used by" (Alt+U) lists the records that use the one shown; the one
//    picked there is asked for through ShowRecordOf.
//  - The right mouse button on the window's background, or on a widget handed to
//    RaiseOwnerOnRightPress, brings the mob window to the top.
//  - None of the buttons is a tab stop: push buttons take focus only by click (so
//    the field being left runs its exit rule first), the tool buttons Cut/Copy/Paste
//    take none (so they read the fields as they stand). A push button pressed by
//    its accelerator (Alt+C) takes the focus first, as a click does.
//
//  - The editors' rows (Editorrows.h): the frame makes each row's field, code label,
//    caption and pick button, and shows, gathers, clears and commits the rows; a
//    row's code label follows its field on leaving it.
//
// What an editor supplies (see the hooks below): its rows, their layout and its own
// rules, the record count, caption prefix and help topic, and ShowFields /
// CommitFields / GatherFields / ClearFields / ShowXfer / RunPaster. Departures from the frame's defaults are
// virtual: AfterCommit (the weapon and formation editors show the record again),
// OnShow, FocusNameField.
#include "Editorrows.h"
#include "Maskfield.h"
#include "Mobdoc.h"
#include "Useslines.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>
#include <span>

class QAbstractButton;
class QLabel;
class QLayout;
class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace vz {

class TValueLabel;

class TEditorFrame : public QDialog {
    Q_OBJECT
public:
    // recordCount: 249 or 199; helpTopic: the Help button's help context.
    TEditorFrame(QWidget* parent, int recordCount, int helpTopic);
    ~TEditorFrame() override;

    virtual void InitViewer(TMobDocument& doc, const QString& caption, bool readOnly, QWidget* ownerWnd, bool hintsOn);
    virtual void ShowRecord(int n);

    int CurIndex() const { return curIndex_; }
    int RecordCount() const { return recordCount_; }
    bool ReadOnly() const { return readOnly_; }
    int MobNumber() const { return doc_ ? doc_->MobNumber() : 0; }
    QWidget* OwnerWnd() const { return ownerWnd_; }
    int HelpTopic() const { return helpTopic_; }

    // The frame's buttons, made by the frame. An editor places them in its layout and
    // may rename one (the weapon editor's Restorebtn).
    QPushButton* ToStartBtn = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* FwdButton = nullptr;
    QPushButton* ToEndButton = nullptr;
    QPushButton* CommitBtn = nullptr;
    QPushButton* RestoreBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* ExitBtn = nullptr;
    QToolButton* CutBtn = nullptr;
    QToolButton* CopyBtn = nullptr;
    QToolButton* PasteBtn = nullptr;
    QPushButton* UsesBtn = nullptr; // "Used by"

    // The window is shown and its fields hold a change not yet committed (typing, a
    // pick, a cut or a paste); showing a record or committing ends it.
    bool HoldsTyping() const;
    // Commits what the fields hold, as Commit does, after the exit rule of a field
    // still being typed in: one step in the mob's history. Nothing when the fields
    // hold no change or the editor is read-only. False when a field refuses to be
    // left (the picture number with a digit missing): nothing is committed then.
    bool CommitTyping();
    // "Unit 12": the record shown, as a status line names it.
    QString RecordText() const;

    // SetReadOnlyMode: every edit field read-only, Cut/Paste/Commit/Restore disabled.
    virtual void SetReadOnlyMode(bool on);
    virtual void SetHints(bool on);

    // Handlers of the frame's buttons (public so windows and tests can drive them).
    void ToStartBtnClick();
    void BackButtonClick();
    void FwdButtonClick();
    void ToEndButtonClick();
    void ToStartBtnMouseDown(); // right button: -10
    void BackButtonMouseDown(); // right button: -5
    void FwdButtonMouseDown(); // right button: +5
    void ToEndButtonMouseDown(); // right button: +10
    void CommitBtnClick();
    void RestoreBtnClick();
    void ExitBtnClick();
    void HelpBtnClick();
    void CutBtnClick();
    void CopyBtnClick();
    void PasteBtnClick();
    void GoToClick();
    void UsesBtnClick();
    // Ctrl+S: commits the record's typing, then asks the mob window to save.
    void SaveKey();

signals:
    // Record `record` of the mob window's page `page` (0 units, 1 weapons, 2
    // formations) is to be shown in its editor.
    void ShowRecordOf(int page, int record);

signals:
    // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) with no typing of the focused field to
    // undo or redo: the mob window takes back, or takes again, the mob's step.
    void UndoAsked();
    void RedoAsked();

signals:
    // Ctrl+S: the mob window saves the document (the editor's typing is committed
    // first).
    void SaveAsked();

protected:
    // ---- hooks every editor implements ----
    virtual QString CaptionPrefix() const = 0; // "Units: ", "Weapons: ", "Formations: "
    // Fills every field and label from record CurIndex() of Mob() (the number label
    // is done by the frame). Setting a field's text clears its modified state.
    virtual void ShowFields() = 0;
    // Commits every field into record CurIndex() of Document(), each limited to its commit max.
    virtual void CommitFields() = 0;
    // Fills the editor's transfer record from the fields, as CommitFields would,
    // with SourceMob := MobNumber().
    virtual void GatherFields() = 0;
    // Blanks the fields after a confirmed Cut (the number label keeps CurIndex).
    virtual void ClearFields() = 0;
    // Fills the fields from the transfer record after a confirmed Paste.
    virtual void ShowXfer() = 0;
    // Sets up the buffer chooser with op (PasteCut, PastePaste, PasteCopy) and the
    // transfer record, shows it modally, and returns true for its OK result.
    // The frame runs it under the resource guard.
    virtual bool RunPaster(int op) = 0;
    // Which records "Used by" lists for the record shown.
    virtual TUsesKind UsesKind() const = 0;

    // ---- hooks with a default ----
    // After CommitFields: default moves the focus to the name field.
    virtual void AfterCommit();
    // When the window is shown: default ShowRecord(CurIndex()) and the focus to the name.
    virtual void OnShow();
    // Focus to the name field with its text selected.
    virtual void FocusNameField();

    // ---- helpers for editors ----
    // The record number label and the name field; call once in the constructor.
    void SetRecordWidgets(QLabel* numberLabel, QLineEdit* nameField);
    QLabel* NumberLabel() const { return numberLabel_; }
    QLineEdit* NameField() const { return nameField_; }
    // Installs the editor's layout with a fixed window size.
    void SetFrameLayout(QLayout* layout);
    // A ready-made row with the navigation, Cut/Copy/Paste and the four push buttons.
    QHBoxLayout* MakeButtonRow();

    const TMobData& Mob() const { return doc_->Data(); }
    TMobDocument& Document() const { return *doc_; }
    bool HasMob() const { return doc_ != nullptr; }
    // The editor holds a change not yet committed: the document is marked changed.
    void SetDirty();
    bool Dirty() const { return doc_ && doc_->Dirty(); }

    // Steps 1 and 2 of the exit rule: the field's text := DigitsOnly, then ClampDigits(max).
    static void ApplyExitRule(QLineEdit* field, unsigned max);

    // ---- rows (Editorrows.h) and the controls around them ----
    // A row's edit field: its name, mask, caption (what a screen reader hears) and hint.
    template<typename Row>
    TMaskField* MakeRowField(const Row& row)
    {
        return MakeRowField(row.Name, row.Kind, row.Caption, row.Hint);
    }
    TMaskField* MakeRowField(const char* name, TMaskKind kind, const char* caption, const char* hint);
    // A caption: a label whose text is what a screen reader hears, unless accessible says otherwise.
    QLabel* MakeCaption(const QString& text, QWidget* parent = nullptr, const char* name = nullptr,
                        const QString& accessible = QString());
    // A label showing a value of field (its label relation); a screen reader hears its text.
    TValueLabel* MakeValueLabel(const char* name, QWidget* field, const QString& text = QString());
    // The value label of a row over a code: it shows the name of the field's code, from
    // the field table's code table, whenever the rows are shown, cleared or left.
    TValueLabel* MakeCodeLabel(const char* name, TMaskField* field, const QString& text = QString());
    // A button that opens a pick list: takes focus only by click, never the default.
    QPushButton* MakePickButton(const char* name, const QString& hint, const QString& accessible, int width,
                                const QString& caption = QStringLiteral("..."));

    // The name field and every row's field (fields[i] is rows[i]'s) show rec; code labels follow.
    template<typename Rec, typename Row>
    void ShowRows(std::span<const Row> rows, std::span<TMaskField* const> fields, const Rec& rec)
    {
        nameField_->setText(rec.Name.ToQString());
        for (size_t i = 0; i < rows.size(); ++i)
            ShowRowField(fields[i], RowText(rows[i], rec), rows[i].Code(), rows[i].Get(rec));
    }
    // The name field and every row's field into rec, each limited to its commit limit.
    template<typename Rec, typename Row>
    void GatherRows(std::span<const Row> rows, std::span<TMaskField* const> fields, Rec& rec) const
    {
        rec.Name = TMobName::FromQString(nameField_->text().left(TMobName::MaxLen));
        for (size_t i = 0; i < rows.size(); ++i)
            StoreRow(rows[i], fields[i]->text(), rec);
    }
    // Every row's field "0" and the name empty; code labels follow.
    template<typename Row>
    void ClearRows(std::span<const Row> rows, std::span<TMaskField* const> fields)
    {
        nameField_->setText(QString());
        for (size_t i = 0; i < rows.size(); ++i)
            ShowRowField(fields[i], QStringLiteral("0"), rows[i].Code(), 0);
    }
    // Leaving a row's field that was typed in: the exit rule, then its code label follows.
    template<typename Row>
    void ExitRow(const Row& row, TMaskField* field)
    {
        if (row.ExitMax != NoExitMax)
            ApplyExitRule(field, static_cast<unsigned>(row.ExitMax));
        FollowCode(field, row.Code());
    }
    // Commits rec as record CurIndex() of the document: one step in its history.
    void CommitRecord(const TUnitRec& rec);
    void CommitRecord(const TWeaponRec& rec);
    void CommitRecord(const TFormationRec& rec);

    // The pick-list protocol. show() makes or fetches the dialog and returns its
    // exec() result r. Runs under the resource guard (an owner-less box on failure).
    // Returns the chosen value r - offset when r >= 1000 and the editor is not
    // read-only; otherwise nothing.
    std::optional<int> RunPickList(const std::function<int()>& show, int offset = 1000);

    // Right button on w (a group box) brings the mob window to the top.
    void RaiseOwnerOnRightPress(QWidget* w);
    // F4 or Alt+Down in field presses pick (its "..." button); Shift+F4 presses
    // second where there is one (a formation slot's platoon list). The buttons'
    // hints name the keys.
    void AddPickKeys(QWidget* field, QAbstractButton* pick, QAbstractButton* second = nullptr);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int to);
    void RaiseOwner();
    void MakeFindControls();
    void WatchTyping();
    void ForgetFieldTyping();
    void SetHeld(bool held);
    void FollowDocument();
    void UpdateHeld();
    bool PickKey(QObject* watched, QEvent* event);
    void ShowRowField(TMaskField* field, const QString& text, TCodeTable code, unsigned value);
    void FollowCode(TMaskField* field, TCodeTable code);
    QPushButton* MakePushButton(const char* name, const QString& caption, const QString& hint);
    QToolButton* MakeToolButton(const char* name, const QString& caption, const QString& hint);

    int recordCount_;
    int helpTopic_;
    int curIndex_ = 0;
    QPointer<TMobDocument> doc_;
    bool readOnly_ = false;
    QWidget* ownerWnd_ = nullptr;
    bool placed_ = false;
    bool typingWatched_ = false;
    bool held_ = false; // the fields hold a change not yet committed
    bool committing_ = false;
    bool changed_ = false; // a pick, a cut, a paste or a field's exit since the record was shown
    QSet<QObject*> typed_; // the fields typed in since

    QLabel* numberLabel_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QList<QWidget*> raiseOnRightPress_;
    QHash<QObject*, std::pair<QAbstractButton*, QAbstractButton*>> pickKeys_;
    QHash<const QObject*, QLabel*> codeLabels_; // a row's field -> its code label
};

} // namespace vz
