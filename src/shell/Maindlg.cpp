#include "Maindlg.h"

#include "About.h"
#include "Bringtop.h"
#include "Dirtree.h"
#include "Errorbox.h"
#include "Givenpaths.h"
#include "Helpwin.h"
#include "Hints.h"
#include "Inifile.h"
#include "Itemsel.h"
#include "Keys.h"
#include "Listlines.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Moblist.h"
#include "Mobscan.h"
#include "Msgbox.h"
#include "Namedctl.h"
#include "Nationsdlg.h"
#include "Options.h"
#include "Pathpanel.h"
#include "Progres.h"
#include "Resguard.h"
#include "Settings.h"
#include "Sysres.h"
#include "Valuelabel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QStatusTipEvent>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

#include "Editorsettings.h"
#include "Paster.h"

namespace vz {

namespace {
constexpr int WindowWidth = 620;
constexpr int MinWindowHeight = 400;
// Room left on the screen for the window manager's title bar and frame.
constexpr int TitleBarAllowance = 40;

struct TMenuHint {
    QAction* TMainForm::*Action;
    const char* Text;
};

QString Percent(const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("?"); }

} // namespace

QString ResourceStatusText()
{
    return QStringLiteral("System Resources %1%, User Resources %2%")
        .arg(Percent(FreeSystemResources()), Percent(FreeUserResources()));
}

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("Vizuzor For Windows"));

    auto* central = new QWidget(this);
    const TPathPanel top = MakePathPanel(central, QStringLiteral("Current Work Dir :"), "CurrentDir");
    Label1 = top.Caption;
    CurrentDir = top.Path;
    MakeMobList(central);
    QWidget* right = MakeSidePanel(central);
    QWidget* bottom = MakeStatusPanel(central);

    auto* middle = new QHBoxLayout;
    middle->addWidget(ListBox1, 1);
    middle->addWidget(right);
    auto* lay = new QVBoxLayout(central);
    // Narrow side margins: the width is held, and the list's columns need the room.
    const QMargins m = lay->contentsMargins();
    lay->setContentsMargins(4, m.top(), 4, m.bottom());
    lay->addWidget(top.Panel);
    lay->addLayout(middle, 1);
    lay->addWidget(bottom);
    setCentralWidget(central);
    BuildMenu();
    PlaceWindow();
    ConnectControls();

    FormCreate();
    // Tab follows the screen: the list, then the right-hand column top to bottom,
    // its buttons row by row.
    QWidget* chain[] = {ListBox1, DriveComboBox1, DirectoryListBox1, EditBtn, PasteBtn, HelpBtn, CancelBtn};
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    EditBtn->setFocus();
}

void TMainForm::MakeMobList(QWidget* parent)
{
    ListBox1 = MakeControl<QListWidget>(parent, "ListBox1", QStringLiteral("Double click a mob to open it"),
                                        QStringLiteral("Mobs"));
    ListBox1->setFlow(QListView::TopToBottom);
    ListBox1->setWrapping(true);
    ListBox1->setResizeMode(QListView::Adjust);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->viewport()->installEventFilter(this);
    ListBox1->installEventFilter(this);
}

// Typing on the mob list goes to the line of that number or nation name.
bool TMainForm::MobListTypeAhead(QKeyEvent* e)
{
    const QString text = e->text();
    if (text.size() != 1 || !text.front().isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        ListBox1->count() == 0)
        return false;
    if (!typeAheadClock_.isValid() || typeAheadClock_.elapsed() > QApplication::keyboardInputInterval())
        typeAhead_.clear();
    if (typeAhead_.isEmpty() && text == QStringLiteral(" "))
        return false;
    typeAheadClock_.start();
    typeAhead_ += text;
    const int n = TypeAheadMob(typeAhead_, ListBox1->currentRow());
    if (n >= 0 && n < ListBox1->count())
        ListBox1->setCurrentRow(n);
    return true;
}

