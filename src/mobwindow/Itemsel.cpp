#include "Itemsel.h"

#include "Bringtop.h"
#include "Helpwin.h"
#include "Hints.h"
#include "Listlines.h"
#include "Mobcodec.h"
#include "Mobcsv.h"
#include "Mobpaths.h"
#include "Mover.h"
#include "Msgbox.h"
#include "Resguard.h"
#include "Savewarn.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "Editorframe.h"
#include "Formvwr.h"
#include "Unitvwr.h"
#include "Wpnvwr.h"

namespace vz {

namespace {
constexpr int WindowWidth = 445;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // "&&" shows as one ampersand; the accessible name is the text as shown.
    b->setAccessibleName(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
    b->setToolTip(hint);
    return b;
}

QListWidget* MakeList(QGroupBox* box, const char* name, const QString& hint)
{
    auto* list = new QListWidget(box);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(box->title());
    list->setToolTip(hint);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    auto* lay = new QVBoxLayout(box);
    lay->addWidget(list);
    return list;
}
} // namespace

TMultPageDlg::TMultPageDlg(QWidget* parent) : QWidget(parent, Qt::Window), Mob_(std::make_unique<TMobData>())
{
    setObjectName(QStringLiteral("TMultPageDlg"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selector"));

    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    GroupBox1 = new QGroupBox(QStringLiteral("Units"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox2 = new QGroupBox(QStringLiteral("Weapons"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox3 = new QGroupBox(QStringLiteral("Formations"));
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    ListBoxUnit =
        MakeList(GroupBox1, "ListBoxUnit", QStringLiteral("Select a unit, by double click or use edit/view button"));
    ListBoxWpn =
        MakeList(GroupBox2, "ListBoxWpn", QStringLiteral("Select a weapon, by double click or use edit/view button"));
    ListBoxForm = MakeList(GroupBox3, "ListBoxForm",
                           QStringLiteral("Select a formation, by double click or use edit/view button"));
    Notebook->addWidget(GroupBox1);
    Notebook->addWidget(GroupBox2);
    Notebook->addWidget(GroupBox3);

    TabSet = new QTabBar(this);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    TabSet->setAccessibleName(QStringLiteral("Sub-databases"));
    TabSet->setShape(QTabBar::RoundedSouth);
    TabSet->addTab(QStringLiteral("Units"));
    TabSet->addTab(QStringLiteral("Weapons"));
    TabSet->addTab(QStringLiteral("Formations"));
    TabSet->setToolTip(QStringLiteral("Select one of the 3 sub-databases"));
    TabSet->setExpanding(false);

    ButtonPanel = new QFrame(this);
    ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    ButtonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    HelpBtn = MakeButton(ButtonPanel, "HelpBtn", QStringLiteral("Help"), QStringLiteral("Access help"));
    MoveBtn = MakeButton(ButtonPanel, "MoveBtn", QStringLiteral("Move To"), QStringLiteral("copy mob to another"));
    SaveBtn = MakeButton(ButtonPanel, "SaveBtn", QStringLiteral("Save"),
                         QStringLiteral("Click to save your changes to disk"));
    CSVBtn = MakeButton(ButtonPanel, "CSVBtn", QStringLiteral("Write CSV"),
                        QStringLiteral("Writes comma-separated outut file for spreadsheet or database input"));
    PrintBtn = MakeButton(ButtonPanel, "PrintBtn", QStringLiteral("Print"), QString());
    EditBtn = MakeButton(ButtonPanel, "EditBtn", QStringLiteral("Edit"), QStringLiteral("Edit or view the item"));
    OKBtn = MakeButton(ButtonPanel, "OKBtn", QStringLiteral("Exit && Save"),
                       QStringLiteral("Click to save your edits to disk, then close the edit session"));
    CancelBtn = MakeButton(ButtonPanel, "CancelBtn", QStringLiteral("Exit && Discard"),
                           QStringLiteral("This exits WITHOUT saving"));
    SaveBtn->setEnabled(false);
    OKBtn->setEnabled(false);
    PrintBtn->setEnabled(false);

    auto* buttons = new QVBoxLayout(ButtonPanel);
    for (QPushButton* b : {EditBtn, SaveBtn, OKBtn, CancelBtn, MoveBtn, CSVBtn, PrintBtn, HelpBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(Notebook, 1);
    left->addWidget(TabSet);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addWidget(ButtonPanel);

    setFixedWidth(WindowWidth);
    resize(WindowWidth, 420);

    // FormCreate's first step: page 1 and the first tab.
    TabSet->setCurrentIndex(0);
    Notebook->setCurrentIndex(0);

    connect(TabSet, &QTabBar::currentChanged, this, &TMultPageDlg::TabSetClick);
    connect(EditBtn, &QPushButton::clicked, this, &TMultPageDlg::EditBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TMultPageDlg::SaveBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TMultPageDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMultPageDlg::CancelBtnClick);
    connect(MoveBtn, &QPushButton::clicked, this, &TMultPageDlg::MoveBtnClick);
    connect(CSVBtn, &QPushButton::clicked, this, &TMultPageDlg::CSVBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TMultPageDlg::HelpBtnClick);
    for (QListWidget* list : {ListBoxUnit, ListBoxWpn, ListBoxForm}) {
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { EditBtnClick(); });
        list->viewport()->installEventFilter(this);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(ButtonPanel), static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox2),
          static_cast<QWidget*>(GroupBox3), static_cast<QWidget*>(TabSet)})
        w->installEventFilter(this);
    EditBtn->setFocus();
}

TMultPageDlg::~TMultPageDlg() { DestroyEditors(); }

bool TMultPageDlg::FormCreate()
{
    const bool ok = RunGuarded(
        [this] {
            CheckResources();
            UnitEditor_ = new TUnitViewerDlg(this);
            WpnEditor_ = new TWpnViewerDlg(this);
            FormEditor_ = new TFormViewDlg(this);
        },
        parentWidget());
    if (!ok)
        DestroyEditors();
    return ok;
}

void TMultPageDlg::DestroyEditors()
{
    delete UnitEditor_.data();
    delete WpnEditor_.data();
    delete FormEditor_.data();
}

void TMultPageDlg::InitMob(const QString& title, const QString& dir, int number, int slot, QWidget* mainWnd,
                           bool editMode, bool hintsOn)
{
    MainWnd_ = mainWnd;
    move(50, 50);
    ReadOnly_ = !editMode;
    Directory_ = dir;
    Slot_ = slot;
    MobNumber_ = number;
    Title_ = title;
    setWindowTitle(BaseCaption());
    ShortName_ = MobShortName(number);
    HintsOn_ = hintsOn;
    for (int page = 0; page < 3; ++page)
        if (TEditorFrame* e = PageEditor(page))
            e->InitViewer(*Mob_, windowTitle(), Dirty_, ReadOnly_, this, HintsOn_, MobNumber_);
    FillLists();
    ApplyHints(HintsOn_);
}

QString TMultPageDlg::BaseCaption() const { return JoinPath(Directory_, Title_); }

void TMultPageDlg::ApplyHints(bool on) { SetWindowHints(this, on); }

void TMultPageDlg::FillLists()
{
    ListBoxUnit->setUpdatesEnabled(false);
    ListBoxWpn->setUpdatesEnabled(false);
    ListBoxForm->setUpdatesEnabled(false);
    QStringList units, weapons, formations;
    for (int i = 1; i <= MaxUnits; ++i)
        units << RecordLine(i, Mob_->Units[i].Name);
    for (int i = 1; i <= MaxWeapons; ++i)
        weapons << RecordLine(i, Mob_->Weapons[i].Name);
    for (int i = 1; i <= MaxFormations; ++i)
        formations << RecordLine(i, Mob_->Formations[i].Name);
    ListBoxUnit->addItems(units);
    ListBoxWpn->addItems(weapons);
    ListBoxForm->addItems(formations);
    for (QListWidget* list : {ListBoxUnit, ListBoxWpn, ListBoxForm}) {
        list->setCurrentRow(0);
        list->setUpdatesEnabled(true);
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
    ClearLists();
    FillLists();
}

void TMultPageDlg::UpdateState()
{
    SaveBtn->setEnabled(Dirty_);
    OKBtn->setEnabled(Dirty_);
    if (Dirty_) {
        setWindowTitle(BaseCaption() + QStringLiteral(" *"));
        RefreshLists();
    } else {
        setWindowTitle(BaseCaption());
    }
}

bool TMultPageDlg::SaveMob()
{
    const TFileResult r = WriteMobFile(*Mob_, MobNumber_, Directory_);
    if (!r.Ok) {
        ShowMessageBox(QStringLiteral("Unable to save %1\n%2").arg(r.Path, r.Error), QStringLiteral("File Save Error"),
                       this);
        return false;
    }
    ShowSaveWarning(r, saveWarned_, this);
    Dirty_ = false;
    SaveBtn->setEnabled(false);
    OKBtn->setEnabled(false);
    setWindowTitle(BaseCaption());
    return true;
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

TUnitViewerDlg* TMultPageDlg::UnitEditor() const { return UnitEditor_; }
TWpnViewerDlg* TMultPageDlg::WpnEditor() const { return WpnEditor_; }
TFormViewDlg* TMultPageDlg::FormEditor() const { return FormEditor_; }

TEditorFrame* TMultPageDlg::PageEditor(int page) const
{
    switch (page) {
    case 0: return UnitEditor_;
    case 1: return WpnEditor_;
    case 2: return FormEditor_;
    default: return nullptr;
    }
}

void TMultPageDlg::EditBtnClick()
{
    const int page = TabSet->currentIndex();
    QListWidget* list = PageList(page);
    if (!list || list->currentRow() < 0)
        return;
    const int record = list->currentRow() + 1;
    RunGuarded(
        [this, page, record] {
            CheckResources();
            TEditorFrame* editor = PageEditor(page);
            if (!editor)
                return;
            editor->ShowRecord(record);
            editor->show();
            BringToTop(editor);
        },
        this);
}

void TMultPageDlg::SaveBtnClick() { SaveMob(); }

void TMultPageDlg::OKBtnClick()
{
    // "Exit & Save": save, then close; a failed save keeps the window open and changed.
    if (SaveMob())
        close();
}

void TMultPageDlg::CancelBtnClick() { close(); }

void TMultPageDlg::MoveBtnClick()
{
    RunGuarded(
        [this] {
            CheckResources();
            TMoveDlg& dlg = MoveDlg();
            dlg.PrepareFor(*Mob_, MobNumber_, HintsOn_, Directory_, ShortName_, &saveWarned_);
            dlg.exec();
        },
        this);
}

void TMultPageDlg::CSVBtnClick() { WriteMobCsv(*Mob_, MobNumber_, Directory_); }

void TMultPageDlg::HelpBtnClick() { ShowHelpTopic(2000, this); }

void TMultPageDlg::TabSetClick(int index)
{
    if (index >= 0 && index < Notebook->count())
        Notebook->setCurrentIndex(index);
}

bool TMultPageDlg::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)
        UpdateState();
    return QWidget::event(e);
}

void TMultPageDlg::showEvent(QShowEvent* e)
{
    if (ReadOnly_)
        EditBtn->setText(QStringLiteral("View"));
    EditBtn->setAccessibleName(EditBtn->text());
    UpdateState();
    QWidget::showEvent(e);
}

void TMultPageDlg::closeEvent(QCloseEvent* e)
{
    DestroyEditors();
    if (!slotFreed_) {
        slotFreed_ = true;
        emit SlotFreed(Slot_);
    }
    e->accept();
}

void TMultPageDlg::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton)
        BringToTop(MainWnd_);
    QWidget::mousePressEvent(e);
}

bool TMultPageDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        BringToTop(MainWnd_);
        // Only the main window comes up: a right click moves no list selection or tab.
        Q_UNUSED(watched);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace vz
