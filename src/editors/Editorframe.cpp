/*
 * Common frame of the record editors: it steps through numbered records, tracks uncommitted edits
 * and passes commits to the document. InitViewer ties the frame to a document; from then on
 * ShowRecord sets the current number, drops what was held and has the fields filled. Edits reach
 * the frame as typing in a field or through SetDirty, and both meet in one held state that is
 * reported to the document. CommitBtnClick writes the fields to the current record, while
 * navigating, restoring or hiding drops them. Dialogs run inside RunGuarded, and their results are
 * used after it returns.
 */
#include "Editorframe.h"

#include "Bringtop.h"
#include "Fieldrules.h"
#include "Helpwin.h"
#include "Hints.h"
#include "Keys.h"
#include "Namedctl.h"
#include "Resguard.h"
#include "Usesdlg.h"
#include "Valuelabel.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

#include <algorithm>

namespace vz {

namespace {
// Chooser operations (the paste-buffer store's codes).
constexpr int OpCut = 0;
constexpr int OpPaste = 1;
constexpr int OpCopy = 2;
// Go To and "Used by" have no topic of their own: the frame's topic describes both.
constexpr int FrameHelpTopic = 10;

void AddFrameHelpKey(QWidget* dialog)
{
    AddShortcut(dialog, QKeySequence::HelpContents, QKeySequence(Qt::Key_F1),
                [dialog] { ShowHelpTopic(FrameHelpTopic, dialog); });
}
} // namespace

TEditorFrame::TEditorFrame(QWidget* parent, int recordCount, int helpTopic)
    : QDialog(parent), recordCount_(recordCount), helpTopic_(helpTopic)
{
    // CustomizeWindowHint switches off the default title bar hints, so the window gets just the
    // ones listed here; the maximise button is left out because the layout fixes the size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Not modal, so the owner window and other editors stay usable while this one is open.
    setModal(false);

    ToStartBtn = MakePushButton("ToStartBtn", QStringLiteral("<<"), QStringLiteral("Right click < 10"));
    BackButton = MakePushButton("BackButton", QStringLiteral("<"), QStringLiteral("Right click < 5"));
    FwdButton = MakePushButton("FwdButton", QStringLiteral(">"), QStringLiteral("Right click > 5"));
    ToEndButton = MakePushButton("ToEndButton", QStringLiteral(">>"), QStringLiteral("Right click > 10"));
    CommitBtn = MakePushButton("CommitBtn", QStringLiteral("&Commit"),
                               HintWithKey(QStringLiteral("Click to save your edits"),
                                           UndoKeyText() + QStringLiteral(" undoes a commit, ") + RedoKeyText() +
                                               QStringLiteral(" redoes it")));
    RestoreBtn =
        MakePushButton("RestoreBtn", QStringLiteral("&Restore"), QStringLiteral("Restore data (to last Commit)"));
    HelpBtn = MakePushButton("HelpBtn", QStringLiteral("&Help"), QStringLiteral("Access help"));
    ExitBtn = MakePushButton(
        "ExitBtn", QStringLiteral("&Exit"),
        HintWithKey(QStringLiteral("Exit, abandons any current changes"), QStringLiteral("Esc or Ctrl+W")));
    CutBtn = MakeToolButton("CutBtn", QStringLiteral("Cut"), QStringLiteral("Cuts data to paste buffer"));
    CopyBtn = MakeToolButton("CopyBtn", QStringLiteral("Copy"), QStringLiteral("Copy data to paste buffer"));
    PasteBtn = MakeToolButton("PasteBtn", QStringLiteral("Paste"), QStringLiteral("Paste data from buffer"));

    connect(ToStartBtn, &QPushButton::clicked, this, &TEditorFrame::ToStartBtnClick);
    connect(BackButton, &QPushButton::clicked, this, &TEditorFrame::BackButtonClick);
    connect(FwdButton, &QPushButton::clicked, this, &TEditorFrame::FwdButtonClick);
    connect(ToEndButton, &QPushButton::clicked, this, &TEditorFrame::ToEndButtonClick);
    connect(CommitBtn, &QPushButton::clicked, this, &TEditorFrame::CommitBtnClick);
    connect(RestoreBtn, &QPushButton::clicked, this, &TEditorFrame::RestoreBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TEditorFrame::HelpBtnClick);
    connect(ExitBtn, &QPushButton::clicked, this, &TEditorFrame::ExitBtnClick);
    connect(CutBtn, &QToolButton::clicked, this, &TEditorFrame::CutBtnClick);
    connect(CopyBtn, &QToolButton::clicked, this, &TEditorFrame::CopyBtnClick);
    connect(PasteBtn, &QToolButton::clicked, this, &TEditorFrame::PasteBtnClick);
    // eventFilter gives these buttons their right-click behaviour and moves the focus to them when
    // their Alt key is used. The tool buttons stay out: they take no focus.
    for (QPushButton* b : {ToStartBtn, BackButton, FwdButton, ToEndButton, CommitBtn, RestoreBtn, HelpBtn, ExitBtn})
        b->installEventFilter(this);
    PressButtonsOnReturn();
    AddHelpKey(this, HelpBtn);
    AddShortcut(this, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveKey(); });
    // Ctrl+W closes the editor as Exit does: what was not committed is dropped.
    AddShortcut(this, QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W), [this] { ExitBtnClick(); });
    AddUndoKeys(
        this, [this] { emit UndoAsked(); }, [this] { emit RedoAsked(); });
    MakeFindControls();
}

