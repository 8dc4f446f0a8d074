#include "Editorframe.h"

#include "Bringtop.h"
#include "Fieldrules.h"
#include "Helpwin.h"
#include "Hints.h"
#include "Keys.h"
#include "Namedctl.h"
#include "Resguard.h"
#include "Usesdlg.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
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
} // namespace

TEditorFrame::TEditorFrame(QWidget* parent, int recordCount, int helpTopic)
    : QDialog(parent), recordCount_(recordCount), helpTopic_(helpTopic)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(false);

    toStartBtn_ = MakePushButton("ToStartBtn", QStringLiteral("<<"), QStringLiteral("Right click < 10"));
    backButton_ = MakePushButton("BackButton", QStringLiteral("<"), QStringLiteral("Right click < 5"));
    fwdButton_ = MakePushButton("FwdButton", QStringLiteral(">"), QStringLiteral("Right click > 5"));
    toEndButton_ = MakePushButton("ToEndButton", QStringLiteral(">>"), QStringLiteral("Right click > 10"));
    commitBtn_ = MakePushButton("CommitBtn", QStringLiteral("&Commit"),
                                HintWithKey(QStringLiteral("Click to save your edits"),
                                            UndoKeyText() + QStringLiteral(" undoes a commit, ") + RedoKeyText() +
                                                QStringLiteral(" redoes it")));
    restoreBtn_ =
        MakePushButton("RestoreBtn", QStringLiteral("&Restore"), QStringLiteral("Restore data (to last Commit)"));
    helpBtn_ = MakePushButton("HelpBtn", QStringLiteral("&Help"), QStringLiteral("Access help"));
    exitBtn_ = MakePushButton("ExitBtn", QStringLiteral("&Exit"), QStringLiteral("Exit, abandons any current changes"));
    cutBtn_ = MakeToolButton("CutBtn", QStringLiteral("Cut"), QStringLiteral("Cuts data to paste buffer"));
    copyBtn_ = MakeToolButton("CopyBtn", QStringLiteral("Copy"), QStringLiteral("Copy data to paste buffer"));
    pasteBtn_ = MakeToolButton("PasteBtn", QStringLiteral("Paste"), QStringLiteral("Paste data from buffer"));

    connect(toStartBtn_, &QPushButton::clicked, this, &TEditorFrame::ToStartBtnClick);
    connect(backButton_, &QPushButton::clicked, this, &TEditorFrame::BackButtonClick);
    connect(fwdButton_, &QPushButton::clicked, this, &TEditorFrame::FwdButtonClick);
    connect(toEndButton_, &QPushButton::clicked, this, &TEditorFrame::ToEndButtonClick);
    connect(commitBtn_, &QPushButton::clicked, this, &TEditorFrame::CommitBtnClick);
    connect(restoreBtn_, &QPushButton::clicked, this, &TEditorFrame::RestoreBtnClick);
    connect(helpBtn_, &QPushButton::clicked, this, &TEditorFrame::HelpBtnClick);
    connect(exitBtn_, &QPushButton::clicked, this, &TEditorFrame::ExitBtnClick);
    connect(cutBtn_, &QToolButton::clicked, this, &TEditorFrame::CutBtnClick);
    connect(copyBtn_, &QToolButton::clicked, this, &TEditorFrame::CopyBtnClick);
    connect(pasteBtn_, &QToolButton::clicked, this, &TEditorFrame::PasteBtnClick);
    for (QPushButton* b :
         {toStartBtn_, backButton_, fwdButton_, toEndButton_, commitBtn_, restoreBtn_, helpBtn_, exitBtn_})
        b->installEventFilter(this);
    PressButtonsOnReturn();
    AddHelpKey(this, helpBtn_);
    AddShortcut(this, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { emit SaveAsked(); });
    AddUndoKeys(
        this, [this] { emit UndoAsked(); }, [this] { emit RedoAsked(); });
    MakeFindControls();
}

// Go To and "Used by": finding a record by its number and what refers to it.
void TEditorFrame::MakeFindControls()
{
    usesBtn_ = MakePushButton("UsesBtn", QStringLiteral("&Used by"), QString());
    connect(usesBtn_, &QPushButton::clicked, this, &TEditorFrame::UsesBtnClick);
    usesBtn_->installEventFilter(this);
    AddShortcut(this, QKeySequence::UnknownKey, QKeySequence(Qt::CTRL | Qt::Key_G), [this] { GoToClick(); });
}