// The drive box and directory tree over the four buttons.
QWidget* TMainForm::MakeSidePanel(QWidget* parent)
{
    auto* right = MakeControl<QFrame>(parent, "Panel2");
    DriveComboBox1 =
        MakeControl<QComboBox>(right, "DriveComboBox1", QStringLiteral("Use to change drive"), QStringLiteral("Drive"));
    DirectoryListBox1 = MakeControl<QTreeView>(
        right, "DirectoryListBox1", QStringLiteral("click to navigate directory tree"), QStringLiteral("Directory"));
    browser_ = new TDirBrowser(DriveComboBox1, DirectoryListBox1, this, TDirBrowser::TWatch::Later);
    CurrentDir->SetField(DirectoryListBox1);
    HelpBtn = MakeButton(right, "HelpBtn", QStringLiteral("Help"), QStringLiteral("Calls for Help"));
    PasteBtn = MakeButton(right, "PasteBtn", QStringLiteral("Paste Buffers"), QStringLiteral("Manage Paste Buffers"));
    EditBtn = MakeButton(right, "EditBtn", QStringLiteral("Edit Mob"), QStringLiteral("Edit or View the selected mob"));
    CancelBtn = MakeButton(right, "CancelBtn", QStringLiteral("Exit Vizuzor"),
                           HintWithKey(QStringLiteral("Exits Vizuzor"), QStringLiteral("Ctrl+Q")));
    auto* rightLay = new QVBoxLayout(right);
    rightLay->setContentsMargins(0, 0, 0, 0);
    rightLay->addWidget(DriveComboBox1);
    rightLay->addWidget(DirectoryListBox1, 1);
    auto* grid = new QHBoxLayout;
    grid->addWidget(EditBtn);
    grid->addWidget(PasteBtn);
    rightLay->addLayout(grid);
    auto* grid2 = new QHBoxLayout;
    grid2->addWidget(HelpBtn);
    grid2->addWidget(CancelBtn);
    rightLay->addLayout(grid2);
    // As narrow as two buttons side by side allow, so the list's columns have room
    // for the longest nation names.
    int button = 0;
    for (QPushButton* b : {HelpBtn, PasteBtn, EditBtn, CancelBtn})
        button = std::max(button, b->sizeHint().width());
    right->setFixedWidth(2 * button + grid->spacing());
    return right;
}

QWidget* TMainForm::MakeStatusPanel(QWidget* parent)
{
    auto* bottom = MakeControl<QFrame>(parent, "Panel3");
    bottom->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusLine = MakeControl<TValueLabel>(bottom, "StatusLine");
    auto* bottomLay = new QHBoxLayout(bottom);
    bottomLay->setContentsMargins(4, 2, 4, 2);
    bottomLay->addWidget(StatusLine);
    return bottom;
}

// The width is held; only the height can change. The window opens tall enough for
// the two columns to hold all 51 lines without scrolling sideways, within the screen.
void TMainForm::PlaceWindow()
{
    setMinimumWidth(WindowWidth);
    setMaximumWidth(WindowWidth);
    int height = OpeningHeight();
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect avail = s->availableGeometry();
        height = std::min(height, avail.height() - TitleBarAllowance);
        move(avail.center() - QPoint(WindowWidth / 2, height / 2 + TitleBarAllowance / 2));
    }
    resize(WindowWidth, height);
}

// The height at which the list's columns take half of the lines each: the list's
// own height as laid out at the least height, plus what it lacks.
int TMainForm::OpeningHeight()
{
    resize(WindowWidth, MinWindowHeight);
    layout()->activate();
    centralWidget()->layout()->activate();
    const int rows = (MaxMobNumber + 2) / 2;
    // Room for the sideways scroll bar as well: while the list is first laid out it
    // may show for a moment, and must not take the height the last line needs.
    const int needed =
        rows * MobRowHeight() + 2 * ListBox1->frameWidth() + ListBox1->horizontalScrollBar()->sizeHint().height() + 2;
    return MinWindowHeight + std::max(0, needed - ListBox1->height());
}

int TMainForm::MobRowHeight() const { return ListBox1->fontMetrics().height() + 2; }

void TMainForm::ConnectControls()
{
    connect(EditBtn, &QPushButton::clicked, this, [this] { SelectItem(editMode_); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SelectItem(editMode_); });
    OnReturnKey(ListBox1, [this] { SelectItem(editMode_); });
    PressButtonsOnReturn();
    AddHelpKey(this, HelpBtn);
    connect(PasteBtn, &QPushButton::clicked, this, &TMainForm::PasteBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TMainForm::HelpBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMainForm::CancelBtnClick);
    connect(browser_, &TDirBrowser::DirectoryChanged, this, &TMainForm::DirectoryListBox1Change);
    connect(&MobListNews(), &TMobListNews::MobFileWritten, this, [this] { listStale_ = true; });
    connect(browser_, &TDirBrowser::FolderChanged, this, [this](const QString& path) {
        if (TNationsDlg* nations = NationsDlgIfMade())
            nations->FolderChanged(path);
        if (QDir::cleanPath(QDir::fromNativeSeparators(workDir_)) == path)
            FollowFolder();
    });
    // The desktop session ends: dirty mobs are asked about; a Cancel keeps the session.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!manager.allowsInteraction())
            return;
        const bool ok = CloseDirtyMobWindows();
        manager.release();
        if (!ok)
            manager.cancel();
    });
}

