#include "Mover.h"

#include "Dirtree.h"
#include "Errorbox.h"
#include "Filekind.h"
#include "Helpwin.h"
#include "Listlines.h"
#include "Longlived.h"
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Msgbox.h"
#include "Savewarn.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <stdexcept>

namespace vz {

namespace {
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}
} // namespace

TMoveDlg::TMoveDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TMoveDlg"));
    setWindowTitle(QStringLiteral("Saving Mobxx to:"));

    auto* top = new QFrame(this);
    top->setObjectName(QStringLiteral("Panel1"));
    top->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Label1 = new QLabel(QStringLiteral("Save Dir:"), top);
    Label1->setObjectName(QStringLiteral("Label1"));
    WorkLabel = new QLabel(top);
    WorkLabel->setObjectName(QStringLiteral("WorkLabel"));
    WorkLabel->setAccessibleName(QStringLiteral("Save Dir:"));
    WorkLabel->setTextFormat(Qt::PlainText);
    auto* topLay = new QHBoxLayout(top);
    topLay->addWidget(Label1);
    topLay->addWidget(WorkLabel, 1);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Target mobs"));
    ListBox1->setUniformItemSizes(true);
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    DriveComboBox1->setAccessibleName(QStringLiteral("Drive"));
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setAccessibleName(QStringLiteral("Directory"));
    Browser = new TDirBrowser(DriveComboBox1, DirectoryListBox1, this);

    SaveBtn = MakeButton(this, "SaveBtn", QStringLiteral("Save As"));
    SaveBtn->setDefault(true);
    Cancelbtn = MakeButton(this, "Cancelbtn", QStringLiteral("Exit"));
    Helpbtn = MakeButton(this, "Helpbtn", QStringLiteral("Help"));

    auto* right = new QVBoxLayout;
    right->addWidget(DriveComboBox1);
    right->addWidget(DirectoryListBox1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveBtn);
    buttons->addWidget(Cancelbtn);
    buttons->addWidget(Helpbtn);
    right->addLayout(buttons);
    auto* middle = new QHBoxLayout;
    middle->addWidget(ListBox1, 1);
    middle->addLayout(right, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(top);
    lay->addLayout(middle, 1);
    setFixedSize(560, 380);

    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(true); });
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Helpbtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(26, this); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SaveBtnClick(false); });
    connect(Browser, &TDirBrowser::DirectoryChanged, this, &TMoveDlg::DirectoryListBox1Change);
}

QString TMoveDlg::TargetDir() const { return WorkLabel->text(); }

void TMoveDlg::PrepareFor(const TMobData& doc, int number, bool /*hintsOn*/, const QString& dir,
                          const QString& shortName, bool* saveWarned)
{
    Source_ = &doc;
    saveWarned_ = saveWarned;
    SourceNumber_ = number;
    setWindowTitle(QStringLiteral("Copy ") + JoinPath(dir, shortName) + QStringLiteral(" to :"));
    WorkLabel->setText(dir);
    Browser->SetDirectory(dir);
    Target_ = 0;
    FillTargetList();
}

void TMoveDlg::FillTargetList()
{
    ListBox1->clear();
    // One listing of the directory for all 51 numbers (any letter case).
    TargetExists_ = ScanMobFiles(TargetDir());
    QStringList lines;
    for (int n = 0; n <= MaxMobNumber; ++n)
        lines << TargetLine(n, TargetExists_[n]);
    ListBox1->addItems(lines);
    ListBox1->setCurrentRow(Target_);
}

void TMoveDlg::DirectoryListBox1Change(const QString& dir)
{
    const QFileInfo info(dir);
    if (!info.isDir() || !info.isExecutable() || !info.isReadable()) {
        ReportUncaught(std::make_exception_ptr(std::runtime_error(
            QStringLiteral("I/O error: cannot enter %1%2").arg(dir, NotUtf8Note(dir)).toStdString())));
        return;
    }
    WorkLabel->setText(DirectoryText(dir));
    FillTargetList();
}

bool TMoveDlg::SaveBtnClick(bool closeAfter)
{
    const int row = ListBox1->currentRow();
    if (row < 0 || !Source_)
        return false;
    Target_ = row;
    const TFileResult r = WriteMobFile(*Source_, Target_, TargetDir());
    if (!r.Ok) {
        ShowMessageBox(QStringLiteral("Unable to save %1\n%2").arg(r.Path, r.Error), QStringLiteral("File Save Error"),
                       this);
        return false;
    }
    bool warnedHere = false;
    ShowSaveWarning(r, saveWarned_ ? *saveWarned_ : warnedHere, this);
    FillTargetList();
    SetMobListStale(true);
    if (closeAfter)
        accept();
    return true;
}

void TMoveDlg::done(int r)
{
    Source_ = nullptr;
    saveWarned_ = nullptr;
    QDialog::done(r);
}

TMoveDlg& MoveDlg() { return LongLived<TMoveDlg>(); }

} // namespace vz
