#include "Maindlg.h"

#include "About.h"
#include "Bringtop.h"
#include "Dirtree.h"
#include "Errorbox.h"
#include "Filekind.h"
#include "Helpwin.h"
#include "Hints.h"
#include "Inifile.h"
#include "Itemsel.h"
#include "Listlines.h"
#include "Mobcodec.h"
#include "Msgbox.h"
#include "Options.h"
#include "Resguard.h"
#include "Settings.h"
#include "Sysres.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <stdexcept>

#include "Editorsettings.h"
#include "Paster.h"

namespace vz {

namespace {
constexpr int WindowWidth = 620;

struct TMenuHint {
    QAction* TMainForm::*Action;
    const char* Text;
};

QString Percent(const std::optional<int>& v) { return v ? QString::number(*v) : QStringLiteral("?"); }

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    b->setToolTip(hint);
    return b;
}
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
    auto* top = new QFrame(central);
    top->setObjectName(QStringLiteral("Panel1"));
    top->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1 = new QLabel(QStringLiteral("Current Work Dir :"), top);
    Label1->setObjectName(QStringLiteral("Label1"));
    CurrentDir = new QLabel(top);
    CurrentDir->setObjectName(QStringLiteral("CurrentDir"));
    CurrentDir->setAccessibleName(QStringLiteral("Current Work Dir :"));
    CurrentDir->setTextFormat(Qt::PlainText);
    auto* topLay = new QHBoxLayout(top);
    topLay->addWidget(Label1);
    topLay->addWidget(CurrentDir, 1);

    ListBox1 = new QListWidget(central);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Mobs"));
    ListBox1->setToolTip(QStringLiteral("Double click a mob to open it"));
    ListBox1->setFlow(QListView::TopToBottom);
    ListBox1->setWrapping(true);
    ListBox1->setResizeMode(QListView::Adjust);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->viewport()->installEventFilter(this);

    auto* right = new QFrame(central);
    right->setObjectName(QStringLiteral("Panel2"));
    DriveComboBox1 = new QComboBox(right);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setAccessibleName(QStringLiteral("Drive"));
    DriveComboBox1->setToolTip(QStringLiteral("Use to change drive"));
    DirectoryListBox1 = new QTreeView(right);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setAccessibleName(QStringLiteral("Directory"));
    DirectoryListBox1->setToolTip(QStringLiteral("click to navigate directory tree"));
    Browser = new TDirBrowser(DriveComboBox1, DirectoryListBox1, this, TDirBrowser::TWatch::Later);
    HelpBtn = MakeButton(right, "HelpBtn", QStringLiteral("Help"), QStringLiteral("Calls for Help"));
    PasteBtn = MakeButton(right, "PasteBtn", QStringLiteral("Paste Buffers"), QStringLiteral("Manage Paste Buffers"));
    EditBtn = MakeButton(right, "EditBtn", QStringLiteral("Edit Mob"), QStringLiteral("Edit or View the selected mob"));
    CancelBtn = MakeButton(right, "CancelBtn", QStringLiteral("Exit Vizuzor"), QStringLiteral("Exits Vizuzor"));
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
    right->setFixedWidth(230);

    auto* bottom = new QFrame(central);
    bottom->setObjectName(QStringLiteral("Panel3"));
    bottom->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusLine = new QLabel(bottom);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    StatusLine->setAccessibleName(QStringLiteral("Status"));
    StatusLine->setTextFormat(Qt::PlainText);
    auto* bottomLay = new QHBoxLayout(bottom);
    bottomLay->setContentsMargins(4, 2, 4, 2);
    bottomLay->addWidget(StatusLine);

    auto* middle = new QHBoxLayout;
    middle->addWidget(ListBox1, 1);
    middle->addWidget(right);
    auto* lay = new QVBoxLayout(central);
    lay->addWidget(top);
    lay->addLayout(middle, 1);
    lay->addWidget(bottom);
    setCentralWidget(central);
    BuildMenu();