// Go To and "Used by": finding a record by its number and what refers to it.
void TEditorFrame::MakeFindControls()
{
    // The hint stays empty here because its wording depends on UsesKind(); InitViewer fills it in.
    UsesBtn = MakePushButton("UsesBtn", QStringLiteral("&Used by"), QString());
    connect(UsesBtn, &QPushButton::clicked, this, &TEditorFrame::UsesBtnClick);
    UsesBtn->installEventFilter(this);
    AddShortcut(this, QKeySequence::UnknownKey, QKeySequence(Qt::CTRL | Qt::Key_G), [this] { GoToClick(); });
}

QPushButton* TEditorFrame::MakePushButton(const char* name, const QString& caption, const QString& hint)
{
    QPushButton* b = MakeButton(this, name, caption, hint);
    // A click moves the focus out of the field being edited, so its exit handling runs before the
    // button acts, while Tab passes the buttons by.
    b->setFocusPolicy(Qt::ClickFocus);
    // Enter in a field must not press a button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QToolButton* TEditorFrame::MakeToolButton(const char* name, const QString& caption, const QString& hint)
{
    auto* b = MakeControl<QToolButton>(this, name, hint, caption);
    b->setText(caption);
    // Without focus of its own, a Cut, Copy or Paste click leaves the caret in the field being
    // edited.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    return b;
}

// The row comes back without a parent, so the caller has to put it into a layout. The buttons in
// it already belong to the frame.
QHBoxLayout* TEditorFrame::MakeButtonRow()
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {ToStartBtn, BackButton, FwdButton, ToEndButton}) {
        b->setFixedWidth(32);
        row->addWidget(b);
    }
    row->addSpacing(8);
    for (QToolButton* b : {CutBtn, CopyBtn, PasteBtn})
        row->addWidget(b);
    row->addStretch(1);
    for (QPushButton* b : {UsesBtn, HelpBtn, RestoreBtn, CommitBtn, ExitBtn})
        row->addWidget(b);
    return row;
}

TEditorFrame::~TEditorFrame()
{
    // Withdraws this editor's entry, so the document does not go on counting typing for an editor
    // that is gone.
    if (doc_)
        doc_->SetTypingHeld(this, false);
}

// Either pointer may be null: ShowRecord and FocusNameField test for it before use.
void TEditorFrame::SetRecordWidgets(QLabel* numberLabel, QLineEdit* nameField)
{
    numberLabel_ = numberLabel;
    nameField_ = nameField;
}

void TEditorFrame::SetFrameLayout(QLayout* layout)
{
    // SetFixedSize holds the window at the layout's size hint: the user cannot resize it, and it
    // follows the contents when they change.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);
}

