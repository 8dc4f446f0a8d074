// The save-as dialog: its caption and target lines, Save As and double click,
// the stale-list flag, and a failed write.
#include "Mover.h"

#include "Boxrecorder.h"
#include "Listlines.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Modalanswer.h"
#include "Msgbox.h"
#include "Reftables.h"
#include "Safesaveseam.h"
#include "Testdir.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QListWidget* Lines(vz::TMoveDlg& d) { return d.findChild<QListWidget*>("ListBox1"); }

// One named unit is enough to make the encoded file differ from that of an empty TMobData, which
// the tests rely on when they compare bytes.
vz::TMobData Doc()
{
    vz::TMobData doc;
    doc.Units[1].Name = "Sherman";
    return doc;
}

TEST(Listlines, RecordAndTargetLines)
{
    // The number is padded to three digits, and an empty name still leaves the separator.
    EXPECT_EQ(vz::RecordLine(7, vz::TMobName()), "007 - ");
    EXPECT_EQ(vz::RecordLine(249, "Tiger"), "249 - Tiger");
    // Angle brackets mark a number that has no file yet; with a file the same line stands without
    // them.
    EXPECT_EQ(vz::TargetLine(7, false), "<MOB07 - " + vz::NationName(7) + ">");
    EXPECT_EQ(vz::TargetLine(10, true), "MOB10 - " + vz::NationName(10));
}

TEST(Mover, PrepareForListsTheMobWindowsDirectory)
{
    vztest::TestDir dir;
    dir.Write("MOB03", vz::EncodeMob(Doc())); // found whatever the case of its name
    vz::TMobDocument doc(5, dir.Path());
    doc.SetLoaded(Doc(), {});
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, true, "MOB05");
    EXPECT_EQ(dlg.windowTitle(), "Copy " + dir.Path() + "/MOB05 to :");
    EXPECT_EQ(dlg.findChild<QLabel*>("WorkLabel")->text(), dir.Path());
    QListWidget* lines = Lines(dlg);
    // One line for each number from 0 to 50, so a row is also the mob number. The other tests
    // select targets by row for this reason.
    ASSERT_EQ(lines->count(), 51);
    EXPECT_EQ(lines->currentRow(), 0);
    EXPECT_EQ(lines->item(3)->text(), "MOB03 - " + vz::NationName(3));
    EXPECT_EQ(lines->item(0)->text(), "<MOB00 - " + vz::NationName(0) + ">");
    EXPECT_TRUE(dlg.TargetExists()[3]);
}

TEST(Mover, SaveAsWritesNumberZeroAndCloses)
{
    vztest::TestDir dir;
    vz::TMobDocument doc(5, dir.Path());
    doc.SetLoaded(Doc(), {});
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, true, "MOB05");
    QSignalSpy written(&vz::MobListNews(), &vz::TMobListNews::MobFileWritten);
    // Arranged before exec(), which blocks until the dialog closes. No line is chosen, so the save
    // goes to row 0, the one PrepareFor selects.
    vztest::AnswerNextModal(
        [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("SaveBtn"), Qt::LeftButton); });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    vz::TMobData back;
    ASSERT_TRUE(vz::ReadMobFile(back, 0, dir.Path()).Ok);
    // The whole record set is compared, so the copy under number 0 must hold the same data as the
    // document numbered 5.
    EXPECT_EQ(back, doc.Data());
    EXPECT_EQ(written.count(), 1);
}

TEST(Mover, DoubleClickSavesAndStaysOpen)
{
    vztest::TestDir dir;
    vz::TMobDocument doc(5, dir.Path());
    doc.SetLoaded(Doc(), {});
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, true, "MOB05");
    dlg.show();
    QListWidget* lines = Lines(dlg);
    // A line outside the visible part has a rectangle outside the viewport, and the clicks would
    // miss it.
    lines->scrollToItem(lines->item(9));
    const QRect r = lines->visualItemRect(lines->item(9));
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(vz::MobFileExists(dir.Path(), 9));
    // The brackets are gone: the list has taken note of the file just written, while the dialog
    // stays open for another copy.
    EXPECT_EQ(lines->item(9)->text(), "MOB09 - " + vz::NationName(9));
    EXPECT_EQ(lines->currentRow(), 9);
    EXPECT_EQ(dlg.Target(), 9);
    EXPECT_TRUE(dlg.isVisible());
}

