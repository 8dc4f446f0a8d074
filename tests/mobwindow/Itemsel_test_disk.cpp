// The mob window and its file: the save question on close, a file changed or removed
// on disk by someone else, and the once-per-change questions at activation.
#include "Itemsel.h"
#include "Unitvwr.h"

#include "Boxrecorder.h"
#include "Maskfield.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Modalanswer.h"
#include "Msgbox.h"
#include "Reftables.h"
#include "Safesaveseam.h"
#include "Testdir.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Number = 3;

vz::TMobData Records(const char* firstUnit)
{
    vz::TMobData d;
    d.Units[1].Name = firstUnit;
    return d;
}

// Boxes recorded; each question answered from a queue (empty: Yes, or Save).
using Answers = vztest::TBoxRecorder;

// A mob window over mob03 as read from dir, as the main window opens it.
struct OnDisk {
    vztest::TestDir Dir;
    QWidget Main;
    QPointer<vz::TMultPageDlg> W;
    explicit OnDisk(bool writeFile = true)
    {
        if (writeFile)
            Dir.Write("mob03", vz::EncodeMob(Records("Panther")));
        W = Open();
    }
    ~OnDisk() { delete W.data(); }
    vz::TMultPageDlg* Open()
    {
        auto* w = new vz::TMultPageDlg(&Main);
        EXPECT_TRUE(w->FormCreate());
        auto doc = std::make_unique<vz::TMobDocument>(Number, Dir.Path());
        EXPECT_TRUE(doc->Load().Ok);
        w->InitMob(std::move(doc), Name(), 1, &Main, true, true);
        w->show();
        return w;
    }
    static QString Name() { return vz::MobShortName(Number) + " - " + vz::NationName(Number); }
    QByteArray Bytes() const { return Dir.Read("mob03"); }
    void Commit(vz::TMultPageDlg* w, const char* name)
    {
        vz::TUnitRec u = w->Document().Data().Units[1];
        u.Name = name;
        w->Document().CommitUnit(1, u);
    }
    static void Activate(vz::TMultPageDlg* w)
    {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
        QCoreApplication::processEvents(); // the question comes from the event loop
    }
};

// Another program rewrites the file in place: the same size, the same inode, and the
// modification time put back, so only its bytes tell.
void RewriteInPlace(const QString& path, const char* firstUnit)
{
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(vz::EncodeMob(Records(firstUnit)));
    f.close();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

const QString ChangedQuestion =
    OnDisk::Name() + " was changed on disk by another program since it was opened. Overwrite it with your version?";
const QString RemovedQuestion =
    OnDisk::Name() + " was removed from disk by another program since it was opened. Save it again?";

} // namespace

TEST(ItemselDisk, DirtyWindowClosedByItsFrameAsksAndEachAnswerDoesWhatItSays)
{
    struct Case {
        QMessageBox::StandardButton Answer;
        bool Closes;
        const char* OnDisk; // the first unit's name in the file afterwards
    };
    const Case cases[] = {
        {QMessageBox::Save, true, "Tiger"},
        {QMessageBox::Discard, true, "Panther"},
        {QMessageBox::Cancel, false, "Panther"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Answer));
        OnDisk m;
        m.Commit(m.W, "Tiger");
        auto seen = vztest::AnswerNextModal(c.Answer);
        EXPECT_EQ(m.W->close(), c.Closes);
        ASSERT_TRUE(seen->Seen);
        vz::TMobData back;
        vz::DecodeMob(m.Bytes(), back);
        EXPECT_EQ(back.Units[1].Name.Str(), c.OnDisk);
        if (c.Closes)
            EXPECT_TRUE(vztest::WaitFor([&] { return m.W.isNull(); }));
        else
            EXPECT_TRUE(m.W->isVisible() && m.W->Dirty());
    }
}

TEST(ItemselDisk, SaveQuestionNamesTheMobAndAFailedSaveKeepsTheWindow)
{
    Answers a;
    OnDisk m;
    m.Commit(m.W, "Tiger");
    // The folder turns into a file: no save can succeed (asked first, as the file is gone).
    const QString dir = m.Dir.Path();
    QDir(dir).removeRecursively();
    QFile(dir).open(QIODevice::WriteOnly);
    a.SaveQueue = {vz::TSaveAnswer::Save};
    EXPECT_FALSE(m.W->close());
    ASSERT_GE(a.Boxes.size(), 2u);
    EXPECT_EQ(a.Boxes[0].Text, "Save changes to " + OnDisk::Name() + "?");
    EXPECT_EQ(a.Boxes[0].BoxKind, vz::TBoxRecord::SaveQuestion);
    EXPECT_EQ(a.Boxes.back().Caption, "File Save Error");
    EXPECT_TRUE(m.W->isVisible());
    EXPECT_TRUE(m.W->Dirty());
    QFile::remove(dir);
}

