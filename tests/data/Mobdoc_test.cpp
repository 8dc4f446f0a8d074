#include "Mobdoc.h"

#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Safesave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vz {
namespace {

TUnitRec Unit(const char* name, uint8_t cost)
{
    TUnitRec u;
    u.Name = TMobName::FromQString(QString::fromLatin1(name));
    u.Cost = cost;
    return u;
}

TMobData Base()
{
    TMobData d;
    d.Units[12] = Unit("MBT W", 40);
    d.Weapons[3].Name = TMobName::FromQString(QStringLiteral("Gun"));
    d.Formations[5].Slots[1] = 12;
    return d;
}

TEST(Mobdoc, StepsAreUndoneAndRedoneToTheExactStates)
{
    TMobDocument doc(3, QStringLiteral("/nowhere"));
    doc.SetLoaded(Base(), {});
    const TMobData s0 = doc.Data();

    doc.CommitUnit(12, Unit("MBT X", 41));
    const TMobData s1 = doc.Data();
    TWeaponRec w = doc.Data().Weapons[3];
    w.Range = 9;
    doc.CommitWeapon(3, w);
    const TMobData s2 = doc.Data();
    TFormationRec f = doc.Data().Formations[5];
    f.Slots[2] = 1005; // a platoon holding itself
    doc.CommitFormation(5, f);
    const TMobData s3 = doc.Data();
    TMobData disk = s3;
    disk.Units[1] = Unit("New", 1);
    disk.Outside[0] = 7;
    doc.LoadNewVersion(disk, {});
    EXPECT_FALSE(doc.Dirty()); // the document matches the file it just read

    EXPECT_EQ(doc.UndoText(), QStringLiteral("Undo loading the new version from disk"));
    const std::vector<TMobData> states {s0, s1, s2, s3, disk};
    for (size_t i = states.size() - 1; i > 0; --i) {
        doc.Undo();
        EXPECT_TRUE(doc.Data() == states[i - 1]) << "after undo to state " << i - 1;
        EXPECT_TRUE(doc.Dirty()) << i - 1; // every state but the loaded one differs from the file
    }
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.RedoText(), QStringLiteral("Redo commit of unit 12 MBT X"));
    for (size_t i = 1; i < states.size(); ++i) {
        doc.Redo();
        EXPECT_TRUE(doc.Data() == states[i]) << "after redo to state " << i;
    }
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_FALSE(doc.Dirty()); // back at the file as last read
}

TEST(Mobdoc, UndoBackToTheSavedStateIsCleanUnlessTypingIsHeld)
{
    TMobDocument doc(3, QStringLiteral("/nowhere"));
    doc.SetLoaded(Base(), {});
    doc.CommitUnit(12, Unit("A", 1));
    doc.MarkSaved({});
    EXPECT_FALSE(doc.Dirty());
    doc.CommitUnit(12, Unit("B", 2));
    EXPECT_TRUE(doc.Dirty());
    doc.Undo();
    EXPECT_FALSE(doc.Dirty()); // saved state again
    doc.Undo();
    EXPECT_TRUE(doc.Dirty()); // before the save: differs from the file
    EXPECT_TRUE(doc.Data() == Base());
    doc.Redo(/*typingHeld=*/true);
    EXPECT_TRUE(doc.Dirty()); // the saved state, but an editor holds typing
    EXPECT_TRUE(doc.CanRedo()); // saving kept the history

    // Typing is asked about after the step's signals: an editor that showed the
    // record again in answer holds none any more.
    bool typing = true;
    QObject::connect(&doc, &TMobDocument::RecordChanged, [&] { typing = false; });
    doc.Redo([&] { return typing; });
    EXPECT_TRUE(doc.Dirty()); // past the saved state
    typing = true;
    doc.Undo([&] { return typing; });
    EXPECT_FALSE(doc.Dirty());
}

