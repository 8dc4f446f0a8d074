#include "Mobdoc.h"

#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Safesave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

// Allocation failures on demand: while armed, every allocation through operator new
// of at least failFrom bytes throws std::bad_alloc, as it would when memory runs out.
namespace {
std::atomic<size_t> failFrom {0};
} // namespace

void* operator new(std::size_t n)
{
    const size_t from = failFrom.load();
    if (from != 0 && n >= from)
        throw std::bad_alloc();
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vz {
namespace {

struct TFailAllocations {
    explicit TFailAllocations(size_t from) { failFrom = from; }
    ~TFailAllocations() { failFrom = 0; }
};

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

// The history keeps at most MaxUndoSteps steps and about MaxUndoBytes of records: the
// oldest steps go first, what is kept still undoes to the exact states, and the
// count of dropped steps is what the Undo hint tells.
TEST(Mobdoc, TheHistoryKeepsItsBoundsDroppingTheOldestSteps)
{
    const auto version = [](int i) {
        TMobData d = Base();
        d.Units[1].Cost = uint8_t(i % 256);
        d.Units[2].Cost = uint8_t(i / 256);
        return d;
    };
    {
        SCOPED_TRACE("many small steps");
        TMobDocument doc(3, QStringLiteral("/nowhere"));
        doc.SetLoaded(version(0), {});
        const int commits = int(MaxUndoSteps) + 10;
        for (int i = 1; i <= commits; ++i)
            doc.CommitUnit(1, version(i).Units[1]);
        EXPECT_EQ(doc.DroppedSteps(), 10u);
        EXPECT_EQ(doc.DroppedText(), "; the oldest 10 steps were dropped");
        size_t undone = 0;
        for (; doc.CanUndo(); ++undone)
            doc.Undo();
        EXPECT_EQ(undone, MaxUndoSteps);
        EXPECT_EQ(doc.Data().Units[1].Cost, version(10).Units[1].Cost);
        EXPECT_TRUE(doc.Dirty());
        while (doc.CanRedo())
            doc.Redo();
        EXPECT_EQ(doc.Data().Units[1].Cost, version(commits).Units[1].Cost);
    }
    {
        SCOPED_TRACE("new versions from disk, two whole copies of the records each");
        TMobDocument doc(3, QStringLiteral("/nowhere"));
        doc.SetLoaded(version(0), {});
        const int loads = int(MaxUndoBytes / (2 * sizeof(TMobData))) + 20;
        ASSERT_LT(loads, int(MaxUndoSteps)) << "the byte bound must be the one reached";
        for (int i = 1; i <= loads; ++i)
            doc.LoadNewVersion(version(i), {});
        const size_t dropped = doc.DroppedSteps();
        EXPECT_GE(dropped, 20u);
        size_t kept = 0;
        for (; doc.CanUndo(); ++kept)
            doc.Undo();
        EXPECT_EQ(kept + dropped, size_t(loads));
        EXPECT_LE(kept * 2 * sizeof(TMobData), MaxUndoBytes);
        EXPECT_TRUE(doc.Data() == version(int(dropped)));
    }
    TMobDocument fresh(3, QStringLiteral("/nowhere"));
    EXPECT_EQ(fresh.DroppedText(), QString());
}

// When memory runs out in a commit or in taking a new version, the document is as it
// was (records, history, flag), and the next step works.
TEST(Mobdoc, RunningOutOfMemoryLeavesTheDocumentAsItWas)
{
    TMobDocument doc(3, QStringLiteral("/nowhere"));
    doc.SetLoaded(Base(), {});
    doc.CommitUnit(12, Unit("MBT X", 41));
    doc.Undo(); // a step to redo, which a failed commit must keep
    const TMobData before = doc.Data();
    TMobData disk = Base();
    disk.Units[1] = Unit("New", 1);
    {
        TFailAllocations fail(sizeof(TMobData));
        EXPECT_THROW(doc.LoadNewVersion(disk, {}), std::bad_alloc);
    }
    EXPECT_TRUE(doc.Data() == before);
    EXPECT_FALSE(doc.Dirty());
    EXPECT_EQ(doc.RedoText(), "Redo commit of unit 12 MBT X");
    EXPECT_FALSE(doc.CanUndo());

    // Small steps: some commits need memory for the history, some fit in what it has.
    int failed = 0;
    for (int i = 0; i < 8; ++i) {
        const TMobData was = doc.Data();
        const QString undo = doc.UndoText(), redo = doc.RedoText();
        try {
            TFailAllocations fail(1);
            doc.CommitUnit(20 + i, Unit("Tank", uint8_t(i + 1)));
        } catch (const std::bad_alloc&) {
            ++failed;
            EXPECT_TRUE(doc.Data() == was) << i;
            EXPECT_EQ(doc.UndoText(), undo) << i;
            EXPECT_EQ(doc.RedoText(), redo) << i;
        }
    }
    EXPECT_GT(failed, 0) << "no commit needed memory: the test shows nothing";
    doc.LoadNewVersion(disk, {});
    EXPECT_TRUE(doc.Data() == disk);
    doc.Undo();
    EXPECT_FALSE(doc.Data() == disk);
}

// A FIFO put in place of the document's file is told once, as what it is, without
// the check ever waiting on it; the edits stay and a save refuses to write into it.
TEST(Mobdoc, AFileThatBecameAFifoIsToldOnceWithoutBlocking)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    ASSERT_TRUE(WriteMobFile(Base(), 3, dir).Ok);
    TMobDocument doc(3, dir);
    ASSERT_TRUE(doc.Load().Ok);
    doc.CommitUnit(12, Unit("Edited", 5));
    const TMobData edited = doc.Data();

    const QByteArray path = QFile::encodeName(doc.FilePath());
    ASSERT_TRUE(QFile::remove(doc.FilePath()));
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    const int writer = ::open(path.constData(), O_RDWR | O_NONBLOCK); // a writer that sends nothing
    ASSERT_GE(writer, 0);
    EXPECT_EQ(doc.NewDiskChange(), TDiskChange::NotAFile);
    EXPECT_EQ(doc.NewDiskChange(), TDiskChange::None);
    TFileIdentity seen;
    EXPECT_EQ(doc.DiskChangeToAsk(&seen), TDiskChange::NotAFile);
    const TFileResult r = doc.Save({}, &seen);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.ChangedOnDisk);
    EXPECT_EQ(r.Message, "Unable to save " + doc.FilePath() + "\nit is a FIFO, not a file");
    EXPECT_TRUE(doc.Data() == edited);
    EXPECT_TRUE(doc.Dirty());
    ::close(writer);

    ASSERT_TRUE(QFile::remove(doc.FilePath()));
    EXPECT_EQ(doc.NewDiskChange(), TDiskChange::Removed); // and what comes next is new again
}

} // namespace
} // namespace vz