// Call this after the derived editor has created its fields. SetReadOnlyMode and WatchTyping find
// them with findChildren, so a field added later would be neither locked nor watched.
void TEditorFrame::InitViewer(TMobDocument& doc, const QString& caption, bool readOnly, QWidget* ownerWnd, bool hintsOn)
{
    setWindowTitle(CaptionPrefix() + caption);
    doc_ = &doc;
    readOnly_ = readOnly;
    ownerWnd_ = ownerWnd;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    switch (UsesKind()) {
    case TUsesKind::UnitsOfWeapon:
        UsesBtn->setToolTip(
            HintWithKey(QStringLiteral("Lists the units that carry this weapon"), QStringLiteral("Alt+U")));
        break;
    case TUsesKind::FormationsOfUnit:
        UsesBtn->setToolTip(
            HintWithKey(QStringLiteral("Lists the formations that hold this unit"), QStringLiteral("Alt+U")));
        break;
    case TUsesKind::FormationsOfFormation:
        UsesBtn->setToolTip(HintWithKey(QStringLiteral("Lists the formations that hold this formation as a platoon"),
                                        QStringLiteral("Alt+U")));
        break;
    }
    SetReadOnlyMode(readOnly);
    SetHints(hintsOn);
    WatchTyping();
    FollowDocument();
}

// A record changed by an undo or a redo replaces what the editor showing it holds,
// as navigation does; a new version of the file replaces every record. The editor's
// own commit changes nothing here: it shows the record as its kind of editor does.
void TEditorFrame::FollowDocument()
{
    // What refers to a record tells which kind of record this editor holds: a list of units that
    // carry a weapon means the records here are weapons.
    const TRecordKind kind = UsesKind() == TUsesKind::UnitsOfWeapon ? TRecordKind::Weapon
        : UsesKind() == TUsesKind::FormationsOfUnit                 ? TRecordKind::Unit
                                                                    : TRecordKind::Formation;
    // committing_ keeps a change announced during CommitFields from reloading the fields while
    // they are still being written out. A hidden editor may ignore the signal because OnShow
    // reloads the record.
    connect(doc_, &TMobDocument::RecordChanged, this, [this, kind](TRecordKind k, int n) {
        if (k == kind && n == curIndex_ && !committing_ && isVisible())
            ShowRecord(n);
    });
    connect(doc_, &TMobDocument::AllChanged, this, [this] {
        if (isVisible())
            ShowRecord(curIndex_);
    });
}

// Typing in any field of the editor is a change the fields hold.
void TEditorFrame::WatchTyping()
{
    // Qt cannot make connections to lambdas unique, so this flag keeps a second call from
    // connecting each field twice.
    if (typingWatched_)
        return;
    typingWatched_ = true;
    // textEdited comes from the user's typing and not from setText, so filling the fields with a
    // record does not count as a change.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            typed_.insert(e);
            UpdateHeld();
        });
    // Esc in a field that gives back the shown value takes its typing back.
    for (TFieldEdit* e : findChildren<TFieldEdit*>())
        connect(e, &TFieldEdit::Abandoned, this, [this, e] {
            // Other fields may still hold typing. With two fields typed in, Esc in one leaves the
            // other in typed_ and the editor stays held.
            typed_.remove(e);
            UpdateHeld();
        });
}

// Qt still calls a minimised window visible, so its typing goes on counting.
bool TEditorFrame::HoldsTyping() const { return held_ && isVisible(); }

// The document counts typing held by a shown editor as a change of the mob.
void TEditorFrame::SetHeld(bool held)
{
    // changed_ stands for changes not tied to one typed field, such as a cut or a paste. Passing
    // false clears both sources, whereas true leaves the typed fields on record.
    changed_ = held;
    if (!held)
        typed_.clear();
    UpdateHeld();
}

void TEditorFrame::UpdateHeld()
{
    // Keep this the one place that computes held_, so that the flag and the document's view of
    // this editor cannot drift apart.
    held_ = changed_ || !typed_.isEmpty();
    if (doc_)
        doc_->SetTypingHeld(this, held_);
}

// Returns false just when a field refuses its typing; a read-only or unbound editor has nothing to
// commit and returns true. Fields before the refusing one have then finished their typing, but
// nothing has been committed.
bool TEditorFrame::CommitTyping()
{
    if (readOnly_ || !doc_)
        return true;
    for (TFieldEdit* f : findChildren<TFieldEdit*>())
        if (f->isModified() && !f->FinishTyping())
            return false;
    // Tested after the loop, since finishing a field may change what is held. Going through the
    // button's handler also runs AfterCommit.
    if (HoldsTyping())
        CommitBtnClick();
    return true;
}

