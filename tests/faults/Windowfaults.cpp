// Faults met through the windows: a mob file that goes away (or becomes a folder)
// between listing and opening, saves, exports and "Move To" into a place that broke
// after it was chosen, and a settings file that cannot be written from the preferences
// dialog. Each shows its message, keeps what was there and leaves the program running.
#include "Errorbox.h"
#include "Faultfix.h"
#include "Inifile.h"
#include "Itemsel.h"
#include "Maindlg.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Mover.h"
#include "Msgbox.h"
#include "Options.h"
#include "Progres.h"
#include "Testdir.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

using vztest::Mob;
using vztest::OpenRow;
using vztest::TBoxRecorder;
using vztest::TestDir;
using vztest::TWindowsFixture;

TEST(WindowFaults, MobFileGoneOrFolderBetweenListingAndOpening)
{
    struct TCase {
        bool AsFolder;
        const char* Box;
    };
    const TCase cases[] = {
        {false, "Try changing your current directory ! | File Not Found"},
        {true, "Try changing your current directory ! | File Not Found"}, // a folder is no mob file
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.AsFolder ? "replaced by a folder" : "deleted");
        TestDir mobs;
        mobs.Write("mob03", vz::EncodeMob(Mob("Three")));
        mobs.Write("MOB07", vz::EncodeMob(Mob("Seven")));
        TWindowsFixture fx(mobs.Path());
        vz::TMainForm f;
        ASSERT_TRUE(f.MobExists()[7]);
        QFile::remove(mobs.File("MOB07"));
        if (c.AsFolder)
            QDir().mkpath(mobs.File("MOB07"));

        EXPECT_EQ(OpenRow(f, 7), nullptr);
        EXPECT_EQ(fx.Recorder.Lines(), QStringList {c.Box});
        EXPECT_FALSE(f.MobSlots().AnyOpen()) << "a slot stays taken after a failed opening";
        EXPECT_FALSE(vz::ProgressDlg().isVisible());

        // The program carries on: the other mob opens.
        vz::TMultPageDlg* w = OpenRow(f, 3);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Document().Data().Units[1].Name.Str(), "Three");
        w->close();
    }
}

