/*
 * Shows a mob's units, weapons and formations as three filtered lists and opens the editors, the
 * timeline, saving and undo from them. The document is the one source of state: its signals update
 * the lines, the caption and the buttons, and the editors work on the same document. Row k of a
 * list stands for record k + 1 at all times, because filtering hides lines and never removes them.
 * InitMob must supply the real document before the window is used. Closing asks about changes,
 * then destroys the editors ahead of the document they use.
 */
#include "Itemsel.h"

#include "Bringtop.h"
#include "Diskask.h"
#include "Helpwin.h"
#include "Hints.h"
#include "Keys.h"
#include "Listfilter.h"
#include "Listlines.h"
#include "Mobcodec.h"
#include "Mobcsv.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Mover.h"
#include "Msgbox.h"
#include "Namedctl.h"
#include "Progres.h"
#include "Resguard.h"
#include "Savewarn.h"
#include "Timeline.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "Editorframe.h"
#include "Formvwr.h"
#include "Unitvwr.h"
#include "Wpnvwr.h"

namespace vz {

namespace {
constexpr int WindowWidth = 445;

// Builds one page: the list and its "no match" label share the box, which owns both. The label is
// handed back through noMatch, so that ShowNoMatch can find it by page number.
QListWidget* MakeList(QGroupBox* box, const char* name, const QString& hint, QLabel** noMatch)
{
    auto* list = MakeControl<QListWidget>(box, name, hint, box->title());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets Qt measure one line instead of every one, which is correct only while all lines have
    // the same height.
    list->setUniformItemSizes(true);
    // Shown in place of the list's lines when the find text matches none.
    *noMatch = Named(new QLabel(QStringLiteral("No record matches"), box), "NoMatchLabel");
    (*noMatch)->setAlignment(Qt::AlignCenter);
    (*noMatch)->hide();
    auto* lay = new QVBoxLayout(box);
    lay->addWidget(list);
    lay->addWidget(*noMatch);
    return list;
}
} // namespace

// Starts with an empty document numbered 0, so doc_ can be read while the controls are being made.
// InitMob replaces it.
TMultPageDlg::TMultPageDlg(QWidget* parent) : QWidget(parent, Qt::Window), doc_(new TMobDocument(0, QString(), this))
{
    setObjectName(QStringLiteral("TMultPageDlg"));
    // The window deletes itself once a close is accepted, so nobody may use a plain pointer to it
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selector"));

    // The lists must exist before MakeFindRow, which puts them in the tab order, and the buttons
    // before SetTabOrders.
    MakePages();
    MakeTabs();
    MakeButtonPanel();
    StatusLine = Named(new QLabel(this), "StatusLine");
    StatusLine->setWordWrap(true);
    StatusLine->hide();
    auto* left = new QVBoxLayout;
    left->addLayout(MakeFindRow());
    left->addWidget(Notebook, 1);
    left->addWidget(TabSet);
    left->addWidget(StatusLine);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addWidget(ButtonPanel);
    setFixedWidth(WindowWidth);
    resize(WindowWidth, 420);

    // FormCreate's first step: page 1 and the first tab.
    TabSet->setCurrentIndex(0);
    Notebook->setCurrentIndex(0);
    // Connected after the first tab and page are set, so that setting them up runs neither
    // TabSetClick nor a button handler.
    ConnectControls();
    SetTabOrders();
    EditBtn->setFocus();
}

// Tab follows the screen: the find field, the list, the tabs, then the buttons from
// top to bottom. "Exit & Discard" throws every change away, so it is the last stop
// rather than one Tab after the buttons that save.
void TMultPageDlg::SetTabOrders()
{
    // Each widget is linked to the one before it, so the array order is the tab order. Qt skips
    // the lists on the pages not showing, so one list at a time takes part.
    QWidget* chain[] = {FindEdit, YearEdit, ListBoxUnit, ListBoxWpn, ListBoxForm, TabSet,   EditBtn, UndoBtn,  RedoBtn,
                        SaveBtn,  OKBtn,    MoveBtn,     CSVBtn,     TimelineBtn, PrintBtn, HelpBtn, CancelBtn};
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// The three pages, one list each.
void TMultPageDlg::MakePages()
{
    Notebook = MakeControl<QStackedWidget>(this, "Notebook");
    GroupBox1 = Named(new QGroupBox(QStringLiteral("Units")), "GroupBox1");
    GroupBox2 = Named(new QGroupBox(QStringLiteral("Weapons")), "GroupBox2");
    GroupBox3 = Named(new QGroupBox(QStringLiteral("Formations")), "GroupBox3");
    ListBoxUnit = MakeList(GroupBox1, "ListBoxUnit",
                           QStringLiteral("Select a unit, by double click or use edit/view button"), &NoMatchLabel[0]);
    ListBoxWpn = MakeList(GroupBox2, "ListBoxWpn",
                          QStringLiteral("Select a weapon, by double click or use edit/view button"), &NoMatchLabel[1]);
    ListBoxForm =
        MakeList(GroupBox3, "ListBoxForm",
                 QStringLiteral("Select a formation, by double click or use edit/view button"), &NoMatchLabel[2]);
    // The order fixes the page numbers used throughout: 0 units, 1 weapons, 2 formations. The
    // tabs, NoMatchLabel, PageList and PageEditor all rely on it.
    Notebook->addWidget(GroupBox1);
    Notebook->addWidget(GroupBox2);
    Notebook->addWidget(GroupBox3);
}

// The find field above the lists: it hides the lines its text does not match.
QLayout* TMultPageDlg::MakeFindRow()
{
    FindLabel = Named(new QLabel(QStringLiteral("F&ind:"), this), "FindLabel");
    FindEdit = MakeControl<QLineEdit>(
        this, "FindEdit",
        HintWithKey(QStringLiteral("Shows only the lines whose number begins with the digits typed, or whose name "
                                   "holds the text typed. Return opens the first line, Esc shows all lines again"),
                    QStringLiteral("Ctrl+F")));
    FindEdit->setPlaceholderText(QStringLiteral("Number or part of a name"));
    FindEdit->setClearButtonEnabled(true);
    FindLabel->setBuddy(FindEdit);
    // False keeps the selected line while it still matches, so typing does not throw the selection
    // back to the top.
    connect(FindEdit, &QLineEdit::textChanged, this, [this] { ApplyFilter(false); });
    YearLabel = Named(new QLabel(QStringLiteral("&Year:"), this), "YearLabel");
    YearEdit = MakeControl<QLineEdit>(this, "YearEdit", YearHint());
    YearEdit->setPlaceholderText(QStringLiteral("Any"));
    YearEdit->setMaxLength(4);
    // Admits digits only, and also the empty and the half-typed year. Whether the year is in range
    // is decided in YearEditChange.
    YearEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), YearEdit));
    // Measured for five digits although four is the limit, which leaves some room around the text.
    YearEdit->setFixedWidth(YearEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    YearLabel->setBuddy(YearEdit);
    connect(YearEdit, &QLineEdit::textChanged, this, &TMultPageDlg::YearEditChange);
    // The filter catches Esc in the field, to clear the text.
    YearEdit->installEventFilter(this);
    connect(FindEdit, &QLineEdit::returnPressed, this, &TMultPageDlg::FindEditReturn);
    FindEdit->installEventFilter(this);
    AddShortcut(this, QKeySequence::Find, QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        FindEdit->setFocus(Qt::ShortcutFocusReason);
        // The old text is selected, so that typing replaces it.
        FindEdit->selectAll();
    });
    // Tab reaches the field first, then the lists, as they stand on the screen.
    setTabOrder(FindEdit, YearEdit);
    setTabOrder(YearEdit, ListBoxUnit);
    setTabOrder(ListBoxUnit, ListBoxWpn);
    setTabOrder(ListBoxWpn, ListBoxForm);
    auto* row = new QHBoxLayout;
    row->addWidget(FindLabel);
    row->addWidget(FindEdit, 1);
    row->addWidget(YearLabel);
    row->addWidget(YearEdit);
    return row;
}