TEST(Mover, FailedWriteIsReportedAndNothingIsMarkedDone)
{
    // Takes the message boxes, so a failure can be read from the list instead of waiting for
    // someone to close a box.
    vztest::TBoxRecorder recorder;
    std::vector<vz::TBoxRecord>& boxes = recorder.Boxes;
    vztest::TestDir dir;
    vz::TMobDocument doc(5, dir.Path());
    doc.SetLoaded(Doc(), {});
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, true, "MOB05");
    // An ordinary file under this name cannot be opened as a directory.
    dir.Write("blocker", "x");
    dlg.DirectoryListBox1Change(dir.File("blocker")); // cannot be entered
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Text.contains("blocker"));
    EXPECT_EQ(dlg.TargetDir(), dir.Path()); // the list stays as it was

    // The directory vanishes under the dialog: the write fails.
    vztest::TestDir gone;
    vz::TMobDocument goneDoc(5, gone.Path());
    // The same dialog is prepared again, now for the second directory, while that directory still
    // exists. It is removed only afterwards, so the failure comes from the write itself.
    dlg.PrepareFor(goneDoc, true, "MOB05");
    QDir(gone.Path()).removeRecursively();
    QSignalSpy written(&vz::MobListNews(), &vz::TMobListNews::MobFileWritten);
    // Drops the box about the blocker, so the count below covers the save alone.
    boxes.clear();
    EXPECT_FALSE(dlg.SaveBtnClick(true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Caption, "File Save Error");
    EXPECT_TRUE(boxes[0].Text.contains(gone.Path()));
    // A failed write must not be announced as a file written.
    EXPECT_EQ(written.count(), 0);
}

} // namespace

TEST(Mover, TargetListFollowsTheFolderWhileOpen)
{
    vztest::TestDir dir;
    vz::TMobDocument doc(5, dir.Path());
    doc.SetLoaded(Doc(), {});
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, true, "MOB05");
    dlg.show();
    QListWidget* lines = Lines(dlg);
    // A selection away from the changed line shows that refreshing the list does not move it.
    lines->setCurrentRow(20);
    dir.Write("mob17", vz::EncodeMob(Doc())); // as another program would
    // The change is noticed only while events are processed, so the test waits for the line's text
    // instead of reading it at once.
    EXPECT_TRUE(vztest::WaitFor([&] { return lines->item(17)->text() == "MOB17 - " + vz::NationName(17); }, 3000));
    QFile::remove(dir.File("mob17"));
    EXPECT_TRUE(vztest::WaitFor([&] { return lines->item(17)->text().startsWith('<'); }, 3000));
    EXPECT_EQ(lines->currentRow(), 20);
    EXPECT_FALSE(dlg.TargetExists()[17]);
}

// Another program writes the document's own file while Move To writes it: asked as
// for any change, and No keeps the other program's bytes.
TEST(Mover, OntoItsOwnFileAWriteDuringTheSaveIsAsked)
{
    vztest::TBoxRecorder recorder;
    recorder.Yes = false;
    std::vector<vz::TBoxRecord>& boxes = recorder.Boxes;
    vztest::TestDir dir;
    dir.Write("mob05", vz::EncodeMob(vz::TMobData {}));
    // Load, not SetLoaded: the document has to know the state of the file it was read from for a
    // later change to be noticed.
    vz::TMobDocument doc(5, dir.Path());
    ASSERT_TRUE(doc.Load().Ok);
    doc.MarkChanged();
    const QByteArray theirs = vz::EncodeMob(Doc());
    bool written = false;
    vz::saveseam::SetStepHook([&](vz::saveseam::TStep step, int) {
        // The other program's write is placed inside the save, at the step where the data is
        // synced. The flag makes it happen once, even if the step is reported again.
        if (step == vz::saveseam::TStep::DataSynced && !written) {
            written = true;
            dir.Write("mob05", theirs);
        }
    });
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, true, "MOB05");
    // Row 5 is the document's own number, so the target is the file it was loaded from.
    Lines(dlg)->setCurrentRow(5);
    EXPECT_FALSE(dlg.SaveBtnClick(false));
    // The hook refers to local variables of this test and has to be removed before they go.
    vz::saveseam::SetStepHook({});
    EXPECT_TRUE(written);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Text.endsWith("was changed on disk by another program since it was opened. Overwrite it "
                                       "with your version?"));
    // The bytes of the other program must be intact although the save was already under way when
    // they arrived.
    EXPECT_EQ(dir.Read("mob05"), theirs);
}