TEST(ItemselDisk, TypingAloneMakesTheWindowAsk)
{
    Answers a;
    OnDisk m;
    m.W->EditBtnClick(); // the unit editor, on unit 1
    vz::TUnitViewerDlg* ed = m.W->UnitEditor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ed));
    auto* cost = ed->findChild<vz::TMaskField*>("UnitCost");
    cost->setFocus();
    QTest::keyClicks(cost, "9");
    ed->findChild<QLineEdit*>("UnitName")->setFocus(); // leaving the field, nothing committed
    ASSERT_TRUE(m.W->Dirty());
    a.SaveQueue = {vz::TSaveAnswer::Cancel};
    EXPECT_FALSE(m.W->close());
    EXPECT_EQ(a.Texts(), QStringList {"Save changes to " + OnDisk::Name() + "?"});
}

TEST(ItemselDisk, ARewriteInTheSameSecondIsNotOverwrittenWithoutTheQuestion)
{
    Answers a;
    OnDisk m;
    RewriteInPlace(m.Dir.File("mob03"), "Other");
    const QByteArray theirs = m.Bytes();
    m.Commit(m.W, "Tiger");

    a.YesNoQueue = {false}; // No
    EXPECT_FALSE(m.W->SaveMob());
    EXPECT_EQ(a.Texts(), QStringList {ChangedQuestion});
    EXPECT_EQ(m.Bytes(), theirs);
    EXPECT_TRUE(m.W->Dirty());

    a.Boxes.clear(); // Yes writes; the next save of its own asks nothing
    EXPECT_TRUE(m.W->SaveMob());
    EXPECT_EQ(a.Texts(), QStringList {ChangedQuestion});
    m.Commit(m.W, "Tiger II");
    a.Boxes.clear();
    EXPECT_TRUE(m.W->SaveMob());
    EXPECT_TRUE(a.Boxes.empty());
    vz::TMobData back;
    vz::DecodeMob(m.Bytes(), back);
    EXPECT_EQ(back.Units[1].Name.Str(), "Tiger II");
}

TEST(ItemselDisk, SameMobInTwoWindowsASaveInOneMakesTheOtherAsk)
{
    Answers a;
    OnDisk m;
    QPointer<vz::TMultPageDlg> other = m.Open();
    m.Commit(m.W, "From one");
    EXPECT_TRUE(m.W->SaveMob());
    EXPECT_TRUE(a.Boxes.empty());
    m.Commit(other, "From two");
    a.YesNoQueue = {false};
    EXPECT_FALSE(other->SaveMob());
    EXPECT_EQ(a.Texts(), QStringList {ChangedQuestion});
    delete other.data();
}

TEST(ItemselDisk, ARemovedFileGetsItsQuestion)
{
    Answers a;
    OnDisk m;
    m.Commit(m.W, "Tiger");
    QFile::remove(m.Dir.File("mob03"));
    a.YesNoQueue = {false};
    EXPECT_FALSE(m.W->SaveMob());
    EXPECT_EQ(a.Texts(), QStringList {RemovedQuestion});
    EXPECT_FALSE(vz::MobFileExists(m.Dir.Path(), Number));
    a.Boxes.clear();
    EXPECT_TRUE(m.W->SaveMob()); // Yes
    EXPECT_EQ(a.Texts(), QStringList {RemovedQuestion});
    EXPECT_TRUE(vz::MobFileExists(m.Dir.Path(), Number));
}

TEST(ItemselDisk, ActivationOffersTheNewVersionOncePerChange)
{
    Answers a;
    OnDisk m;
    OnDisk::Activate(m.W);
    EXPECT_TRUE(a.Boxes.empty());

    RewriteInPlace(m.Dir.File("mob03"), "Newer");
    a.YesNoQueue = {false}; // No: the shown version stays, and is not offered again
    OnDisk::Activate(m.W);
    OnDisk::Activate(m.W);
    EXPECT_EQ(a.Texts(), QStringList {OnDisk::Name() + " was changed on disk. Load the new version?"});
    EXPECT_EQ(m.W->findChild<QListWidget*>("ListBoxUnit")->item(0)->text(), "001 - Panther");

    a.Boxes.clear(); // a second change is asked about: Yes reads it, the window stays clean
    RewriteInPlace(m.Dir.File("mob03"), "Newest");
    OnDisk::Activate(m.W);
    OnDisk::Activate(m.W);
    EXPECT_EQ(a.Boxes.size(), 1u);
    EXPECT_EQ(m.W->Document().Data().Units[1].Name.Str(), "Newest");
    EXPECT_EQ(m.W->findChild<QListWidget*>("ListBoxUnit")->item(0)->text(), "001 - Newest");
    EXPECT_FALSE(m.W->Dirty());
    a.Boxes.clear();
    EXPECT_TRUE(m.W->isVisible());
}