void TMultPageDlg::MakeTabs()
{
    TabSet = MakeControl<QTabBar>(
        this, "TabSet",
        HintWithKey(QStringLiteral("Select one of the 3 sub-databases"), QStringLiteral("Ctrl+Tab or Ctrl+PageDown")),
        QStringLiteral("Sub-databases"));
    TabSet->setShape(QTabBar::RoundedSouth);
    TabSet->addTab(QStringLiteral("Units"));
    TabSet->addTab(QStringLiteral("Weapons"));
    TabSet->addTab(QStringLiteral("Formations"));
    TabSet->setExpanding(false);
}

void TMultPageDlg::MakeButtonPanel()
{
    ButtonPanel = MakeControl<QFrame>(this, "ButtonPanel");
    ButtonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    HelpBtn = MakeButton(ButtonPanel, "HelpBtn", QStringLiteral("Help"), QStringLiteral("Access help"));
    MoveBtn = MakeButton(ButtonPanel, "MoveBtn", QStringLiteral("Move To"), QStringLiteral("copy mob to another"));
    SaveBtn = MakeButton(ButtonPanel, "SaveBtn", QStringLiteral("Save"),
                         HintWithKey(QStringLiteral("Click to save your changes to disk"), QStringLiteral("Ctrl+S")));
    CSVBtn = MakeButton(ButtonPanel, "CSVBtn", QStringLiteral("Write CSV"),
                        QStringLiteral("Writes comma-separated outut file for spreadsheet or database input"));
    TimelineBtn = MakeButton(
        ButtonPanel, "TimelineBtn", QStringLiteral("Time&line"),
        HintWithKey(QStringLiteral("Shows the mob's units and formations over the years"), QStringLiteral("Ctrl+L")));
    PrintBtn = MakeButton(ButtonPanel, "PrintBtn", QStringLiteral("Print"));
    EditBtn = MakeButton(ButtonPanel, "EditBtn", QStringLiteral("Edit"), QStringLiteral("Edit or view the item"));
    OKBtn = MakeButton(ButtonPanel, "OKBtn", QStringLiteral("Exit && Save"),
                       QStringLiteral("Click to save your edits to disk, then close the edit session"));
    CancelBtn = MakeButton(ButtonPanel, "CancelBtn", QStringLiteral("Exit && Discard"),
                           QStringLiteral("This exits WITHOUT saving"));
    UndoBtn = MakeButton(ButtonPanel, "UndoBtn", QStringLiteral("Undo"));
    RedoBtn = MakeButton(ButtonPanel, "RedoBtn", QStringLiteral("Redo"));
    // Both wait for changes: ShowDirtyState enables them when the document becomes dirty.
    SaveBtn->setEnabled(false);
    OKBtn->setEnabled(false);
    PrintBtn->setEnabled(false);
    // Needs the Undo and Redo buttons made above. Here it reads the empty starting document;
    // ConnectDocument calls it again for the real one.
    ShowHistory();

    auto* buttons = new QVBoxLayout(ButtonPanel);
    for (QPushButton* b :
         {EditBtn, UndoBtn, RedoBtn, SaveBtn, OKBtn, CancelBtn, MoveBtn, CSVBtn, TimelineBtn, PrintBtn, HelpBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
}

void TMultPageDlg::ConnectControls()
{
    connect(TabSet, &QTabBar::currentChanged, this, &TMultPageDlg::TabSetClick);
    connect(EditBtn, &QPushButton::clicked, this, &TMultPageDlg::EditBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TMultPageDlg::SaveBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TMultPageDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMultPageDlg::CancelBtnClick);
    connect(MoveBtn, &QPushButton::clicked, this, &TMultPageDlg::MoveBtnClick);
    connect(CSVBtn, &QPushButton::clicked, this, &TMultPageDlg::CSVBtnClick);
    connect(TimelineBtn, &QPushButton::clicked, this, &TMultPageDlg::TimelineBtnClick);
    // UnknownKey names no standard key of the platform, so Ctrl+L is the only one given.
    AddShortcut(this, QKeySequence::UnknownKey, QKeySequence(Qt::CTRL | Qt::Key_L), [this] { TimelineBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, &TMultPageDlg::HelpBtnClick);
    connect(UndoBtn, &QPushButton::clicked, this, &TMultPageDlg::UndoBtnClick);
    connect(RedoBtn, &QPushButton::clicked, this, &TMultPageDlg::RedoBtnClick);
    for (QListWidget* list : {ListBoxUnit, ListBoxWpn, ListBoxForm}) {
        // Double click and Return go through EditBtnClick, so its checks for a missing or hidden
        // line hold for them too.
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { EditBtnClick(); });
        OnReturnKey(list, [this] { EditBtnClick(); });
        // Mouse events on the lines go to the list's viewport, so a filter on the list itself
        // would not see the right clicks.
        list->viewport()->installEventFilter(this);
    }
    // Right clicks on these widgets are caught by the filter; those on the bare window arrive in
    // mousePressEvent.
    for (QWidget* w :
         {static_cast<QWidget*>(ButtonPanel), static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox2),
          static_cast<QWidget*>(GroupBox3), static_cast<QWidget*>(TabSet)})
        w->installEventFilter(this);
    PressButtonsOnReturn();
    AddHelpKey(this, HelpBtn);
    AddShortcut(this, QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveKey(); });
    // Ctrl+W closes the window as its frame's close button does.
    AddShortcut(this, QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    AddUndoKeys(
        this, [this] { UndoBtnClick(); }, [this] { RedoBtnClick(); });
    // The pages, from any control of the window.
    const auto pageKeys = [this](QKeySequence::StandardKey standard, const QList<QKeySequence>& ours, int by) {
        // The action starts with the platform's keys and the first of ours. The loop adds the
        // rest, leaving out those already there, since a platform may count Ctrl+Tab among its
        // standard keys.
        QAction* a = AddShortcut(this, standard, ours.front(), [this, by] { StepPage(by); });
        QList<QKeySequence> keys = a->shortcuts();
        for (const QKeySequence& k : ours)
            if (!keys.contains(k))
                keys << k;
        a->setShortcuts(keys);
    };
    pageKeys(QKeySequence::NextChild, {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
             1);
    // Qt reports Tab with Shift held as Key_Backtab, so Ctrl+Shift+Tab has to be written this way.
    pageKeys(QKeySequence::PreviousChild,
             {QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)}, -1);
}

void TMultPageDlg::StepPage(int by)
{
    const int count = TabSet->count();
    // Adding count keeps the sum from going negative: from page 0 back, (0 - 1 + 3) % 3 is 2; from
    // page 2 forward, (2 + 1 + 3) % 3 is 0. The page follows through the tab bar's currentChanged
    // signal.
    TabSet->setCurrentIndex((TabSet->currentIndex() + by + count) % count);
}

// The document is a child of this window and is deleted with the other children by the base class,
// so the editors and the timeline that use it go first.
TMultPageDlg::~TMultPageDlg() { DestroyEditors(); }

bool TMultPageDlg::FormCreate()
{
    // The editors are made the first time one is asked for (MakeEditor): a window
    // that is only looked at never pays for them.
    return true;
}

TEditorFrame* TMultPageDlg::MakeEditor(int page)
{
    // One editor per page: later calls get the same one back, and its signals are connected only
    // once.
    if (TEditorFrame* e = PageEditor(page))
        return e;
    // Checked before anything is made, because the switch below would take any other number for
    // the formation page.
    if (page < 0 || page > 2)
        return nullptr;
    TEditorFrame* e = nullptr;
    RunGuarded(
        [&] {
            CheckResources();
            switch (page) {
            case 0: e = unitEditor_ = new TUnitViewerDlg(this); break;
            case 1: e = wpnEditor_ = new TWpnViewerDlg(this); break;
            default: e = formEditor_ = new TFormViewDlg(this); break;
            }
            // The caption as the window had it when it opened, without " *".
            e->InitViewer(*doc_, BaseCaption(), readOnly_, this, hintsOn_);
        },
        this);
    // Still null when the guarded part ended before an editor was made; callers have to test for
    // it.
    if (!e)
        return nullptr;
    ++editorsMade_;
    connect(e, &TEditorFrame::SaveAsked, this, &TMultPageDlg::SaveKey);
    // Its list of where its record is used asks for another record to be shown;
    // its undo keys take the mob's steps.
    connect(e, &TEditorFrame::ShowRecordOf, this, &TMultPageDlg::ShowInEditor);
    connect(e, &TEditorFrame::UndoAsked, this, &TMultPageDlg::UndoBtnClick);
    connect(e, &TEditorFrame::RedoAsked, this, &TMultPageDlg::RedoBtnClick);
    return e;
}

void TMultPageDlg::DestroyEditors()
{
    // Deleting a null pointer does nothing, so pages whose editor was never opened need no test,
    // and a second call after closeEvent is harmless.
    delete timeline_.data();
    delete unitEditor_.data();
    delete wpnEditor_.data();
    delete formEditor_.data();
}

void TMultPageDlg::InitMob(std::unique_ptr<TMobDocument> doc, const QString& title, int slot, QWidget* mainWnd,
                           bool editMode, bool hintsOn)
{
    // The starting document goes and the window takes over the new one. Call this before any
    // editor or timeline is made, as those are given the document when they are created.
    delete doc_;
    doc_ = doc.release();
    doc_->setParent(this);
    mainWnd_ = mainWnd;
    move(50, 50);
    readOnly_ = !editMode;
    directory_ = doc_->Directory();
    slot_ = slot;
    mobNumber_ = doc_->MobNumber();
    title_ = title;
    setWindowTitle(BaseCaption());
    shortName_ = MobShortName(mobNumber_);
    hintsOn_ = hintsOn;
    // FillLists adds lines without clearing, so the lists must still be empty here.
    FillLists();
    ApplyHints(hintsOn_);
    ConnectDocument();
}

// The window shows what its document says, each signal updating only its part:
// the caption and save buttons, the one line of a record, or all lines when every
// record may have changed. The editors follow the document themselves.
void TMultPageDlg::ConnectDocument()
{
    connect(doc_, &TMobDocument::AllChanged, this, &TMultPageDlg::RefreshLists);
    connect(doc_, &TMobDocument::RecordChanged, this, &TMultPageDlg::ShowRecordLine);
    connect(doc_, &TMobDocument::DirtyChanged, this, &TMultPageDlg::ShowDirtyState);
    connect(doc_, &TMobDocument::Saved, this, &TMultPageDlg::TellTypingLeftOut);
    connect(doc_, &TMobDocument::HistoryChanged, this, &TMultPageDlg::ShowHistory);
    // The line about typing left out of a save goes once the typing is committed or dropped.
    connect(doc_, &TMobDocument::TypingHeldChanged, this, [this](bool held) {
        if (!held)
            StatusLine->hide();
    });
    // Signals sent before the connections were made are lost, so the present state is read once.
    ShowHistory();
    ShowDirtyState();
}

void TMultPageDlg::ShowRecordLine(TRecordKind kind, int n)
{
    // Turns the record kind into the page number that the lists and editors use.
    const int page = kind == TRecordKind::Unit ? 0 : kind == TRecordKind::Weapon ? 1 : 2;
    QListWidget* list = PageList(page);
    // Record 0 has no line, and a number past the end would give no item to write to.
    if (n < 1 || n > list->count())
        return;
    list->item(n - 1)->setText(RecordLine(n, RecordName(page, n)));
    ++linesBuilt_;
    // With a year set, one record can show or hide lines on other pages, so the whole filter is
    // rebuilt and all three pages are gone through again.
    if (yearFilter_.Active()) {
        // A changed record can change what the year shows on every page (a unit's
        // years decide its weapons' lines too).
        RenewYearFilter();
        ApplyFilter(false);
        return;
    }
    // The find text decides whether the line shows now; the selection stays unless
    // its line went.
    list->setRowHidden(n - 1, !FilterMatches(FindEdit->text(), n, RecordName(page, n)));
    // If the selected line has just been hidden, the whole page is filtered to find a new
    // selection. Otherwise only the label and the Edit button can have changed.
    if (list->currentRow() == n - 1 && list->isRowHidden(n - 1))
        FilterPage(page, false);
    else
        ShowNoMatch(page);
}

// Built from the stored parts and never read back from the window title, so the " *" of a changed
// mob cannot get into it.
QString TMultPageDlg::BaseCaption() const { return JoinPath(directory_, title_); }

void TMultPageDlg::ApplyHints(bool on) { SetWindowHints(this, on); }

void TMultPageDlg::FillLists()
{
    // Painting stops until the lines are added and filtered, so the lists are not drawn again for
    // each step.
    ListBoxUnit->setUpdatesEnabled(false);
    ListBoxWpn->setUpdatesEnabled(false);
    ListBoxForm->setUpdatesEnabled(false);
    const TMobData& mob = doc_->Data();
    QStringList units, weapons, formations;
    // Records count from 1, so entry 0 of each array gets no line and record 1 lands in row 0.
    for (int i = 1; i <= MaxUnits; ++i)
        units << RecordLine(i, mob.Units[i].Name);
    for (int i = 1; i <= MaxWeapons; ++i)
        weapons << RecordLine(i, mob.Weapons[i].Name);
    for (int i = 1; i <= MaxFormations; ++i)
        formations << RecordLine(i, mob.Formations[i].Name);
    ListBoxUnit->addItems(units);
    ListBoxWpn->addItems(weapons);
    ListBoxForm->addItems(formations);
    linesBuilt_ += MaxUnits + MaxWeapons + MaxFormations;
    // Finding hides lines and never removes them, so line k still shows record k + 1.
    ApplyFilter(true);
    for (QListWidget* list : {ListBoxUnit, ListBoxWpn, ListBoxForm})
        list->setUpdatesEnabled(true);
}

// The number is used as an index unchecked, so callers pass only numbers that have a line.
const TMobName& TMultPageDlg::RecordName(int page, int record) const
{
    switch (page) {
    case 0: return doc_->Data().Units[record].Name;
    case 1: return doc_->Data().Weapons[record].Name;
    default: return doc_->Data().Formations[record].Name;
    }
}

void TMultPageDlg::ApplyFilter(bool toFirst)
{
    // All three pages are filtered, including those not showing, so a change of tab needs no
    // filtering of its own.
    for (int page = 0; page < 3; ++page)
        FilterPage(page, toFirst);
}

void TMultPageDlg::FilterPage(int page, bool toFirst)
{
    const QString text = FindEdit->text();
    QListWidget* list = PageList(page);
    int first = -1;
    for (int row = 0; row < list->count(); ++row) {
        // A line must pass both the find text and the year to show.
        const bool shown = FilterMatches(text, row + 1, RecordName(page, row + 1)) && yearFilter_.Shows(page, row + 1);
        // Only rows whose state changes are touched, which spares the list needless layout work on
        // each key typed.
        if (list->isRowHidden(row) == shown)
            list->setRowHidden(row, !shown);
        if (shown && first < 0)
            first = row;
    }
    const int current = list->currentRow();
    // The selection moves when asked to, when there is none, or when its line went. If row 2 is
    // selected and the text leaves only rows 4 and 7, row 4 is selected; if row 2 still shows, it
    // stays.
    if (toFirst || current < 0 || list->isRowHidden(current)) {
        // With no line left, first is -1, which leaves no current row; the selection is then
        // cleared too, so that no hidden line stays selected.
        list->setCurrentRow(first);
        if (first < 0)
            list->clearSelection();
    }
    ShowNoMatch(page);
}

void TMultPageDlg::ShowNoMatch(int page)
{
    QListWidget* list = PageList(page);
    bool any = false;
    // Stops at the first line that shows. A list without lines counts as having no match.
    for (int row = 0; row < list->count() && !any; ++row)
        any = !list->isRowHidden(row);
    NoMatchLabel[page]->setVisible(!any);
    ShowMatches();
}

// Edit has nothing to open on a page whose lines the find text hides all.
void TMultPageDlg::ShowMatches()
{
    const int page = TabSet->currentIndex();
    // isHidden asks for the label's own state. isVisible would also be false while its page or the
    // window is off the screen, and Edit would then be enabled wrongly.
    EditBtn->setEnabled(page >= 0 && page < 3 && NoMatchLabel[page]->isHidden());
}

QString TMultPageDlg::YearHint()
{
    return HintWithKey(QStringLiteral("Shows only the units and formations available in this year, and the weapons "
                                      "their units carry. A year from %1 to %2; Esc shows all lines again")
                           .arg(FirstFilterYear)
                           .arg(LastFilterYear),
                       QStringLiteral("Alt+Y"));
}

void TMultPageDlg::YearEditChange()
{
    const TYearText y = ReadYearText(YearEdit->text());
    // A year outside the range is shown as not taken: the lines stay as they are
    // without it, and the hint says which years it takes.
    QPalette pal = YearEdit->palette();
    // An accepted year takes the window's own text colour, which undoes the red of an earlier
    // refused one.
    pal.setColor(QPalette::Text, y.Accepted ? palette().color(QPalette::Text) : QColor(200, 0, 0));
    YearEdit->setPalette(pal);
    YearEdit->setToolTip(y.Accepted ? YearHint()
                                    : QStringLiteral("Not a year the filter takes: give one from %1 to %2")
                                          .arg(FirstFilterYear)
                                          .arg(LastFilterYear));
    YearEdit->setAccessibleDescription(y.Accepted ? QString() : QStringLiteral("not accepted"));
    // The filter is rebuilt first, because ApplyFilter reads yearFilter_ and not the field.
    RenewYearFilter();
    ApplyFilter(false);
}

// The records the year field's year has, as the document holds them now.
void TMultPageDlg::RenewYearFilter()
{
    const TYearText y = ReadYearText(YearEdit->text());
    // The filter is worked out from the records as they are now. After a change it has to be built
    // again, which ShowRecordLine and RefreshLists do. Without a year it is the inactive one.
    yearFilter_ = y.Year ? TYearFilter(doc_->Data(), *y.Year) : TYearFilter();
}

bool TMultPageDlg::YearAccepted() const { return ReadYearText(YearEdit->text()).Accepted; }

void TMultPageDlg::TimelineBtnClick()
{
    // The timeline is made on first use and then kept. It is stored as the last step, so when
    // making it fails the pointer stays null and the next click tries again.
    if (!timeline_) {
        RunGuarded(
            [this] {
                CheckResources();
                auto* t = new TTimelineDlg(*doc_, this, hintsOn_);
                t->SetCaption(windowTitle());
                // Passes on each change of the title, so the timeline's caption gains and loses
                // the " *" along with this window.
                connect(this, &QWidget::windowTitleChanged, t, &TTimelineDlg::SetCaption);
                connect(t, &TTimelineDlg::ShowRecordOf, this, &TMultPageDlg::ShowInEditor);
                timeline_ = t;
            },
            this);
        if (!timeline_)
            return;
    }
    // Runs for a new timeline and an existing one alike, so a further click brings the open window
    // to the front.
    RunGuarded(
        [this] {
            CheckResources();
            timeline_->show();
            BringToTop(timeline_);
        },
        this);
}

TTimelineDlg* TMultPageDlg::Timeline() const { return timeline_; }

void TMultPageDlg::FindEditReturn()
{
    // A tab index outside the three pages gives no list, and Return then does nothing.
    QListWidget* list = PageList(TabSet->currentIndex());
    if (!list)
        return;
    for (int row = 0; row < list->count(); ++row)
        if (!list->isRowHidden(row)) {
            // EditBtnClick opens the current row, so the first line showing is made current
            // beforehand. With no line showing, nothing opens.
            list->setCurrentRow(row);
            EditBtnClick();
            return;
        }
}

void TMultPageDlg::ClearLists()
{
    ListBoxUnit->clear();
    ListBoxWpn->clear();
    ListBoxForm->clear();
}

void TMultPageDlg::RefreshLists()
{
    // Every record may have changed: all lines again, each list's selection kept.
    int rows[3];
    // Read before the lists are cleared, as clearing loses the current row.
    for (int page = 0; page < 3; ++page)
        rows[page] = PageList(page)->currentRow();
    // Must come before FillLists, which filters the new lines with it.
    RenewYearFilter();
    ClearLists();
    FillLists();
    // A row is selected again only if it still shows. Otherwise the first line showing, chosen
    // while filling, stays selected.
    for (int page = 0; page < 3; ++page)
        if (QListWidget* list = PageList(page); rows[page] >= 0 && !list->isRowHidden(rows[page]))
            list->setCurrentRow(rows[page]);
}

bool TMultPageDlg::Dirty() const { return doc_->Dirty(); }

void TMultPageDlg::UpdateState() { ShowDirtyState(); }

void TMultPageDlg::ShowDirtyState()
{
    const bool dirty = doc_->Dirty();
    SaveBtn->setEnabled(dirty);
    OKBtn->setEnabled(dirty);
    // The title is made afresh from the base caption each time, so the star is never added twice.
    setWindowTitle(dirty ? BaseCaption() + QStringLiteral(" *") : BaseCaption());
}

void TMultPageDlg::UndoBtnClick() { StepHistory(true); }
void TMultPageDlg::RedoBtnClick() { StepHistory(false); }

void TMultPageDlg::StepHistory(bool back)
{
    // The undo keys and the editors' signals arrive here without passing through the buttons, so a
    // disabled button alone would not stop them.
    if (readOnly_ || (back ? !doc_->CanUndo() : !doc_->CanRedo()))
        return;
    // The lines, the caption and the editors on the record follow the document's signals.
    if (back)
        doc_->Undo();
    else
        doc_->Redo();
}

bool TMultPageDlg::CommitEditorsTyping()
{
    // Asks PageEditor, which makes no editor, as one never opened holds no typing. It stops at the
    // first editor that cannot commit; those before it have committed by then.
    for (int page = 0; page < 3; ++page)
        if (TEditorFrame* e = PageEditor(page); e && e->HoldsTyping() && !e->CommitTyping())
            return false;
    return true;
}

// After a save: the typing an editor still holds is not in the file; say which.
void TMultPageDlg::TellTypingLeftOut()
{
    QStringList records;
    for (int page = 0; page < 3; ++page)
        if (TEditorFrame* e = PageEditor(page); e && e->HoldsTyping())
            records << e->RecordText();
    if (records.isEmpty()) {
        // Removes the line left by an earlier save, now that nothing is left out.
        StatusLine->hide();
        return;
    }
    if (records.size() == 1)
        StatusLine->setText(records.front() +
                            QStringLiteral(" has typing not committed: Commit it or it stays out of the file"));
    else
        StatusLine->setText(records.join(QStringLiteral(", ")) +
                            QStringLiteral(" have typing not committed: Commit them or they stay out of the file"));
    StatusLine->show();
}

// isVisibleTo ignores whether the window itself is on screen. A hidden line still holds its old
// text, so that text is not given out.
QString TMultPageDlg::StatusText() const { return StatusLine->isVisibleTo(this) ? StatusLine->text() : QString(); }

// The buttons follow the history: enabled when there is a step to take, their
// hints naming it.
void TMultPageDlg::ShowHistory()
{
    // A read-only mob offers no steps, and the hints below go by the buttons' state, so they say
    // there is nothing to undo or redo.
    UndoBtn->setEnabled(!readOnly_ && doc_->CanUndo());
    RedoBtn->setEnabled(!readOnly_ && doc_->CanRedo());
    UndoBtn->setToolTip(
        HintWithKey((UndoBtn->isEnabled() ? doc_->UndoText() : QStringLiteral("Nothing to undo")) + doc_->DroppedText(),
                    UndoKeyText()));
    RedoBtn->setToolTip(
        HintWithKey(RedoBtn->isEnabled() ? doc_->RedoText() : QStringLiteral("Nothing to redo"), RedoKeyText()));
}

bool TMultPageDlg::SaveMob()
{
    // The caption and buttons follow the document; typing an editor still holds
    // keeps the mob changed, and the line under the pages says so (Saved).
    return SaveDocument(*doc_, this);
}

QListWidget* TMultPageDlg::PageList(int page) const
{
    switch (page) {
    case 0: return ListBoxUnit;
    case 1: return ListBoxWpn;
    case 2: return ListBoxForm;
    default: return nullptr;
    }
}

// The casts hold because MakeEditor makes exactly this type for each page number. A null from a
// failed attempt stays null.
TUnitViewerDlg* TMultPageDlg::UnitEditor() { return static_cast<TUnitViewerDlg*>(MakeEditor(0)); }
TWpnViewerDlg* TMultPageDlg::WpnEditor() { return static_cast<TWpnViewerDlg*>(MakeEditor(1)); }
TFormViewDlg* TMultPageDlg::FormEditor() { return static_cast<TFormViewDlg*>(MakeEditor(2)); }

int ListLinesBuilt(const TMultPageDlg& w) { return w.linesBuilt_; }
int EditorsMade(const TMultPageDlg& w) { return w.editorsMade_; }

// Only looks: null until MakeEditor has made the page's editor, and null for any other page
// number.
TEditorFrame* TMultPageDlg::PageEditor(int page) const
{
    switch (page) {
    case 0: return unitEditor_;
    case 1: return wpnEditor_;
    case 2: return formEditor_;
    default: return nullptr;
    }
}

void TMultPageDlg::EditBtnClick()
{
    const int page = TabSet->currentIndex();
    QListWidget* list = PageList(page);
    // A list may have no current line, or one that the filter hides; neither may be opened.
    if (!list || !list->currentItem() || list->isRowHidden(list->currentRow()))
        return;
    // Row 0 opens record 1.
    ShowInEditor(page, list->currentRow() + 1);
}

void TMultPageDlg::ShowInEditor(int page, int record)
{
    TEditorFrame* editor = MakeEditor(page);
    if (!editor)
        return;
    RunGuarded(
        [editor, record] {
            CheckResources();
            // The record is loaded before the window is shown, so it does not come up with another
            // one. Editors and the timeline reach this too, when they ask for a record to be
            // shown.
            editor->ShowRecord(record);
            editor->show();
            BringToTop(editor);
        },
        this);
}

void TMultPageDlg::SaveBtnClick() { SaveMob(); }

void TMultPageDlg::SaveKey()
{
    // As the Save button: nothing to do in a mob without changes.
    if (doc_->Dirty())
        SaveMob();
}

// close still goes through MayClose, so typing that keeps the mob changed after the save brings up
// the question instead of being dropped.
void TMultPageDlg::OKBtnClick()
{
    // "Exit & Save": save, then close; a failed save keeps the window open and changed.
    if (SaveMob())
        close();
}

void TMultPageDlg::CancelBtnClick() { CloseDiscarding(); }

void TMultPageDlg::CloseDiscarding()
{
    // Tells MayClose not to ask. If the close is refused all the same, the flag is taken back, or
    // a later ordinary close would discard the changes silently.
    discarding_ = true;
    if (!close())
        discarding_ = false;
}

bool TMultPageDlg::MayClose()
{
    if (discarding_ || !doc_->Dirty())
        return true;
    switch (AskSaveChanges(QStringLiteral("Save changes to %1?").arg(DocumentName(*doc_)), this)) {
    // The steps run from left to right and stop at the first that fails. Typing is committed
    // before the write, and a refused or failed write, or changes still left, keep the window
    // open.
    case TSaveAnswer::Save:
        // The editors' typing goes into the file too, corrected as Commit would.
        return CommitEditorsTyping() && SaveMob() && !doc_->Dirty();
    case TSaveAnswer::Discard: return true;
    case TSaveAnswer::Cancel: break;
    }
    return false;
}

void TMultPageDlg::MoveBtnClick()
{
    RunGuarded(
        [this] {
            CheckResources();
            TMoveDlg& dlg = MoveDlg();
            // The dialog comes from MoveDlg and has to be set up for this mob before each run.
            dlg.PrepareFor(*doc_, hintsOn_, shortName_);
            dlg.exec();
        },
        this);
}

// Writes the records as they stand in memory, so changes not yet saved are in the CSV file too.
void TMultPageDlg::CSVBtnClick() { ShowFileResult(WriteMobCsv(doc_->Data(), mobNumber_, directory_)); }

void TMultPageDlg::HelpBtnClick() { ShowHelpTopic(2000, this); }

void TMultPageDlg::TabSetClick(int index)
{
    // A tab bar may report -1 for no tab, which has no page.
    if (index >= 0 && index < Notebook->count())
        Notebook->setCurrentIndex(index);
    // Whether Edit has something to open depends on the page, so it is worked out again for the
    // new one.
    ShowMatches();
}

bool TMultPageDlg::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)
        UpdateState();
    if (e->type() == QEvent::WindowActivate) {
        TellDiskChangeWhenFree();
        emit Activated(doc_);
    }
    return QWidget::event(e);
}