TEST(Mover, OntoItsOwnFileItAsksWhenTheFileChangedAndRecordsTheWrite)
{
    vztest::TBoxRecorder recorder;
    recorder.Yes = false;
    std::vector<vz::TBoxRecord>& boxes = recorder.Boxes;
    vztest::TestDir dir;
    dir.Write("mob05", vz::EncodeMob(Doc()));
    vz::TMobDocument doc(5, dir.Path());
    ASSERT_TRUE(doc.Load().Ok);
    doc.MarkChanged();
    const QByteArray theirs = vz::EncodeMob(vz::TMobData {});
    // Written after Load, so the file no longer matches what the document read. Unlike in the test
    // above, the change is there before the save begins.
    dir.Write("mob05", theirs); // another program's save
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, true, "MOB05");
    Lines(dlg)->setCurrentRow(5);
    EXPECT_FALSE(dlg.SaveBtnClick(false)); // No
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Text.endsWith("was changed on disk by another program since it was opened. Overwrite it "
                                       "with your version?"));
    EXPECT_EQ(dir.Read("mob05"), theirs);

    recorder.Yes = true;
    EXPECT_TRUE(dlg.SaveBtnClick(false));
    // MarkChanged altered no record, so the file written is again the plain encoding of Doc().
    EXPECT_EQ(dir.Read("mob05"), vz::EncodeMob(Doc()));
    EXPECT_EQ(doc.DiskChange(), vz::TDiskChange::None); // the write counts as the document's own
    EXPECT_TRUE(doc.Dirty()); // the mob window's " *" stays as it was
}

namespace {
// Records every box; Yes/No questions answered from the queue in turn (then No).
struct Questions : vztest::TBoxRecorder {
    // No is the answer once YesNoQueue is empty, so a question a test did not foresee leaves the
    // file alone.
    Questions() { Yes = false; }
};
} // namespace

TEST(Mover, AnotherMobsFileIsReplacedOnlyWhenTheUserSaysYes)
{
    vztest::TestDir dir;
    vz::TMobData other;
    other.Units[1].Name = "Leopard";
    // A file already stands at number 0, the line selected when the dialog opens, so a hasty
    // Return would aim at it.
    dir.Write("mob00", vz::EncodeMob(other));
    const QByteArray before = dir.Read("mob00");
    vz::TMobDocument doc(12, dir.Path());
    doc.SetLoaded(Doc(), {});
    vz::TMoveDlg dlg;
    dlg.PrepareFor(doc, true, "MOB12");
    const QString question = "MOB00 - " + vz::NationName(0) + " exists in " + dir.Path() +
        ". Replace it with MOB12 - " + vz::NationName(12) + "?";

    // Return right after the dialog opens (line 0 selected, Save As the default): asked, No.
    Questions q;
    dlg.show();
    // The key press needs a dialog that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClick(Lines(dlg), Qt::Key_Return);
    ASSERT_EQ(q.Boxes.size(), 1u);
    EXPECT_EQ(q.Boxes[0].Text, question);
    EXPECT_EQ(q.Boxes[0].BoxKind, vz::TBoxRecord::Question);
    EXPECT_TRUE(dlg.isVisible()); // back in the dialog
    EXPECT_EQ(dir.Read("mob00"), before);

    // A double click asks the same; No writes nothing.
    EXPECT_FALSE(dlg.SaveBtnClick(false));
    // The box of the first attempt is still in the list, so a second question makes two.
    EXPECT_EQ(q.Boxes.size(), 2u);
    EXPECT_EQ(dir.Read("mob00"), before);

    // Yes replaces it.
    q.YesNoQueue = {true};
    EXPECT_TRUE(dlg.SaveBtnClick(true));
    vz::TMobData back;
    ASSERT_TRUE(vz::ReadMobFile(back, 0, dir.Path()).Ok);
    EXPECT_EQ(back, doc.Data());

    // A number without a file, and the window's own file, are written without it.
    q.Boxes.clear();
    // Prepared again for the same document, and the boxes cleared before, so that both saves below
    // can be shown to ask nothing.
    dlg.PrepareFor(doc, true, "MOB12");
    Lines(dlg)->setCurrentRow(7);
    EXPECT_TRUE(dlg.SaveBtnClick(false));
    EXPECT_FALSE(doc.File().Exists); // another number is not the document's file
    // Row 12 is the document's own number. It was filled by SetLoaded and has no file yet, so this
    // first write creates one and there is nothing to ask about.
    Lines(dlg)->setCurrentRow(12);
    EXPECT_TRUE(dlg.SaveBtnClick(false));
    EXPECT_TRUE(q.Boxes.empty());
    EXPECT_TRUE(doc.File().Exists); // its own file: the write is recorded as its own
    EXPECT_EQ(doc.DiskChange(), vz::TDiskChange::None);
    dlg.reject();
}