// Names the current record for messages, for example "Weapon 12" when curIndex_ is 12. The
// formation case leaves the switch and takes the last return.
QString TEditorFrame::RecordText() const
{
    switch (UsesKind()) {
    case TUsesKind::UnitsOfWeapon: return QStringLiteral("Weapon %1").arg(curIndex_);
    case TUsesKind::FormationsOfUnit: return QStringLiteral("Unit %1").arg(curIndex_);
    case TUsesKind::FormationsOfFormation: break;
    }
    return QStringLiteral("Formation %1").arg(curIndex_);
}

// Typing is committed before the save is asked for, so that the saved data include it. A field
// that refuses its typing cancels the save.
void TEditorFrame::SaveKey()
{
    if (!CommitTyping())
        return;
    emit SaveAsked();
}

// Committed typing is no longer the fields' own: Ctrl+Z in a field then undoes the
// commit, not the typing that went into it. Setting a field's text clears its
// undo history; a field still being typed in keeps it.
void TEditorFrame::ForgetFieldTyping()
{
    SetHeld(false);
    // setText does not emit textEdited, so resetting the fields here does not mark the editor as
    // held again.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->isUndoAvailable() && !e->isModified())
            e->setText(e->text());
}

void TEditorFrame::ShowRecord(int n)
{
    // Callers may pass a number outside the range. With 200 records, 196 + 10 becomes 200 and 3 -
    // 10 becomes 1. recordCount_ has to be at least 1, as std::clamp needs its bounds in order.
    curIndex_ = std::clamp(n, 1, recordCount_);
    // Comes before ShowFields: the fields are about to be overwritten, so uncommitted edits of the
    // former record end here.
    SetHeld(false);
    if (numberLabel_)
        numberLabel_->setText(QString::number(curIndex_));
    if (doc_)
        ShowFields();
}

void TEditorFrame::SetReadOnlyMode(bool on)
{
    // Copy, navigation, Go To and "Used by" stay available in read-only mode because they leave
    // the record alone. The handlers that change data test readOnly_ again for themselves.
    readOnly_ = on;
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setReadOnly(on);
    for (QWidget* b : std::initializer_list<QWidget*> {CutBtn, PasteBtn, CommitBtn, RestoreBtn})
        b->setEnabled(!on);
}

void TEditorFrame::SetHints(bool on) { SetWindowHints(this, on); }

// For changes made by code rather than typing: setText emits no textEdited, so WatchTyping would
// miss them.
void TEditorFrame::SetDirty()
{
    SetHeld(true);
    if (doc_)
        doc_->MarkChanged();
}

void TEditorFrame::FocusNameField()
{
    if (!nameField_)
        return;
    nameField_->setFocus(Qt::OtherFocusReason);
    // With the whole name selected, the next key typed replaces it.
    nameField_->selectAll();
}

// Takes any number, since ShowRecord brings it into range; the callers below therefore do plain
// arithmetic.
void TEditorFrame::Step(int to)
{
    ShowRecord(to);
    FocusNameField();
}

void TEditorFrame::ToStartBtnClick() { Step(1); }
void TEditorFrame::BackButtonClick() { Step(curIndex_ - 1); }
void TEditorFrame::FwdButtonClick() { Step(curIndex_ + 1); }
void TEditorFrame::ToEndButtonClick() { Step(recordCount_); }
// The four MouseDown handlers are the right-click steps, called from eventFilter. At record 7, a
// right click on "<<" asks for -3 and shows record 1, while one on "<" shows record 2.
void TEditorFrame::ToStartBtnMouseDown() { Step(curIndex_ - 10); }
void TEditorFrame::BackButtonMouseDown() { Step(curIndex_ - 5); }
void TEditorFrame::FwdButtonMouseDown() { Step(curIndex_ + 5); }
void TEditorFrame::ToEndButtonMouseDown() { Step(curIndex_ + 10); }