void TMultPageDlg::TellDiskChangeWhenFree()
{
    // One question at a time: the flag stays set until it is answered, since closing the question
    // box activates this window again. A document without a directory is not checked.
    if (telling_ || doc_->Directory().isEmpty())
        return;
    telling_ = true;
    // Asked from the event loop, never inside the activation itself; while a modal
    // dialog runs, the question waits until it has closed.
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activeModalWidget()) {
            // Cleared before the new attempt, which would otherwise return at once on finding the
            // flag set.
            telling_ = false;
            QTimer::singleShot(250, this, &TMultPageDlg::TellDiskChangeWhenFree);
            return;
        }
        // The flag is still set while the question is open, and is cleared only after the answer.
        // A load may have changed the document, so the caption and buttons are then brought up to
        // date.
        TellDiskChange(*doc_, this);
        telling_ = false;
        UpdateState();
    });
}

void TMultPageDlg::showEvent(QShowEvent* e)
{
    if (readOnly_)
        EditBtn->setText(QStringLiteral("View"));
    // Taken from the button's text, so a read-only mob announces "View" to screen readers as well.
    EditBtn->setAccessibleName(EditBtn->text());
    UpdateState();
    QWidget::showEvent(e);
}

void TMultPageDlg::closeEvent(QCloseEvent* e)
{
    // An ignored event keeps the window open with its editors and slot untouched.
    if (!MayClose()) {
        e->ignore();
        return;
    }
    DestroyEditors();
    // The slot is given back once, even if a second close event arrives.
    if (!slotFreed_) {
        slotFreed_ = true;
        emit SlotFreed(slot_);
    }
    e->accept();
}

void TMultPageDlg::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton)
        BringToTop(mainWnd_);
    QWidget::mousePressEvent(e);
}

bool TMultPageDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == FindEdit || watched == YearEdit) {
        auto* edit = static_cast<QLineEdit*>(watched);
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
            !edit->text().isEmpty()) {
            // Clearing sends textChanged, which filters again and brings the lines back. The key
            // is used up here; with the field already empty, Esc goes on to its usual handling.
            edit->clear();
            return true;
        }
        return QWidget::eventFilter(watched, e);
    }
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        BringToTop(mainWnd_);
        // Only the main window comes up: a right click moves no list selection or tab.
        Q_UNUSED(watched);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace vz