    // The width is held; only the height can change.
    setMinimumWidth(WindowWidth);
    setMaximumWidth(WindowWidth);
    resize(WindowWidth, 400);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(WindowWidth / 2, 200));

    connect(EditBtn, &QPushButton::clicked, this, [this] { SelectItem(EditMode_); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SelectItem(EditMode_); });
    connect(PasteBtn, &QPushButton::clicked, this, &TMainForm::PasteBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TMainForm::HelpBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMainForm::CancelBtnClick);
    connect(Browser, &TDirBrowser::DirectoryChanged, this, &TMainForm::DirectoryListBox1Change);

    FormCreate();
    EditBtn->setFocus();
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
    Exit1 = action(file, "Exit1", QStringLiteral("E&xit"));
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

    connect(Edit1, &QAction::triggered, this, [this] { SelectItem(EditMode_); });
    connect(PasteBuffers1, &QAction::triggered, this, &TMainForm::PasteBtnClick);
    connect(Exit1, &QAction::triggered, this, &TMainForm::CancelBtnClick);
    connect(ReadOnly1, &QAction::triggered, this, &TMainForm::ReadOnly1Click);
    connect(Hints1, &QAction::triggered, this, &TMainForm::Hints1Click);
    connect(Preferences1, &QAction::triggered, this, &TMainForm::Preferences1Click);
    connect(Contents1, &QAction::triggered, this, &TMainForm::Contents1Click);
    connect(AboutVizuzor1, &QAction::triggered, this, &TMainForm::AboutVizuzor1Click);
}

void TMainForm::FormCreate()
{
    ListFilled_ = false;
    // Application hint look and ProgramDir are set up by the program entry
    // (InstallHintSettings, ProgramDir()) before this window is made.
    LoadPreferences();
    MobSlots_.Reset(CurrentSettings().MaxOpen);
    WorkDir_ = DirectoryText(startDir_.isEmpty() ? QDir::currentPath() : startDir_);
    Browser->SetDirectory(WorkDir_);
    CurrentDir->setText(WorkDir_);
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
    TSettings s = ReadSettings(TIniFile(IniFilePath()));
    // A relative DefaultDir is taken from the directory current at start.
    startDir_ = s.DefaultDir.isEmpty() ? QString() : QFileInfo(s.DefaultDir).absoluteFilePath();
    if (!s.DefaultDir.isEmpty() && !QDir::setCurrent(s.DefaultDir)) {
        ShowWarningBox(QStringLiteral("Cannot find default directory directory, starting in Vizuzor .exe dir"), this);
        s.DefaultDir.clear();
        startDir_.clear();
    }
    SetCurrentSettings(s);
    SetPixDir(s.PixDir);
    HintsOn_ = s.HintsOn;
    Hints1->setChecked(HintsOn_);
    ApplyHints(HintsOn_);
    EditMode_ = s.EditMode;
    ShowEditMode();
    SetStatus(QString());
}

void TMainForm::ShowEditMode()
{
    EditBtn->setText(EditMode_ ? QStringLiteral("Edit Mob") : QStringLiteral("View Mob"));
    EditBtn->setAccessibleName(EditBtn->text());
    ReadOnly1->setChecked(!EditMode_);
}

void TMainForm::FillMobList()
{
    SetMobListStale(false);
    if (ListFilled_) {
        ListBox1->clear();
        ListFilled_ = false;
    }
    EditBtn->setEnabled(false);
    MobExists_ = ScanMobDirectory(WorkDir_);
    const QStringList lines = MobListLines(MobExists_);
    if (lines.isEmpty())
        return;
    EditBtn->setEnabled(true);
    ListBox1->addItems(lines);
    ListBox1->setCurrentRow(FirstFoundMob(MobExists_));
    ListFilled_ = true;
}