// A read-only editor skips the writing but still runs AfterCommit, so the focus moves as it does
// after a real commit.
void TEditorFrame::CommitBtnClick()
{
    if (!doc_)
        return;
    if (!readOnly_) {
        // FollowDocument reads this flag; it has to be set before CommitFields and cleared after
        // it, or the editor would either reload in mid-commit or miss later undo steps.
        committing_ = true;
        CommitFields(); // marks the document changed even when no byte differs
        committing_ = false;
        ForgetFieldTyping();
    }
    AfterCommit();
}

void TEditorFrame::AfterCommit() { FocusNameField(); }

// Reads the record from the document again; ShowRecord drops the held edits on the way.
void TEditorFrame::RestoreBtnClick()
{
    ShowRecord(curIndex_);
    FocusNameField();
}

// reject() hides the dialog, and hideEvent then drops what was not committed.
void TEditorFrame::ExitBtnClick() { reject(); }

void TEditorFrame::HelpBtnClick() { ShowHelpTopic(helpTopic_, this); }

void TEditorFrame::CutBtnClick()
{
    if (readOnly_ || !doc_)
        return;
    // The fields are gathered first so that the buffer receives what is on screen, uncommitted
    // edits included.
    GatherFields();
    bool ok = false;
    RunGuarded(
        [&] {
            CheckResources();
            ok = RunPaster(OpCut);
        },
        nullptr);
    // ok stays false when the guarded code fails or RunPaster reports no success, and the fields
    // then keep their contents.
    if (ok) {
        SetDirty();
        ClearFields();
    }
}

// Does two separate things: a picture of the window goes to the system clipboard, and the record's
// data go through RunPaster. It changes no fields, so it also works in read-only mode.
void TEditorFrame::CopyBtnClick()
{
    if (!doc_)
        return;
    if (QClipboard* clip = QGuiApplication::clipboard())
        clip->setPixmap(grab());
    GatherFields();
    RunGuarded(
        [&] {
            CheckResources();
            RunPaster(OpCopy);
        },
        nullptr);
}

// Unlike Cut and Copy, this gathers no fields first, because the data come from the buffer. They
// appear as an uncommitted change that Restore can drop.
void TEditorFrame::PasteBtnClick()
{
    if (readOnly_ || !doc_)
        return;
    bool ok = false;
    RunGuarded(
        [&] {
            CheckResources();
            ok = RunPaster(OpPaste);
        },
        nullptr);
    if (ok) {
        SetDirty();
        ShowXfer();
    }
}

void TEditorFrame::GoToClick()
{
    if (!doc_)
        return;
    // Zero stands for no jump: the dialog was cancelled, left empty or could not be run.
    int n = 0;
    RunGuarded(
        [&] {
            CheckResources();
            QInputDialog dlg(this);
            dlg.setObjectName(QStringLiteral("GoToDlg"));
            dlg.setWindowTitle(QStringLiteral("Go To"));
            dlg.setInputMode(QInputDialog::TextInput);
            dlg.setLabelText(QStringLiteral("Record number (1 to %1):").arg(recordCount_));
            dlg.setTextValue(QString::number(std::max(curIndex_, 1)));
            // Digits only; a number over the last record is lowered to it when
            // taken, as every numeric field lowers its value when left.
            if (auto* edit = dlg.findChild<QLineEdit*>()) {
                // The validator allows at most three digits, and an empty text too, so the field
                // can be cleared while typing.
                edit->setObjectName(QStringLiteral("GoToEdit"));
                edit->setValidator(
                    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edit));
            }
            AddFrameHelpKey(&dlg);
            // With 200 records, 999 becomes 200; 0 is raised to 1, which keeps it apart from the
            // zero that means no jump.
            if (dlg.exec() == QDialog::Accepted && !dlg.textValue().isEmpty())
                n = std::max(1, ClampDigits(DigitsOnly(dlg.textValue()), unsigned(recordCount_)).toInt());
        },
        nullptr);
    if (n > 0)
        Step(n);
}

