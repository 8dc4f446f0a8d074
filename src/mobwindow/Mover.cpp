/*
 * Writes the document of an open mob to a chosen number and directory. PrepareFor has to run
 * before each showing, because it lends the dialog the document and done lets go of it again.
 * WorkLabel's text is the one record of the target directory: browsing sets it, and the scans, the
 * replace question and the write read it back through TargetDir. targetExists_ holds the scan the
 * list lines were last made from, so a change in the folder rewrites only the lines that differ.
 */
#include "Mover.h"

#include "Dirtree.h"
#include "Diskask.h"
#include "Helpwin.h"
#include "Keys.h"
#include "Listlines.h"
#include "Longlived.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Msgbox.h"
#include "Namedctl.h"
#include "Pathpanel.h"
#include "Progres.h"
#include "Savewarn.h"
#include "Valuelabel.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vz {

TMoveDlg::TMoveDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TMoveDlg"));
    setWindowTitle(QStringLiteral("Saving Mobxx to:"));

    const TPathPanel top = MakePathPanel(this, QStringLiteral("Save Dir:"), "WorkLabel");
    Label1 = top.Caption;
    WorkLabel = top.Path;
    ListBox1 = MakeControl<QListWidget>(this, "ListBox1", QString(), QStringLiteral("Target mobs"));
    ListBox1->setUniformItemSizes(true);

    auto* middle = new QHBoxLayout;
    middle->addWidget(ListBox1, 1);
    middle->addLayout(MakeBrowserAndButtons(), 1);
    // The tree exists only once MakeBrowserAndButtons has run, so this line has to stay below that
    // call.
    top.Path->SetField(DirectoryListBox1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(top.Panel);
    lay->addLayout(middle, 1);
    setFixedSize(560, 380);
    ConnectControls();
}

// The drive box and directory tree of the target, over the three buttons.
QLayout* TMoveDlg::MakeBrowserAndButtons()
{
    DriveComboBox1 = MakeControl<QComboBox>(this, "DriveComboBox1", QString(), QStringLiteral("Drive"));
    DirectoryListBox1 = MakeControl<QTreeView>(this, "DirectoryListBox1", QString(), QStringLiteral("Directory"));
    browser_ = new TDirBrowser(DriveComboBox1, DirectoryListBox1, this);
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
    return right;
}

void TMoveDlg::ConnectControls()
{
    // The lambda swallows the bool that clicked carries. Connected directly, its false for a plain
    // button would arrive as closeAfter and leave the dialog open.
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(true); });
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Helpbtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(26, this); });
    AddHelpKey(this, Helpbtn);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SaveBtnClick(false); });
    connect(browser_, &TDirBrowser::DirectoryChanged, this, &TMoveDlg::DirectoryListBox1Change);
    connect(browser_, &TDirBrowser::FolderChanged, this, [this](const QString& path) {
        // The label may hold native separators or a trailing slash, so it is brought to a clean
        // form before the comparison. A hidden dialog needs no refresh, as PrepareFor scans again.
        if (isVisible() && QDir::cleanPath(QDir::fromNativeSeparators(TargetDir())) == path)
            FollowTargets();
    });
}

QString TMoveDlg::TargetDir() const { return WorkLabel->text(); }

void TMoveDlg::PrepareFor(TMobDocument& doc, bool /*hintsOn*/, const QString& shortName)
{
    // Borrowed, not owned: the document has to live until done clears this pointer.
    source_ = &doc;
    const QString dir = doc.Directory();
    setWindowTitle(QStringLiteral("Copy ") + JoinPath(dir, shortName) + QStringLiteral(" to :"));
    WorkLabel->setText(dir);
    browser_->SetDirectory(dir);
    browser_->WatchFolder(dir);
    // Reset before the fill, which selects row target_.
    target_ = 0;
    FillTargetList();
}

// Changes the texts in place, so the selection and scroll position stay, which the clear in
// FillTargetList would lose. Row n is mob number n; if the file of mob 7 vanishes, only row 7 gets
// its angle brackets. The list must have been filled before, or item(n) is null.
void TMoveDlg::FollowTargets()
{
    const std::array<bool, 51> now = ScanMobFiles(TargetDir());
    for (int n = 0; n <= MaxMobNumber; ++n)
        if (now[size_t(n)] != targetExists_[size_t(n)])
            ListBox1->item(n)->setText(TargetLine(n, now[size_t(n)]));
    targetExists_ = now;
}

// Clearing the list drops its current row, so target_ is what brings the choice back.
void TMoveDlg::FillTargetList()
{
    ListBox1->clear();
    // One listing of the directory for all 51 numbers (any letter case).
    targetExists_ = ScanMobFiles(TargetDir());
    QStringList lines;
    for (int n = 0; n <= MaxMobNumber; ++n)
        lines << TargetLine(n, targetExists_[n]);
    ListBox1->addItems(lines);
    ListBox1->setCurrentRow(target_);
}

// The check comes before anything is changed, so after a refusal the label, the watched folder and
// the list still agree on the old directory.
void TMoveDlg::DirectoryListBox1Change(const QString& dir)
{
    if (!CanEnterOrReport(dir))
        return; // the list stays as it was
    WorkLabel->setText(DirectoryText(dir));
    browser_->WatchFolder(dir);
    FillTargetList();
}

// Each way to false leaves the dialog open for another try: no row or document, a question
// answered with no, or a failed write.
bool TMoveDlg::SaveBtnClick(bool closeAfter)
{
    const int row = ListBox1->currentRow();
    if (row < 0 || !source_)
        return false;
    target_ = row;
    const QString dir = TargetDir();
    // Onto the document's own file this is a write of the document: asked about
    // first when the file changed on disk since, and recorded as its own.
    const bool ownFile = source_->IsOwnFile(target_, dir);
    // Another mob's file is another nation's work: replaced only when the user says so.
    if (!ownFile && MobFileExists(dir, target_) &&
        !AskWarningYesNo(QStringLiteral("%1 exists in %2. Replace it with %3?")
                             .arg(TargetLine(target_, true), dir, DocumentName(*source_)),
                         this, true))
        return false;
    TFileResult r;
    if (ownFile) {
        // An empty optional ends the save without a result box; a result, good or bad, goes on to
        // ShowFileResult.
        const std::optional<TFileResult> written =
            WriteOwnFile(*source_, this, [this, &dir](const TFileIdentity& expected) {
                return source_->WriteCopy(target_, dir, FileProgress(), &expected);
            });
        if (!written)
            return false;
        r = *written;
    } else {
        r = source_->WriteCopy(target_, dir, FileProgress());
    }
    // Comes before the test of Ok, so a failure is reported too.
    ShowFileResult(r, this);
    if (!r.Ok)
        return false;
    ShowSaveWarning(r, *source_, this);
    // Scans again, so a number that had no file until now loses its angle brackets.
    FillTargetList();
    emit MobListNews().MobFileWritten(dir, target_);
    // accept ends in done, which clears source_; nothing below may use the document.
    if (closeAfter)
        accept();
    return true;
}

// Save As, Exit, Escape and the title bar's close button all end here. The dialog outlives the mob
// window, so a pointer kept past this could dangle.
void TMoveDlg::done(int r)
{
    source_ = nullptr;
    QDialog::done(r);
}

TMoveDlg& MoveDlg() { return LongLived<TMoveDlg>(); }

} // namespace vz