void TMainForm::SelectItem(bool editMode)
{
    const int n = ListBox1->currentRow();
    if (!ListFilled_ || n < 0 || n > MaxMobNumber)
        return;
    QString title = ListBox1->item(n)->text();
    const QString dir = WorkDir_;
    if (!MobFileExists(dir, n)) {
        ShowMessageBox(QStringLiteral("Try changing your current directory !"), QStringLiteral("File Not Found"), this);
        return;
    }
    bool opened = false;
    bool ended = false; // the opening ended with its own message
    if (const int s = MobSlots_.FirstFree(); s > 0) {
        TMultPageDlg* w = nullptr;
        const bool ok = RunGuarded(
            [&] {
                SetStatus(QStringLiteral("Loading.."));
                CheckResources();
                w = new TMultPageDlg(this);
                if (!w->FormCreate()) {
                    delete w;
                    w = nullptr;
                    ended = true;
                    return;
                }
                MobSlots_.Take(s, w);
                connect(w, &TMultPageDlg::SlotFreed, this, [this](int slot) { MobSlots_.Release(slot); });
                if (!editMode)
                    title += QStringLiteral(" (Read Only)");
                // A file that could not be read opens no window: an empty document
                // must not be offered for saving over the file.
                if (ReadMobFile(w->Mob(), n, dir) != 0) {
                    ended = true;
                    return;
                }
                w->InitMob(title, dir, n, s, this, editMode, HintsOn_);
                SetStatus(QString());
                CheckResources();
                w->show();
                BringToTop(w);
                opened = true;
            },
            this);
        if (!opened && w) {
            // Give back a slot taken before a failure.
            MobSlots_.Release(s);
            MobSlots_[s].Window = nullptr;
            delete w;
        }
        if (!opened)
            SetStatus(QString());
        if (ok && ended)
            return;
    }
    if (!opened)
        ShowMessageBox(QStringLiteral("Maximum Files Open"), QStringLiteral("Limit Exceeded"), this);
}

void TMainForm::ApplyHints(bool on)
{
    // The controls' hints follow the switch as well as the menu's: "Show Hints"
    // turned off must silence the buttons too, as it does in the mob windows.
    SetWindowHints(this, on);
    static const TMenuHint hints[] = {
        {&TMainForm::Edit1, "Opens the selected mob"}, {&TMainForm::PasteBuffers1, "Manage Paste Buffers"},
        {&TMainForm::Exit1, "Exit Vizuzor"},           {&TMainForm::ReadOnly1, "Sets REad Only Mode"},
        {&TMainForm::Hints1, "Sets hints on or off"},  {&TMainForm::Preferences1, "Sets startup preferences"},
        {&TMainForm::Contents1, "Calls for Help"},     {&TMainForm::AboutVizuzor1, "Opens About Dialogue"},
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
    if (MobListStale())
        FillMobList();
}

void TMainForm::DirectoryListBox1Change(const QString& dir)
{
    const QFileInfo info(dir);
    if (!info.isDir() || !info.isExecutable() || !info.isReadable()) {
        // Reported like any input/output error; the list stays as it was.
        ReportUncaught(std::make_exception_ptr(std::runtime_error(
            QStringLiteral("I/O error: cannot enter %1%2").arg(dir, NotUtf8Note(dir)).toStdString())));
        return;
    }
    WorkDir_ = DirectoryText(dir);
    CurrentDir->setText(WorkDir_);
    FillMobList();
}

void TMainForm::ReadOnly1Click()
{
    EditMode_ = !EditMode_;
    ShowEditMode();
}

void TMainForm::Hints1Click()
{
    HintsOn_ = !HintsOn_;
    Hints1->setChecked(HintsOn_);
    ApplyHints(HintsOn_);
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
        if (QObject* w = MobSlots_[s].Window.data())
            delete w;
        MobSlots_[s].Used = false;
    }
}

void TMainForm::CancelBtnClick()
{
    if (MobSlots_.AnyOpen() && !AskWarningYesNo(QStringLiteral("Mob(s) still open. Exit now?"), this))
        return;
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
            QTimer::singleShot(0, Browser, &TDirBrowser::StartWatching);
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
    DestroyMobWindows();
    e->accept();
    emit Closed();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e)
{
    // Two columns: the grid is half the list's width, recomputed on resize.
    if (watched == ListBox1->viewport() && e->type() == QEvent::Resize) {
        const int rowHeight = ListBox1->fontMetrics().height() + 2;
        ListBox1->setGridSize(QSize(std::max(40, ListBox1->viewport()->width() / 2), rowHeight));
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace vz