void TEditorFrame::UsesBtnClick()
{
    if (!doc_ || curIndex_ < 1)
        return;
    // The list comes from the document's data, so uncommitted edits in the fields have no part in
    // it.
    const TUsesList uses = UsesList(doc_->Data(), UsesKind(), curIndex_);
    int chosen = 0;
    RunGuarded(
        [&] {
            CheckResources();
            TUsesDlg dlg(this, uses);
            AddFrameHelpKey(&dlg);
            if (dlg.exec() == QDialog::Accepted)
                chosen = dlg.Chosen();
        },
        nullptr);
    // Emitted after the dialog is destroyed, so whoever shows the chosen record does not work
    // under a modal window. Zero means nothing was chosen.
    if (chosen > 0)
        emit ShowRecordOf(uses.TargetPage, chosen);
}

// Strips everything but digits before limiting the value, as the limit works on a number. With max
// 99, "1a50" becomes "150" and then "99".
void TEditorFrame::ApplyExitRule(QLineEdit* field, unsigned max)
{
    field->setText(DigitsOnly(field->text()));
    field->setText(ClampDigits(field->text(), max));
}

TMaskField* TEditorFrame::MakeRowField(const char* name, TMaskKind kind, const char* caption, const char* hint)
{
    return Named(new TMaskField(kind, this), name, QLatin1String(hint), QLatin1String(caption));
}

QLabel* TEditorFrame::MakeCaption(const QString& text, QWidget* parent, const char* name, const QString& accessible)
{
    return Named(new QLabel(text, parent ? parent : this), name, QString(), accessible.isEmpty() ? text : accessible);
}

TValueLabel* TEditorFrame::MakeValueLabel(const char* name, QWidget* field, const QString& text)
{
    auto* l = MakeControl<TValueLabel>(this, name);
    // A null text leaves the label as it was made, while an empty but non-null one blanks it.
    if (!text.isNull())
        l->setText(text);
    l->SetField(field);
    return l;
}

TValueLabel* TEditorFrame::MakeCodeLabel(const char* name, TMaskField* field, const QString& text)
{
    TValueLabel* l = MakeValueLabel(name, field, text);
    // This pairing is how ShowRowField and FollowCode find the label that belongs to a field.
    codeLabels_.insert(field, l);
    return l;
}

QPushButton* TEditorFrame::MakePickButton(const char* name, const QString& hint, const QString& accessible, int width,
                                          const QString& caption)
{
    QPushButton* b = Named(new QPushButton(caption, this), name, hint, accessible);
    b->setFocusPolicy(Qt::ClickFocus);
    b->setAutoDefault(false);
    b->setFixedWidth(width);
    return b;
}

// The caller passes the code's value beside the text, so the label does not depend on parsing the
// field. A field without a code label just gets its text.
void TEditorFrame::ShowRowField(TMaskField* field, const QString& text, TCodeTable code, unsigned value)
{
    field->setText(text);
    if (QLabel* l = codeLabels_.value(field))
        l->setText(CodeText(code, value));
}

// Updates the label from the field's present text. The largest unsigned value as the limit means
// the number is looked up as typed, without being lowered first.
void TEditorFrame::FollowCode(TMaskField* field, TCodeTable code)
{
    if (QLabel* l = codeLabels_.value(field))
        l->setText(CodeText(code, FieldValue(field->text(), 0xFFFFFFFFu)));
}

// The record's type picks the overload. None of the three tests doc_; CommitBtnClick does so
// before it calls CommitFields.
void TEditorFrame::CommitRecord(const TUnitRec& rec) { doc_->CommitUnit(curIndex_, rec); }
void TEditorFrame::CommitRecord(const TWeaponRec& rec) { doc_->CommitWeapon(curIndex_, rec); }
void TEditorFrame::CommitRecord(const TFormationRec& rec) { doc_->CommitFormation(curIndex_, rec); }

// Pick lists return 1000 plus the item, so with offset 1000 a result of 1007 gives 7. Anything
// below 1000 counts as no choice. A read-only editor may open the list, but the choice is
// discarded.
std::optional<int> TEditorFrame::RunPickList(const std::function<int()>& show, int offset)
{
    int r = 0;
    if (!RunGuarded(
            [&] {
                CheckResources();
                r = show();
            },
            nullptr))
        return std::nullopt;
    if (r < 1000 || readOnly_)
        return std::nullopt;
    return r - offset;
}

void TEditorFrame::RaiseOwnerOnRightPress(QWidget* w)
{
    raiseOnRightPress_.append(w);
    w->installEventFilter(this);
}

