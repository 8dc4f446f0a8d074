// What the windows say about a save that succeeded without keeping everything: one
// information box per open mob, after its first such save, whether by Save or by Move
// To; CSV exports say nothing. And a folder picked in a tree whose name is not UTF-8
// gets the general error box with that reason.
#include "Faultfix.h"
#include "Itemsel.h"
#include "Maindlg.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Modalanswer.h"
#include "Mover.h"
#include "Msgbox.h"
#include "Safesaveseam.h"
#include "Testdir.h"

#include <QFile>
#include <QListWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using vztest::Mob;
using vztest::OpenRow;
using vztest::TestDir;
using vztest::TWindowsFixture;

// Every folder sync fails, so every save succeeds with a warning.
struct TFailingFolderSync {
    TFailingFolderSync()
    {
        vz::saveseam::SetSyncCall([](int fd) {
            struct stat st {};
            ::fstat(fd, &st);
            if (S_ISDIR(st.st_mode)) {
                errno = EIO;
                return -1;
            }
            return ::fsync(fd);
        });
    }
    ~TFailingFolderSync() { vz::saveseam::SetSyncCall({}); }
};

QString SyncWarning(const QString& path)
{
    return path +
        " was saved, but its folder could not be synced (Input/output error): the save may not survive a "
        "power loss. | File Saved";
}

// Runs the mob window's Move To and saves as target there.
void MoveTo(vz::TMultPageDlg* w, int target)
{
    auto answer = vztest::AnswerNextModal([target](QWidget* modal) {
        auto* dlg = qobject_cast<vz::TMoveDlg*>(modal);
        ASSERT_NE(dlg, nullptr);
        dlg->findChild<QListWidget*>("ListBox1")->setCurrentRow(target);
        dlg->SaveBtnClick(true);
    });
    w->MoveBtnClick();
    EXPECT_TRUE(answer->Seen);
}

TEST(SaveWarnings, OneInformationBoxPerOpenMobForSaveAndMoveTo)
{
    TestDir mobs;
    mobs.Write("mob04", vz::EncodeMob(Mob("Four")));
    mobs.Write("mob06", vz::EncodeMob(Mob("Six")));
    TWindowsFixture fx(mobs.Path());
    TFailingFolderSync sync;
    vz::TMainForm f;
    vz::TMultPageDlg* four = OpenRow(f, 4);
    vz::TMultPageDlg* six = OpenRow(f, 6);
    ASSERT_TRUE(four && six);

    four->Document().MarkChanged();
    EXPECT_TRUE(four->SaveMob());
    EXPECT_EQ(fx.Recorder.Lines(), QStringList {SyncWarning(mobs.File("mob04"))});
    EXPECT_EQ(fx.Recorder.Count(vz::TBoxRecord::Information), 1);
    EXPECT_FALSE(four->Dirty()) << "a save with a warning is a save done";

    fx.Recorder.Clear();
    EXPECT_TRUE(four->SaveMob());
    MoveTo(four, 9);
    four->CSVBtnClick();
    EXPECT_EQ(fx.Recorder.Lines(), QStringList {}) << "said once for this open mob";
    EXPECT_TRUE(QFile::exists(mobs.File("mob09")));
    EXPECT_TRUE(QFile::exists(mobs.File("mob04f.csv")));

    // Another open mob has its own first time, here through Move To.
    six->CSVBtnClick();
    EXPECT_EQ(fx.Recorder.Lines(), QStringList {}) << "a CSV export warns nothing";
    MoveTo(six, 10);
    EXPECT_EQ(fx.Recorder.Lines(), QStringList {SyncWarning(mobs.File("mob10"))});
    fx.Recorder.Clear();
    EXPECT_TRUE(six->SaveMob());
    EXPECT_EQ(fx.Recorder.Lines(), QStringList {});

    // Opened again, a mob is a new open mob.
    four->close();
    vz::TMultPageDlg* again = OpenRow(f, 4);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->SaveMob());
    EXPECT_EQ(fx.Recorder.Lines(), QStringList {SyncWarning(mobs.File("mob04"))});
    again->close();
    six->close();
}

TEST(SaveWarnings, AFolderNameThatIsNotUtf8InTheTrees)
{
    TestDir root;
    const QByteArray raw = QFile::encodeName(root.Path()) + "/caf\xe9";
    ASSERT_EQ(::mkdir(raw.constData(), 0755), 0);
    const QString seen = QFile::decodeName(raw); // as the folders model shows it
    TWindowsFixture fx(root.Path());
    const QString box = "I/O error: cannot enter " + seen + ": its path holds a name that is not valid UTF-8 | Vizuzor";

    vz::TMainForm f;
    const QString before = f.WorkDir();
    f.DirectoryListBox1Change(seen);
    EXPECT_EQ(fx.Recorder.Lines(), QStringList {box});
    EXPECT_EQ(f.WorkDir(), before);

    fx.Recorder.Clear();
    vz::TMobDocument doc(4, root.Path());
    doc.SetLoaded(Mob("Moved"), {});
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, true, "MOB04");
    dlg.DirectoryListBox1Change(seen);
    EXPECT_EQ(fx.Recorder.Lines(), QStringList {box});
    // A folder that is just gone keeps the plain message.
    fx.Recorder.Clear();
    dlg.DirectoryListBox1Change(root.File("gone"));
    EXPECT_EQ(fx.Recorder.Lines(), QStringList {"I/O error: cannot enter " + root.File("gone") + " | Vizuzor"});
}

TEST(SaveWarnings, AFolderThatMayNotBeReadSaysWhy)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: permission bits do not stop reads";
    TestDir root;
    QDir(root.Path()).mkdir("shut");
    ASSERT_TRUE(QFile::setPermissions(root.File("shut"), QFileDevice::ExeOwner));
    TWindowsFixture fx(root.Path());
    vz::TMainForm f;
    f.DirectoryListBox1Change(root.File("shut"));
    EXPECT_EQ(fx.Recorder.Lines(),
              QStringList {"I/O error: cannot enter " + root.File("shut") + ": Permission denied | Vizuzor"});
    QFile::setPermissions(root.File("shut"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