// A save, an "Exit & Save" and a CSV export after the mob's folder broke: each shows
// the path and the reason, the window stays open and changed, and once the folder is
// back the save goes through.
TEST(WindowFaults, SaveAndExportIntoABrokenFolder)
{
    enum TBreak { FolderGone, FolderIsFile, MobIsFolder };
    for (TBreak b : {FolderGone, FolderIsFile, MobIsFolder}) {
        SCOPED_TRACE(int(b));
        TestDir root;
        const QString dir = root.File("mobs");
        QDir().mkpath(dir);
        {
            QFile f(vz::JoinPath(dir, "mob04"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(vz::EncodeMob(Mob("Four")));
        }
        TWindowsFixture fx(dir);
        vz::TMainForm f;
        vz::TMultPageDlg* w = OpenRow(f, 4);
        ASSERT_NE(w, nullptr);
        vz::TUnitRec edited = w->Document().Data().Units[2];
        edited.Name = "Edited";
        w->Document().CommitUnit(2, edited);
        w->UpdateState();

        QDir(dir).removeRecursively();
        if (b == FolderIsFile)
            root.Write("mobs", "a file where the folder was");
        if (b == MobIsFolder)
            QDir().mkpath(vz::JoinPath(dir, "mob04"));
        const QString path = vz::JoinPath(dir, "mob04");

        fx.Recorder.Clear();
        EXPECT_FALSE(w->SaveMob());
        w->OKBtnClick();
        // The file went away under the window: each save first asks (answered Yes).
        // A folder in its place is no file to ask about: the save just says what it is.
        QStringList errors;
        for (const QString& box : fx.Recorder.Lines())
            if (!box.endsWith(" | Warning"))
                errors << box;
        EXPECT_EQ(fx.Recorder.Lines().size(), b == MobIsFolder ? 2 : 4);
        ASSERT_EQ(errors.size(), 2);
        for (const QString& box : errors) {
            EXPECT_TRUE(box.startsWith("Unable to save " + path + "\n")) << box.toStdString();
            EXPECT_TRUE(box.endsWith(" | File Save Error")) << box.toStdString();
            EXPECT_FALSE(box.contains("\n | ")) << "no reason given: " << box.toStdString();
        }
        EXPECT_TRUE(w->isVisible()) << "Exit & Save closed the window after a failed save";
        EXPECT_TRUE(w->Dirty());
        EXPECT_TRUE(w->windowTitle().endsWith(" *"));
        EXPECT_TRUE(w->findChild<QPushButton*>("SaveBtn")->isEnabled());

        fx.Recorder.Clear();
        w->CSVBtnClick();
        if (b == MobIsFolder)
            EXPECT_TRUE(fx.Recorder.Lines().isEmpty() &&
                        QFile::exists(vz::JoinPath(dir, "mob04f.csv"))); // the folder itself is sound
        else
            EXPECT_EQ(fx.Recorder.Lines(),
                      QStringList {"Unable to open csv output file " + vz::JoinPath(dir, "mob04w.csv") + " | Warning"});

        // The folder comes back: the same window saves what it holds.
        QFile::remove(root.File("mobs"));
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        fx.Recorder.Clear();
        EXPECT_TRUE(w->SaveMob());
        ASSERT_EQ(fx.Recorder.Lines().size(), 1); // the file is still gone: asked, answered Yes
        EXPECT_TRUE(fx.Recorder.Lines()[0].contains("was removed from disk")) << fx.Recorder.Lines()[0].toStdString();
        EXPECT_FALSE(w->Dirty());
        vz::TMobData back;
        ASSERT_TRUE(vz::ReadMobFile(back, 4, dir).Ok);
        EXPECT_EQ(back.Units[2].Name.Str(), "Edited");
        w->close();
    }
}

// "Move To" into a target folder that went away after it was listed, or where the
// target mob's name is taken by a folder: the path and the reason, nothing written,
// and the same dialog saves once the folder is back.
TEST(WindowFaults, MoveToABrokenTargetFolder)
{
    for (bool targetIsFolder : {false, true}) {
        SCOPED_TRACE(targetIsFolder ? "target name is a folder" : "target folder gone");
        TestDir root;
        const QString dir = root.File("target");
        QDir().mkpath(dir);
        TBoxRecorder recorder;
        const auto boxes = [&] { return recorder.Lines(); };
        vz::TMobDocument doc(4, dir);
        doc.SetLoaded(Mob("Moved"), {});
        vz::TMoveDlg dlg;
        dlg.PrepareFor(doc, true, "MOB04");
        dlg.findChild<QListWidget*>("ListBox1")->setCurrentRow(8);
        if (targetIsFolder)
            QDir().mkpath(vz::JoinPath(dir, "mob08"));
        else
            QDir(dir).removeRecursively();

        EXPECT_FALSE(dlg.SaveBtnClick(false));
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_TRUE(boxes()[0].startsWith("Unable to save " + vz::JoinPath(dir, "mob08") + "\n"))
            << boxes()[0].toStdString();
        EXPECT_TRUE(boxes()[0].endsWith(" | File Save Error")) << boxes()[0].toStdString();
        EXPECT_FALSE(boxes()[0].contains("\n | ")) << "no reason given";

        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        recorder.Clear();
        EXPECT_TRUE(dlg.SaveBtnClick(false));
        EXPECT_TRUE(boxes().isEmpty());
        vz::TMobData back;
        ASSERT_TRUE(vz::ReadMobFile(back, 8, dir).Ok);
        EXPECT_TRUE(back == doc.Data());
    }
}

// The preferences dialog's OK on a settings file that cannot be written: the writer's
// error names the path and the reason (a box under "Vizuzor" shows it), the old file
// stays whole, and the dialog can be used again.
TEST(WindowFaults, PreferencesOnAnUnwritableSettingsFile)
{
    for (bool iniIsFolder : {false, true}) {
        SCOPED_TRACE(iniIsFolder ? "settings path is a folder" : "settings folder is a file");
        TestDir root;
        QString path;
        if (iniIsFolder) {
            path = root.File("vizuzor.ini");
            QDir().mkpath(path);
            root.Write("vizuzor.ini/keep", "kept");
        } else {
            root.Write("conf", "a file where the settings folder should be");
            path = vz::JoinPath(root.File("conf"), "vizuzor.ini");
        }
        vz::TOptionsDlg dlg;
        dlg.LoadFromIni(path);
        QString error; // the text the failed write reports
        {
            TBoxRecorder recorder;
            dlg.OKBtnClick();
            if (!recorder.Boxes.empty())
                error = recorder.Boxes[0].Text;
        }
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_FALSE(error.trimmed().endsWith(":")) << error.toStdString();
        if (iniIsFolder)
            EXPECT_EQ(root.Read("vizuzor.ini/keep"), "kept");
        else
            EXPECT_EQ(root.Read("conf"), "a file where the settings folder should be");

        // What the program shows for it: the text under the caption "Vizuzor".
        QStringList boxes;
        {
            TBoxRecorder recorder;
            try {
                dlg.OKBtnClick();
            } catch (...) {
                vz::ReportUncaught(std::current_exception());
            }
            boxes = recorder.Lines();
        }
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(path)) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].endsWith(" | Vizuzor")) << boxes[0].toStdString();
    }
}

} // namespace
