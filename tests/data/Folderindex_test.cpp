// The index of a folder's mobs: files read once, open documents preferred and
// followed, bad files left out and named.
#include "Folderindex.h"
#include "Mobcodec.h"
#include "Testdir.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace vz;

namespace {

TMobData Named(const char* unitName)
{
    TMobData doc;
    doc.Units[1].Name = unitName;
    return doc;
}

QByteArray Image(const char* unitName) { return EncodeMob(Named(unitName)); }

std::string UnitOne(const TFolderIndex& index, int n)
{
    const TMobData* mob = index.Mob(n);
    return mob ? mob->Units[1].Name.Str() : "(none)";
}

class Folderindex : public testing::Test {
protected:
    vztest::TestDir dir;
};

TEST_F(Folderindex, ReadsEveryMobFileOnceAndNamesTheOnesLeftOut)
{
    dir.Write("mob00", Image("Full"));
    dir.Write("MOB01", Image("Upper")); // any letter case
    dir.Write("mob02", EncodeMob(TMobData {})); // a mob without records
    dir.Write("mob03", QByteArray(120, 'x')); // too short
    dir.Write("mob04", QByteArray()); // no bytes at all
    ASSERT_EQ(mkfifo(qPrintable(dir.File("mob05")), 0600), 0); // would block a reader
    QDir(dir.Path()).mkdir("mob06");
    ASSERT_EQ(symlink("nowhere", qPrintable(dir.File("mob07"))), 0);
    dir.Write("mob08", Image("Lower"));
    dir.Write("Mob08", Image("Other")); // the lower-case name is the one read
    for (const char* lookAlike : {"mob9", "mob090", "mob51", "mob10.bak", "xmob11"})
        dir.Write(lookAlike, Image("No"));

    TFolderIndex index;
    index.SetFolder(dir.Path());
    EXPECT_EQ(index.Mobs(), (std::vector<int> {0, 1, 2, 8}));
    EXPECT_EQ(UnitOne(index, 0), "Full");
    EXPECT_EQ(UnitOne(index, 1), "Upper");
    EXPECT_EQ(UnitOne(index, 2), "");
    EXPECT_EQ(UnitOne(index, 8), "Lower");
    EXPECT_EQ(index.PathOf(1), dir.File("MOB01"));
    EXPECT_EQ(index.Problems(),
              (std::vector<TIndexProblem> {
                  {3, dir.File("mob03"), "only 120 of 44500 bytes"},
                  {4, dir.File("mob04"), "only 0 of 44500 bytes"},
                  {5, dir.File("mob05"), FileKindText(TFileKind::Fifo)},
                  {6, dir.File("mob06"), FileKindText(TFileKind::Folder)},
                  {7, dir.File("mob07"), FileKindText(TFileKind::DanglingLink)},
              }));
    EXPECT_EQ(index.FilesRead(), 6); // one read each; the FIFO, folder and link never opened

    // Nothing changed: nothing read again, nothing announced.
    QSignalSpy changed(&index, &TFolderIndex::MobChanged);
    index.FolderChanged();
    EXPECT_EQ(index.FilesRead(), 6);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(Folderindex, AnotherProgramsWritesAreSeenWhenTheFolderChanged)
{
    dir.Write("mob00", Image("Old"));
    dir.Write("mob01", Image("Gone"));
    TFolderIndex index;
    index.SetFolder(dir.Path());
    QSignalSpy changed(&index, &TFolderIndex::MobChanged);
    QSignalSpy problems(&index, &TFolderIndex::ProblemsChanged);

    dir.Write("mob00", Image("New")); // same size, in place
    ASSERT_TRUE(QFile::remove(dir.File("mob01")));
    dir.Write("mob02", Image("Born"));
    dir.Write("mob03", QByteArray(5, 'x'));
    index.FolderChanged();
    EXPECT_EQ(UnitOne(index, 0), "New");
    EXPECT_EQ(index.Mob(1), nullptr);
    EXPECT_EQ(UnitOne(index, 2), "Born");
    EXPECT_EQ(index.Mobs(), (std::vector<int> {0, 2}));
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed[0][0].toInt(), 0);
    EXPECT_EQ(changed[3][0].toInt(), 3);
    EXPECT_EQ(problems.count(), 1);
    EXPECT_EQ(index.FilesRead(), 5);

    // A short file made whole again comes back.
    dir.Write("mob03", Image("Whole"));
    index.FolderChanged();
    EXPECT_EQ(UnitOne(index, 3), "Whole");
    EXPECT_TRUE(index.Problems().empty());
}

TEST_F(Folderindex, AnOpenDocumentCountsAsItHoldsTheMob)
{
    dir.Write("mob04", Image("On disk"));
    TFolderIndex index;
    index.SetFolder(dir.Path());
    QSignalSpy changed(&index, &TFolderIndex::MobChanged);
    QSignalSpy records(&index, &TFolderIndex::RecordChanged);

    auto doc = std::make_unique<TMobDocument>(4, dir.Path());
    ASSERT_TRUE(doc->Load().Ok);
    index.AddDocument(doc.get());
    EXPECT_EQ(index.DocumentOf(4), doc.get());
    EXPECT_EQ(changed.count(), 1);

    // A commit and its undo are seen at once, record by record.
    TUnitRec u = doc->Data().Units[1];
    u.Name = "Committed";
    doc->CommitUnit(1, u);
    EXPECT_EQ(UnitOne(index, 4), "Committed");
    ASSERT_EQ(records.count(), 1);
    EXPECT_EQ(records[0][0].toInt(), 4);
    EXPECT_EQ(records[0][1].value<TRecordKind>(), TRecordKind::Unit);
    EXPECT_EQ(records[0][2].toInt(), 1);
    doc->Undo();
    EXPECT_EQ(UnitOne(index, 4), "On disk");
    EXPECT_EQ(records.count(), 2);

    // The document wins over its file, whatever the file now says; a reload of a new
    // version is seen as a change of the whole mob.
    dir.Write("mob04", Image("Changed"));
    index.FolderChanged();
    EXPECT_EQ(UnitOne(index, 4), "On disk");
    const int reads = index.FilesRead();
    changed.clear();
    ASSERT_TRUE(doc->Load(true).Ok);
    EXPECT_EQ(UnitOne(index, 4), "Changed");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(index.FilesRead(), reads); // the index read nothing for it

    // Closed: the file counts again, read once more since it changed after the last read.
    doc->CommitUnit(1, u);
    doc.reset();
    EXPECT_EQ(index.DocumentOf(4), nullptr);
    EXPECT_EQ(UnitOne(index, 4), "Changed");
    EXPECT_EQ(index.FilesRead(), reads + 1);
}

TEST_F(Folderindex, TheDocumentActivatedLastCountsAndOthersFoldersDoNot)
{
    dir.Write("mob06", Image("File"));
    vztest::TestDir elsewhere;
    elsewhere.Write("mob06", Image("Elsewhere"));
    TFolderIndex index;
    index.SetFolder(dir.Path());

    TMobDocument a(6, dir.Path()), b(6, dir.Path() + "/"), other(6, elsewhere.Path());
    for (TMobDocument* d : {&a, &b, &other})
        ASSERT_TRUE(d->Load().Ok);
    TUnitRec u = a.Data().Units[1];
    u.Name = "In A";
    a.CommitUnit(1, u);
    u.Name = "In B";
    b.CommitUnit(1, u);

    index.AddDocument(&a);
    index.AddDocument(&b);
    index.AddDocument(&other); // another folder's mob 6: does not count here
    EXPECT_EQ(UnitOne(index, 6), "In B");
    QSignalSpy records(&index, &TFolderIndex::RecordChanged);
    index.DocumentActivated(&a);
    EXPECT_EQ(UnitOne(index, 6), "In A");
    index.DocumentActivated(&other);
    EXPECT_EQ(UnitOne(index, 6), "In A");

    // Only the one that counts is followed.
    u.Name = "B again";
    b.CommitUnit(1, u);
    EXPECT_EQ(records.count(), 0);
    index.RemoveDocument(&a);
    EXPECT_EQ(UnitOne(index, 6), "B again");
    index.RemoveDocument(&b);
    EXPECT_EQ(UnitOne(index, 6), "File");

    // Another folder: that document counts there.
    index.SetFolder(elsewhere.Path());
    EXPECT_EQ(index.DocumentOf(6), &other);
}

} // namespace