// Links a field to the button that F4 or Alt+Down presses, and optionally to one for Shift+F4.
// Call it after the buttons have their hints, because the key is added to the hint text found
// here.
void TEditorFrame::AddPickKeys(QWidget* field, QAbstractButton* pick, QAbstractButton* second)
{
    pickKeys_.insert(field, {pick, second});
    field->installEventFilter(this);
    pick->setToolTip(HintWithKey(pick->toolTip().isEmpty() ? QStringLiteral("Opens the list") : pick->toolTip(),
                                 QStringLiteral("F4 in the field")));
    if (second)
        second->setToolTip(HintWithKey(second->toolTip(), QStringLiteral("Shift+F4 in the field")));
}

bool TEditorFrame::PickKey(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto it = pickKeys_.constFind(watched);
    if (it == pickKeys_.constEnd())
        return false;
    const auto* k = static_cast<const QKeyEvent*>(event);
    // On macOS Qt sets the keypad modifier for arrow keys, so without this mask Alt+Down would not
    // match there.
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    QAbstractButton* b = nullptr;
    if ((k->key() == Qt::Key_F4 && mods == Qt::NoModifier) || (k->key() == Qt::Key_Down && mods == Qt::AltModifier))
        b = it->first;
    else if (k->key() == Qt::Key_F4 && mods == Qt::ShiftModifier)
        b = it->second;
    // Also covers Shift+F4 in a field with no second button; the key then goes on to the field.
    if (!b)
        return false;
    // The list opens as its button's click opens it; the field keeps the focus.
    if (b->isEnabled())
        b->click();
    return true;
}

void TEditorFrame::RaiseOwner() { BringToTop(ownerWnd_); }

// Reloads on each opening, because FollowDocument ignores document changes while the editor is
// hidden.
void TEditorFrame::OnShow()
{
    ShowRecord(curIndex_);
    FocusNameField();
}

void TEditorFrame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Running OnShow then would reload the record and lose uncommitted edits.
    if (event->spontaneous())
        return;
    // Centred on the first opening alone, so later openings keep the place the user moved the
    // window to.
    if (!placed_) {
        placed_ = true;
        if (QScreen* s = screen()) {
            // frameGeometry includes the title bar and borders, and move() places that same outer
            // frame, so the whole window is centred.
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    OnShow();
}

void TEditorFrame::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Closed or exited: what the fields held is dropped. A minimised editor keeps it.
    if (!event->spontaneous())
        SetHeld(false);
}

void TEditorFrame::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        RaiseOwner();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

bool TEditorFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Runs before the field sees the key, so a key that opens a list does not also act in the
    // field.
    if (PickKey(watched, event))
        return true;
    // A button pressed by its accelerator (Alt+C) takes the focus first, as a click
    // does: the field being typed in is left and its exit rule runs before the
    // button acts. A field that refuses to be left keeps the button from acting.
    if (event->type() == QEvent::Shortcut) {
        auto* b = qobject_cast<QPushButton*>(watched);
        if (b && b->isEnabled() && b->window() == this) {
            // Remembered before the focus moves, because afterwards focusWidget() no longer names
            // the field that was left.
            QWidget* was = QApplication::focusWidget();
            if (was != b)
                b->setFocus(Qt::ShortcutFocusReason);
            // Asked after the focus change, when the field's exit handling has run. Returning true
            // swallows the shortcut, so the button is not clicked.
            if (auto* f = qobject_cast<TFieldEdit*>(was); f && !f->CanLeave())
                return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (watched == ToStartBtn) {
            ToStartBtnMouseDown();
            return true;
        }
        if (watched == BackButton) {
            BackButtonMouseDown();
            return true;
        }
        if (watched == FwdButton) {
            FwdButtonMouseDown();
            return true;
        }
        if (watched == ToEndButton) {
            ToEndButtonMouseDown();
            return true;
        }
        // The cast pointer is just compared with the list. Widgets registered through
        // RaiseOwnerOnRightPress bring the owner forward, as a right click on the bare frame does.
        if (raiseOnRightPress_.contains(static_cast<QWidget*>(watched))) {
            RaiseOwner();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vz