TMainForm::~TMainForm() { DestroyMobWindows(); }

void TMainForm::BuildMenu()
{
    auto action = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    Edit1 = action(file, "Edit1", QStringLiteral("&Edit"));
    file->addSeparator()->setObjectName(QStringLiteral("sep1"));
    PasteBuffers1 = action(file, "PasteBuffers1", QStringLiteral("&Paste Buffers"));
    Nations1 = action(file, "Nations1", QStringLiteral("&Nations Side by Side"));
    Nations1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Exit1 = action(file, "Exit1", QStringLiteral("E&xit"));
    QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!quit.contains(QKeySequence(Qt::CTRL | Qt::Key_Q)))
        quit.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
    Exit1->setShortcuts(quit);
    // Ctrl+Q from any window of the program, through the same questions as Exit.
    Exit1->setShortcutContext(Qt::ApplicationShortcut);
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("Options1"));
    ReadOnly1 = action(options, "ReadOnly1", QStringLiteral("&Read Only"));
    ReadOnly1->setCheckable(true);
    Hints1 = action(options, "Hints1", QStringLiteral("Show &Hints"));
    Hints1->setCheckable(true);
    Preferences1 = action(options, "Preferences1", QStringLiteral("&Preferences"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    Contents1 = action(help, "Contents1", QStringLiteral("&Contents"));
    help->addSeparator()->setObjectName(QStringLiteral("N1"));
    AboutVizuzor1 = action(help, "AboutVizuzor1", QStringLiteral("&About Vizuzor"));
    menus_ = {file, options, help};

    connect(Edit1, &QAction::triggered, this, [this] { SelectItem(editMode_); });
    connect(PasteBuffers1, &QAction::triggered, this, &TMainForm::PasteBtnClick);
    connect(Nations1, &QAction::triggered, this, &TMainForm::Nations1Click);
    connect(Exit1, &QAction::triggered, this, &TMainForm::CancelBtnClick);
    connect(ReadOnly1, &QAction::triggered, this, &TMainForm::ReadOnly1Click);
    connect(Hints1, &QAction::triggered, this, &TMainForm::Hints1Click);
    connect(Preferences1, &QAction::triggered, this, &TMainForm::Preferences1Click);
    connect(Contents1, &QAction::triggered, this, &TMainForm::Contents1Click);
    connect(AboutVizuzor1, &QAction::triggered, this, &TMainForm::AboutVizuzor1Click);
}

void TMainForm::FormCreate()
{
    listFilled_ = false;
    // Application hint look and ProgramDir are set up by the program entry
    // (InstallHintSettings, ProgramDir()) before this window is made.
    LoadPreferences();
    mobSlots_.Reset(CurrentSettings().MaxOpen);
    workDir_ = DirectoryText(startDir_.isEmpty() ? QDir::currentPath() : startDir_);
    browser_->SetDirectory(workDir_);
    browser_->WatchFolder(workDir_);
    CurrentDir->setText(workDir_);
    FillMobList();
}

void TMainForm::SetStatus(const QString& text)
{
    status_ = text;
    StatusLine->setText(text);
    StatusLine->repaint();
}

void TMainForm::LoadPreferences()
{
    SetStatus(QStringLiteral("Reading Ini file.."));
    const TIniFile ini(IniFilePath());
    if (const TFileResult read = ini.ReadResult(); !read.Ok)
        ShowWarningBox(read.Message + QStringLiteral(" Vizuzor starts with the default settings."), this);
    TSettings s = ReadSettings(ini);
    // A relative DefaultDir is taken from the directory current at start; a folder
    // named on the command line replaces it.
    startDir_ = s.DefaultDir.isEmpty() ? QString() : QFileInfo(s.DefaultDir).absoluteFilePath();
    if (!GivenStartDir().isEmpty()) {
        startDir_ = GivenStartDir();
        s.DefaultDir.clear();
    } else if (!s.DefaultDir.isEmpty() && !QDir::setCurrent(s.DefaultDir)) {
        ShowWarningBox(QStringLiteral("Cannot find default directory directory, starting in Vizuzor .exe dir"), this);
        s.DefaultDir.clear();
        startDir_.clear();
    }
    SetCurrentSettings(s);
    SetPixDir(s.PixDir);
    hintsOn_ = s.HintsOn;
    Hints1->setChecked(hintsOn_);
    ApplyHints(hintsOn_);
    editMode_ = s.EditMode;
    ShowEditMode();
    SetStatus(QString());
}

void TMainForm::ShowEditMode()
{
    EditBtn->setText(editMode_ ? QStringLiteral("Edit Mob") : QStringLiteral("View Mob"));
    EditBtn->setAccessibleName(EditBtn->text());
    ReadOnly1->setChecked(!editMode_);
}

void TMainForm::FillMobList()
{
    listStale_ = false;
    if (listFilled_) {
        ListBox1->clear();
        listFilled_ = false;
    }
    EditBtn->setEnabled(false);
    mobExists_ = ScanMobDirectory(workDir_);
    const QStringList lines = MobListLines(mobExists_);
    if (lines.isEmpty())
        return;
    EditBtn->setEnabled(true);
    ListBox1->addItems(lines);
    ListBox1->setCurrentRow(FirstFoundMob(mobExists_));
    listFilled_ = true;
}

void TMainForm::SelectItem(bool editMode)
{
    const int n = ListBox1->currentRow();
    if (!listFilled_ || n < 0 || n > MaxMobNumber)
        return;
    const QString title = ListBox1->item(n)->text();
    const QString dir = workDir_;
    if (!MobFileExists(dir, n)) {
        ShowMessageBox(QStringLiteral("Try changing your current directory !"), QStringLiteral("File Not Found"), this);
        return;
    }
    if (const int s = mobSlots_.FirstFree(); s > 0) {
        TOpening opening = TOpening::Failed;
        RunGuarded([&] { opening = OpenMobWindow(n, dir, title, s, editMode); }, this);
        if (opening != TOpening::Opened)
            SetStatus(QString());
        if (opening != TOpening::Failed)
            return;
    }
    ShowMessageBox(QStringLiteral("Maximum Files Open"), QStringLiteral("Limit Exceeded"), this);
}

TMainForm::TOpening TMainForm::OpenMobWindow(int n, const QString& dir, QString title, int slot, bool editMode)
{
    SetStatus(QStringLiteral("Loading.."));
    CheckResources();
    auto w = std::make_unique<TMultPageDlg>(this);
    if (!w->FormCreate())
        return TOpening::Ended;
    mobSlots_.Take(slot, w.get());
    // Until the window is shown, any way out gives the slot back; the window goes with w.
    auto giveBack = qScopeGuard([&] {
        if (w)
            mobSlots_.Release(slot);
    });
    connect(w.get(), &TMultPageDlg::SlotFreed, this, [this](int s) { mobSlots_.Release(s); });
    if (!editMode)
        title += QStringLiteral(" (Read Only)");
    // A file that could not be read opens no window: an empty document must not be
    // offered for saving over the file.
    auto doc = std::make_unique<TMobDocument>(n, dir);
    const TFileResult loaded = doc->Load(false, FileProgress());
    ShowFileResult(loaded);
    if (!loaded.Ok)
        return TOpening::Ended;
    w->InitMob(std::move(doc), title, slot, this, editMode, hintsOn_);
    NationsIndex().AddDocument(&w->Document());
    connect(w.get(), &TMultPageDlg::Activated, this, [](TMobDocument* d) {
        if (d)
            NationsIndex().DocumentActivated(d);
    });
    SetStatus(QString());
    CheckResources();
    w->show();
    BringToTop(w.get());
    // A file of the wrong size opened as the codec reads it; told once, over its window.
    if (!loaded.Warning.isEmpty())
        ShowWarningBox(loaded.Warning, w.get());
    w.release(); // owned by this window from now on, as its child
    return TOpening::Opened;
}

void TMainForm::OpenGiven(const QStringList& paths)
{
    const TGivenPaths given = SortGivenPaths(paths);
    auto enter = [this](const QString& dir) {
        if (DirectoryText(dir) == workDir_)
            return;
        browser_->SetDirectory(dir);
        DirectoryListBox1Change(dir);
    };
    if (!given.WorkDir.isEmpty())
        enter(given.WorkDir);
    bool full = false;
    for (const TGivenItem& item : given.Items) {
        if (item.Number < 0)
            continue; // told together below
        if (!full && mobSlots_.FirstFree() == 0) {
            ShowMessageBox(QStringLiteral("Maximum Files Open"), QStringLiteral("Limit Exceeded"), this);
            full = true;
        } else if (!full) {
            enter(item.Dir);
            // A folder that could not be entered has had its message; the list
            // still shows another folder.
            if (listFilled_ && DirectoryText(item.Dir) == workDir_) {
                ListBox1->setCurrentRow(item.Number);
                SelectItem(editMode_);
            }
        }
    }
    if (!given.WorkDir.isEmpty())
        enter(given.WorkDir);
    // Every path that cannot be opened in one box, however many were given at once.
    if (const QString bad = GivenMessagesText(given); !bad.isEmpty())
        ShowMessageBox(bad, QStringLiteral("Vizuzor"), this);
}

void TMainForm::ApplyHints(bool on)
{
    // The controls' hints follow the switch as well as the menu's: "Show Hints"
    // turned off must silence the buttons too, as it does in the mob windows.
    SetWindowHints(this, on);
    static const TMenuHint hints[] = {
        {&TMainForm::Edit1, "Opens the selected mob"},
        {&TMainForm::PasteBuffers1, "Manage Paste Buffers"},
        {&TMainForm::Nations1, "Every record of every mob side by side"},
        {&TMainForm::Exit1, "Exit Vizuzor"},
        {&TMainForm::ReadOnly1, "Sets REad Only Mode"},
        {&TMainForm::Hints1, "Sets hints on or off"},
        {&TMainForm::Preferences1, "Sets startup preferences"},
        {&TMainForm::Contents1, "Calls for Help"},
        {&TMainForm::AboutVizuzor1, "Opens About Dialogue"},
    };
    for (const TMenuHint& h : hints) {
        QAction* a = this->*h.Action;
        const QString text = on ? QString::fromLatin1(h.Text) : QString();
        a->setToolTip(text);
        a->setStatusTip(text);
    }
    for (QMenu* m : menus_)
        m->setToolTipsVisible(on);
}

void TMainForm::FormActivate()
{
    SetStatus(ResourceStatusText());
    if (listStale_)
        FillMobList();
}

void TMainForm::DirectoryListBox1Change(const QString& dir)
{
    if (!CanEnterOrReport(dir))
        return; // the list stays as it was
    workDir_ = DirectoryText(dir);
    browser_->WatchFolder(workDir_);
    CurrentDir->setText(workDir_);
    if (TNationsDlg* nations = NationsDlgIfMade())
        nations->SetFolder(workDir_);
    FillMobList();
}

void TMainForm::FollowFolder()
{
    const TMobPresence now = ScanMobDirectory(workDir_);
    if (!listFilled_) {
        // A list that was empty is filled as at a new directory.
        if (FirstFoundMob(now) >= 0)
            FillMobList();
        return;
    }
    // Only the marks of mobs that came or went change; the selection stays.
    for (int n = 0; n <= MaxMobNumber; ++n)
        if (now[size_t(n)] != mobExists_[size_t(n)])
            ListBox1->item(n)->setText(MobListLine(n, now[size_t(n)]));
    mobExists_ = now;
}

void TMainForm::ReadOnly1Click()
{
    editMode_ = !editMode_;
    ShowEditMode();
}

void TMainForm::Hints1Click()
{
    hintsOn_ = !hintsOn_;
    Hints1->setChecked(hintsOn_);
    ApplyHints(hintsOn_);
}

void TMainForm::Preferences1Click()
{
    SetStatus(QStringLiteral("Reading Ini file.."));
    RunGuarded(
        [] {
            CheckResources();
            TOptionsDlg& dlg = OptionsDlg();
            dlg.LoadFromIni(IniFilePath());
            dlg.exec();
        },
        this);
    SetStatus(QString());
}

void TMainForm::PasteBtnClick()
{
    RunGuarded(
        [] {
            CheckResources();
            PasteBufferShowDlg().exec();
        },
        this);
}

void TMainForm::Nations1Click()
{
    RunGuarded(
        [this] {
            CheckResources();
            TNationsDlg& dlg = NationsDlg();
            dlg.SetOpener([this](const QString& dir, int mob, TRecordKind kind, int record) {
                ShowMobRecord(dir, mob, int(kind), record);
            });
            dlg.SetFolder(workDir_);
            SetWindowHints(&dlg, hintsOn_);
            dlg.show();
            BringToTop(&dlg);
        },
        this);
}

void TMainForm::ShowMobRecord(const QString& dir, int n, int page, int record)
{
    const auto sameDir = [&dir](const QString& other) {
        return QDir::cleanPath(QDir::fromNativeSeparators(other)) == QDir::cleanPath(QDir::fromNativeSeparators(dir));
    };
    auto openWindow = [&]() -> TMultPageDlg* {
        if (const TMobDocument* doc = NationsIndex().DocumentOf(n); doc && sameDir(doc->Directory()))
            if (auto* w = qobject_cast<TMultPageDlg*>(doc->parent()))
                return w;
        for (int s = 1; s <= TMobSlots::Count; ++s)
            if (auto* w = qobject_cast<TMultPageDlg*>(mobSlots_[s].Window.data());
                w && mobSlots_[s].Used && w->MobNumber() == n && sameDir(w->Directory()))
                return w;
        return nullptr;
    };
    TMultPageDlg* w = openWindow();
    if (!w) {
        if (!listFilled_ || n < 0 || n > MaxMobNumber || !sameDir(workDir_))
            return;
        ListBox1->setCurrentRow(n);
        SelectItem(editMode_);
        w = openWindow();
    }
    if (w) {
        w->show();
        BringToTop(w);
        w->ShowRecordOf(page, record);
    }
}

void TMainForm::HelpBtnClick() { ShowHelpTopic(1000, this); }

void TMainForm::Contents1Click() { ShowHelpTopic(1, this); }

void TMainForm::AboutVizuzor1Click()
{
    RunGuarded(
        [] {
            CheckResources();
            AboutBox().exec();
        },
        this);
}

void TMainForm::DestroyMobWindows()
{
    for (int s = 1; s <= TMobSlots::Count; ++s) {
        if (QObject* w = mobSlots_[s].Window.data())
            delete w;
        mobSlots_[s].Used = false;
    }
}

QList<TMultPageDlg*> TMainForm::DirtyMobWindows() const
{
    QList<TMultPageDlg*> dirty;
    for (int s = 1; s <= TMobSlots::Count; ++s)
        if (auto* w = qobject_cast<TMultPageDlg*>(mobSlots_[s].Window.data()); w && mobSlots_[s].Used && w->Dirty())
            dirty << w;
    return dirty;
}

bool TMainForm::CloseDirtyMobWindows()
{
    // Each window asks its save question as it closes; a Cancel, or a Save that
    // fails, keeps it open and stops here.
    for (const QPointer<TMultPageDlg>& w : DirtyMobWindows())
        if (w && w->Dirty() && !w->close())
            return false;
    return true;
}

void TMainForm::CancelBtnClick()
{
    if (DirtyMobWindows().isEmpty()) {
        if (mobSlots_.AnyOpen() && !AskWarningYesNo(QStringLiteral("Mob(s) still open. Exit now?"), this))
            return;
    } else if (!CloseDirtyMobWindows()) {
        return;
    }
    close();
}

bool TMainForm::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate: FormActivate(); break;
    case QEvent::Paint:
        // The tree watches for folder changes from the turn after the first paint.
        if (!watchQueued_) {
            watchQueued_ = true;
            QTimer::singleShot(0, browser_, &TDirBrowser::StartWatching);
        }
        break;
    case QEvent::StatusTip: {
        // Menu hints show on the status line; the line's own text returns after.
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        StatusLine->setText(tip.isEmpty() ? status_ : tip);
        return true;
    }
    default: break;
    }
    return QMainWindow::event(e);
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    if (!CloseDirtyMobWindows()) {
        e->ignore();
        return;
    }
    DestroyMobWindows();
    e->accept();
    emit Closed();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ListBox1 && e->type() == QEvent::KeyPress && MobListTypeAhead(static_cast<QKeyEvent*>(e)))
        return true;
    // Two columns: the grid is half the list's width, recomputed on resize.
    if (watched == ListBox1->viewport() && e->type() == QEvent::Resize) {
        ListBox1->setGridSize(QSize(std::max(40, ListBox1->viewport()->width() / 2), MobRowHeight()));
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace vz