QPushButton* TEditorFrame::MakePushButton(const char* name, const QString& caption, const QString& hint)
{
    QPushButton* b = MakeButton(this, name, caption, hint);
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
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    return b;
}

QHBoxLayout* TEditorFrame::MakeButtonRow()
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {toStartBtn_, backButton_, fwdButton_, toEndButton_}) {
        b->setFixedWidth(32);
        row->addWidget(b);
    }
    row->addSpacing(8);
    for (QToolButton* b : {cutBtn_, copyBtn_, pasteBtn_})
        row->addWidget(b);
    row->addStretch(1);
    for (QPushButton* b : {usesBtn_, helpBtn_, restoreBtn_, commitBtn_, exitBtn_})
        row->addWidget(b);
    return row;
}

void TEditorFrame::SetRecordWidgets(QLabel* numberLabel, QLineEdit* nameField)
{
    numberLabel_ = numberLabel;
    nameField_ = nameField;
}

void TEditorFrame::SetFrameLayout(QLayout* layout)
{
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setLayout(layout);
}

void TEditorFrame::InitViewer(TMobDocument& doc, const QString& caption, bool readOnly, QWidget* ownerWnd, bool hintsOn)
{
    setWindowTitle(CaptionPrefix() + caption);
    doc_ = &doc;
    readOnly_ = readOnly;
    ownerWnd_ = ownerWnd;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    switch (UsesKind()) {
    case TUsesKind::UnitsOfWeapon:
        usesBtn_->setToolTip(
            HintWithKey(QStringLiteral("Lists the units that carry this weapon"), QStringLiteral("Alt+U")));
        break;
    case TUsesKind::FormationsOfUnit:
        usesBtn_->setToolTip(
            HintWithKey(QStringLiteral("Lists the formations that hold this unit"), QStringLiteral("Alt+U")));
        break;
    case TUsesKind::FormationsOfFormation:
        usesBtn_->setToolTip(HintWithKey(QStringLiteral("Lists the formations that hold this formation as a platoon"),
                                         QStringLiteral("Alt+U")));
        break;
    }
    SetReadOnlyMode(readOnly);
    SetHints(hintsOn);
    WatchTyping();
}

// Typing in any field of the editor is a change the fields hold.
void TEditorFrame::WatchTyping()
{
    if (typingWatched_)
        return;
    typingWatched_ = true;
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this] { held_ = true; });
}

bool TEditorFrame::HoldsTyping() const { return held_ && isVisible(); }

// Committed typing is no longer the fields' own: Ctrl+Z in a field then undoes the
// commit, not the typing that went into it. Setting a field's text clears its
// undo history; a field still being typed in keeps it.
void TEditorFrame::ForgetFieldTyping()
{
    held_ = false;
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->isUndoAvailable() && !e->isModified())
            e->setText(e->text());
}

void TEditorFrame::ShowRecord(int n)
{
    curIndex_ = std::clamp(n, 1, recordCount_);
    held_ = false;
    if (numberLabel_)
        numberLabel_->setText(QString::number(curIndex_));
    if (doc_)
        ShowFields();
}

void TEditorFrame::SetReadOnlyMode(bool on)
{
    readOnly_ = on;
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setReadOnly(on);
    for (QWidget* b : std::initializer_list<QWidget*> {cutBtn_, pasteBtn_, commitBtn_, restoreBtn_})
        b->setEnabled(!on);
}

void TEditorFrame::SetHints(bool on) { SetWindowHints(this, on); }

void TEditorFrame::SetDirty()
{
    held_ = true;
    if (doc_)
        doc_->MarkChanged();
}

void TEditorFrame::FocusNameField()
{
    if (!nameField_)
        return;
    nameField_->setFocus(Qt::OtherFocusReason);
    nameField_->selectAll();
}

void TEditorFrame::Step(int to)
{
    ShowRecord(to);
    FocusNameField();
}