TEST(Mobdoc, ACommitThatChangesNothingAddsNoStepButMarksTheDocument)
{
    TMobDocument doc(3, QStringLiteral("/nowhere"));
    doc.SetLoaded(Base(), {});
    int history = 0, records = 0;
    QObject::connect(&doc, &TMobDocument::HistoryChanged, [&] { ++history; });
    QObject::connect(&doc, &TMobDocument::RecordChanged, [&] { ++records; });
    doc.CommitUnit(12, Base().Units[12]);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(history, 0);
    EXPECT_EQ(records, 0);
    EXPECT_TRUE(doc.Dirty()); // a commit marks the mob changed, as before
    doc.CommitUnit(12, Unit("C", 3));
    doc.Undo();
    doc.CommitUnit(1, Unit("D", 4)); // a new step drops what could be redone
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_EQ(doc.UndoText(), QStringLiteral("Undo commit of unit 1 D"));
}

// A file rewritten in place with the same size within the same second is a change;
// the document's own save is not; each change is reported once.
TEST(Mobdoc, ChangesOnDiskAreSeenByContentAndReportedOnce)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    ASSERT_TRUE(WriteMobFile(Base(), 3, dir).Ok);
    TMobDocument doc(3, dir);
    const TFileIdentity read = ReadFileIdentity(doc.FilePath());
    doc.SetLoaded(Base(), read);
    EXPECT_EQ(doc.DiskChange(), TDiskChange::None);

    TMobData other = Base();
    other.Units[12].Cost = 99;
    {
        QFile f(doc.FilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)); // same inode, same size
        f.write(EncodeMob(other));
    }
    EXPECT_EQ(doc.DiskChange(), TDiskChange::Changed);
    EXPECT_EQ(doc.NewDiskChange(), TDiskChange::Changed);
    EXPECT_EQ(doc.NewDiskChange(), TDiskChange::None); // asked once
    other.Units[12].Cost = 98;
    ASSERT_TRUE(WriteMobFile(other, 3, dir).Ok);
    EXPECT_EQ(doc.NewDiskChange(), TDiskChange::Changed); // a second change is new
    other.Units[12].Cost = 97;
    ASSERT_TRUE(WriteMobFile(other, 3, dir).Ok);
    EXPECT_EQ(doc.DiskChangeToAsk(), TDiskChange::Changed); // asked about before a write...
    EXPECT_EQ(doc.NewDiskChange(), TDiskChange::None); // ...and so not told again

    doc.MarkSaved(WrittenFileIdentity(doc.FilePath(), EncodeMob(doc.Data())));
    ASSERT_TRUE(WriteMobFile(doc.Data(), 3, dir).Ok); // as the document's own save does
    EXPECT_EQ(doc.DiskChange(), TDiskChange::None);

    ASSERT_TRUE(QFile::remove(doc.FilePath()));
    EXPECT_EQ(doc.NewDiskChange(), TDiskChange::Removed);
    EXPECT_EQ(doc.NewDiskChange(), TDiskChange::None);
}

// Load, Save and a copy onto the document's own file (Move To) record the file as
// read or written; a load that fails leaves the document as it was.
TEST(Mobdoc, LoadAndSaveRecordTheFileTheyReadAndWrote)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    TMobDocument doc(3, dir);
    const TFileResult missing = doc.Load();
    EXPECT_FALSE(missing.Ok);
    EXPECT_EQ(missing.Message, "Unable to find mob03");

    ASSERT_TRUE(WriteMobFile(Base(), 3, dir).Ok);
    ASSERT_TRUE(doc.Load().Ok);
    EXPECT_TRUE(doc.Data() == Base());
    EXPECT_EQ(doc.File().Hash, ReadFileIdentity(doc.FilePath()).Hash);
    EXPECT_EQ(doc.DiskChange(), TDiskChange::None);

    TUnitRec u = doc.Data().Units[12];
    u.Cost = 7;
    doc.CommitUnit(12, u);
    ASSERT_TRUE(doc.Save().Ok);
    EXPECT_FALSE(doc.Dirty());
    EXPECT_EQ(doc.DiskChange(), TDiskChange::None);

    u.Cost = 8;
    doc.CommitUnit(12, u);
    ASSERT_TRUE(WriteMobFile(doc.Data(), 3, dir).Ok); // a copy onto its own file
    EXPECT_EQ(doc.DiskChange(), TDiskChange::Changed); // until the document takes the write as its own
    doc.NoteWritten(WrittenFileIdentity(doc.FilePath(), EncodeMob(doc.Data())));
    EXPECT_EQ(doc.DiskChange(), TDiskChange::None);
    EXPECT_TRUE(doc.Dirty());
}

} // namespace
} // namespace vz