TEST(ItemselDisk, ADirtyWindowIsToldOnceOfAChangeAndOfARemoval)
{
    Answers a;
    OnDisk m;
    m.Commit(m.W, "Mine");
    RewriteInPlace(m.Dir.File("mob03"), "Theirs");
    OnDisk::Activate(m.W);
    OnDisk::Activate(m.W);
    EXPECT_EQ(a.Texts(),
              QStringList {OnDisk::Name() +
                           " was changed on disk by another program. Your changes are "
                           "kept; saving will ask before overwriting it."});
    EXPECT_EQ(m.W->Document().Data().Units[1].Name.Str(), "Mine");

    a.Boxes.clear();
    QFile::remove(m.Dir.File("mob03"));
    OnDisk::Activate(m.W);
    OnDisk::Activate(m.W);
    EXPECT_EQ(a.Texts(),
              QStringList {OnDisk::Name() +
                           " was removed from disk by another program. Your changes are "
                           "kept; saving will ask before overwriting it."});
}

TEST(ItemselDisk, QuestionsWaitWhileAModalDialogRuns)
{
    Answers a;
    OnDisk m;
    RewriteInPlace(m.Dir.File("mob03"), "Newer");
    QDialog modal;
    bool askedDuringModal = true;
    QTimer::singleShot(0, &modal, [&] {
        OnDisk::Activate(m.W);
        QTest::qWait(100);
        askedDuringModal = !a.Boxes.empty();
        modal.reject();
    });
    a.YesNoQueue = {false};
    modal.exec();
    EXPECT_FALSE(askedDuringModal);
    EXPECT_TRUE(vztest::WaitFor([&] { return !a.Boxes.empty(); }));
}

// Another program writes the file while the window's save is under way, after the
// question before it and before the rename: the save asks as for any change, a No
// keeps the other program's bytes and the window's changes, and a Yes writes.
TEST(ItemselDisk, AWriteDuringTheSaveIsAskedAndSurvivesANo)
{
    vztest::TestDir probe;
    probe.Write("a", "a");
    probe.Write("b", "b");
    const bool exchange = ::renameat2(AT_FDCWD, QFile::encodeName(probe.File("a")).constData(), AT_FDCWD,
                                      QFile::encodeName(probe.File("b")).constData(), RENAME_EXCHANGE) == 0;
    for (const vz::saveseam::TStep at : {vz::saveseam::TStep::DataSynced, vz::saveseam::TStep::Checked}) {
        if (at == vz::saveseam::TStep::Checked && !exchange)
            continue; // without the exchange, only the compare before the rename can see it
        SCOPED_TRACE(at == vz::saveseam::TStep::Checked ? "after the compare" : "before the compare");
        Answers a;
        OnDisk m;
        m.Commit(m.W, "Tiger");
        bool written = false;
        vz::saveseam::SetStepHook([&](vz::saveseam::TStep step, int) {
            if (step == at && !written) {
                written = true;
                RewriteInPlace(m.Dir.File("mob03"), "Other");
            }
        });
        a.YesNoQueue = {false}; // No
        EXPECT_FALSE(m.W->SaveMob());
        vz::saveseam::SetStepHook({});
        EXPECT_TRUE(written);
        EXPECT_EQ(a.Texts(), QStringList {ChangedQuestion});
        EXPECT_EQ(m.Bytes(), vz::EncodeMob(Records("Other")));
        EXPECT_TRUE(m.W->Dirty());
        EXPECT_EQ(m.W->Document().Data().Units[1].Name.Str(), "Tiger");

        a.Boxes.clear(); // Yes
        EXPECT_TRUE(m.W->SaveMob());
        EXPECT_EQ(a.Texts(), QStringList {ChangedQuestion});
        EXPECT_EQ(m.Bytes(), vz::EncodeMob(m.W->Document().Data()));
        EXPECT_FALSE(m.W->Dirty());
    }
}

// A FIFO put in place of the window's file: told once at activation, at once and as
// what it is; the changes stay, and a save says why it cannot write there.
TEST(ItemselDisk, AFileThatBecameAFifoIsToldOnceAndTheChangesStay)
{
    Answers a;
    OnDisk m;
    m.Commit(m.W, "Mine");
    const QByteArray path = QFile::encodeName(m.Dir.File("mob03"));
    ASSERT_TRUE(QFile::remove(m.Dir.File("mob03")));
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    const int writer = ::open(path.constData(), O_RDWR | O_NONBLOCK); // one that sends nothing
    ASSERT_GE(writer, 0);
    OnDisk::Activate(m.W);
    OnDisk::Activate(m.W);
    EXPECT_EQ(a.Texts(),
              QStringList {OnDisk::Name() +
                           " is now a FIFO on disk, not a file. Your changes are kept; it cannot be "
                           "saved there while it is not a file."});
    EXPECT_EQ(m.W->Document().Data().Units[1].Name.Str(), "Mine");
    EXPECT_TRUE(m.W->Dirty());

    a.Boxes.clear();
    EXPECT_FALSE(m.W->SaveMob());
    EXPECT_EQ(a.Texts(), QStringList {"Unable to save " + m.Dir.File("mob03") + "\nit is a FIFO, not a file"});
    EXPECT_TRUE(m.W->isVisible());
    EXPECT_TRUE(m.W->Dirty());
    ::close(writer);
}