void TEditorFrame::ToStartBtnClick() { Step(1); }
void TEditorFrame::BackButtonClick() { Step(curIndex_ - 1); }
void TEditorFrame::FwdButtonClick() { Step(curIndex_ + 1); }
void TEditorFrame::ToEndButtonClick() { Step(recordCount_); }
void TEditorFrame::ToStartBtnMouseDown() { Step(curIndex_ - 10); }
void TEditorFrame::BackButtonMouseDown() { Step(curIndex_ - 5); }
void TEditorFrame::FwdButtonMouseDown() { Step(curIndex_ + 5); }
void TEditorFrame::ToEndButtonMouseDown() { Step(curIndex_ + 10); }

void TEditorFrame::CommitBtnClick()
{
    if (!doc_)
        return;
    if (!readOnly_) {
        CommitFields(); // marks the document changed even when no byte differs
        ForgetFieldTyping();
    }
    AfterCommit();
}

void TEditorFrame::AfterCommit() { FocusNameField(); }

void TEditorFrame::RestoreBtnClick()
{
    ShowRecord(curIndex_);
    FocusNameField();
}

void TEditorFrame::ExitBtnClick() { reject(); }

void TEditorFrame::HelpBtnClick() { ShowHelpTopic(helpTopic_, this); }

void TEditorFrame::CutBtnClick()
{
    if (readOnly_ || !doc_)
        return;
    GatherFields();
    bool ok = false;
    RunGuarded(
        [&] {
            CheckResources();
            ok = RunPaster(OpCut);
        },
        nullptr);
    if (ok) {
        SetDirty();
        ClearFields();
    }
}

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
    int n = 0;
    RunGuarded(
        [&] {
            CheckResources();
            QInputDialog dlg(this);
            dlg.setObjectName(QStringLiteral("GoToDlg"));
            dlg.setWindowTitle(QStringLiteral("Go To"));
            dlg.setInputMode(QInputDialog::IntInput);
            dlg.setLabelText(QStringLiteral("Record number (1 to %1):").arg(recordCount_));
            dlg.setIntRange(1, recordCount_);
            dlg.setIntValue(std::max(curIndex_, 1));
            if (dlg.exec() == QDialog::Accepted)
                n = dlg.intValue();
        },
        nullptr);
    if (n > 0)
        Step(n);
}

void TEditorFrame::UsesBtnClick()
{
    if (!doc_ || curIndex_ < 1)
        return;
    const TUsesList uses = UsesList(doc_->Data(), UsesKind(), curIndex_);
    int chosen = 0;
    RunGuarded(
        [&] {
            CheckResources();
            TUsesDlg dlg(this, uses);
            if (dlg.exec() == QDialog::Accepted)
                chosen = dlg.Chosen();
        },
        nullptr);
    if (chosen > 0)
        emit ShowRecordOf(uses.TargetPage, chosen);
}

void TEditorFrame::ApplyExitRule(QLineEdit* field, unsigned max)
{
    field->setText(DigitsOnly(field->text()));
    field->setText(ClampDigits(field->text(), max));
}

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

void TEditorFrame::RaiseOwner() { BringToTop(ownerWnd_); }

void TEditorFrame::OnShow()
{
    ShowRecord(curIndex_);
    FocusNameField();
}

void TEditorFrame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (!placed_) {
        placed_ = true;
        if (QScreen* s = screen()) {
            QRect r = frameGeometry();
            r.moveCenter(s->availableGeometry().center());
            move(r.topLeft());
        }
    }
    OnShow();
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
    // A button pressed by its accelerator (Alt+C) takes the focus first, as a click
    // does: the field being typed in is left and its exit rule runs before the
    // button acts. A field that refuses to be left keeps the button from acting.
    if (event->type() == QEvent::Shortcut) {
        auto* b = qobject_cast<QPushButton*>(watched);
        if (b && b->isEnabled() && b->window() == this) {
            QWidget* was = QApplication::focusWidget();
            if (was != b)
                b->setFocus(Qt::ShortcutFocusReason);
            if (auto* f = qobject_cast<TFieldEdit*>(was); f && !f->CanLeave())
                return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (watched == toStartBtn_) {
            ToStartBtnMouseDown();
            return true;
        }
        if (watched == backButton_) {
            BackButtonMouseDown();
            return true;
        }
        if (watched == fwdButton_) {
            FwdButtonMouseDown();
            return true;
        }
        if (watched == toEndButton_) {
            ToEndButtonMouseDown();
            return true;
        }
        if (raiseOnRightPress_.contains(static_cast<QWidget*>(watched))) {
            RaiseOwner();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vz
