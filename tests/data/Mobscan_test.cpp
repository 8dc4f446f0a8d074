// Finding mob files by name in any letter case: the scan of a folder, the test of one
// number, and the path read and overwritten.
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Testdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

using namespace vz;

namespace {

// Mob files in several spellings among look-alikes, links and many other entries.
// Returns the numbers that hold a mob file.
std::set<int> MakeMixedFolder(const vztest::TestDir& dir)
{
    for (const char* name : {"mob00", "MOB01", "Mob02", "mOB03", "Mob03", "mOb49", "moB50"})
        dir.Write(name, "x");
    for (const char* name : {"mob5", "mob005", "mob051", "mob05.bak", "mob51", "mob99", "amob05", "mobxx", "mob0x",
                             "mob-1", ".mob03", "mob 3", "mob\xd9\xa3\xd9\xa4"})
        dir.Write(QFile::decodeName(name), "x");
    QDir d(dir.Path());
    d.mkdir("mob06");
    d.mkdir("MOB07");
    d.mkdir("elsewhere");
    dir.Write("elsewhere/mob08", "x");
    QFile::link(dir.File("elsewhere/mob08"), dir.File("Mob08")); // a link to a file
    QFile::link(dir.File("elsewhere"), dir.File("mob09")); // a link to a folder
    QFile::link(dir.File("gone"), dir.File("mob10")); // a link to nowhere: no mob file
    for (int i = 0; i < 3000; ++i)
        dir.Write(QStringLiteral("other%1.dat").arg(i), {});
    return {0, 1, 2, 3, 8, 49, 50};
}

// Adds long-named empty files until the folder's own size is at least bytes (a large
// folder is looked up name by name instead of read).
void GrowFolder(const vztest::TestDir& dir, qint64 bytes)
{
    const QString filler(200, QLatin1Char('f'));
    for (int i = 0; QFileInfo(dir.Path()).size() < bytes && i < 60000; ++i)
        dir.Write(filler + QString::number(i), {});
}

TEST(Mobscan, FindsEveryMobFileOnceAmongLookAlikesInSmallAndLargeFolders)
{
    vztest::TestDir dir;
    const std::set<int> mobs = MakeMixedFolder(dir);
    for (const bool large : {false, true}) {
        if (large)
            GrowFolder(dir, 1 << 20);
        const TMobPresence found = ScanMobFiles(dir.Path());
        for (int n = 0; n <= MaxMobNumber; ++n) {
            const bool want = mobs.count(n) == 1;
            EXPECT_EQ(found[size_t(n)], want) << n << (large ? " large" : " small");
            EXPECT_EQ(MobFileExists(dir.Path(), n), want) << n << (large ? " large" : " small");
        }
        // The entries: the same files by the same rule of names, and what else is named like a mob.
        const TMobEntries entries = ScanMobEntries(dir.Path());
        for (int n = 0; n <= MaxMobNumber; ++n) {
            const TMobEntry& e = entries[size_t(n)];
            EXPECT_EQ(IsRegularKind(e.Kind), mobs.count(n) == 1) << n << (large ? " large" : " small");
            if (IsRegularKind(e.Kind)) {
                EXPECT_EQ(e.Path, MobFilePath(dir.Path(), n)) << n << (large ? " large" : " small");
            }
        }
        EXPECT_EQ(entries[6].Kind, TFileKind::Folder);
        EXPECT_EQ(entries[7].Path, dir.File("MOB07"));
        EXPECT_EQ(entries[10].Kind, TFileKind::DanglingLink);
        EXPECT_EQ(entries[5].Kind, TFileKind::Missing);
    }
    EXPECT_FALSE(MobFileExists(dir.Path(), 51));
    EXPECT_FALSE(MobFileExists(dir.Path(), -1));
    EXPECT_EQ(ScanMobFiles(dir.File("nowhere")), TMobPresence {});
    EXPECT_EQ(ScanMobFiles(QString()), TMobPresence {});
}

TEST(Mobscan, MobFilePathTakesTheExistingSpellingElseTheLowerCaseName)
{
    vztest::TestDir dir;
    MakeMixedFolder(dir);
    struct TCase {
        int Number;
        const char* Name;
    };
    for (const bool large : {false, true}) {
        if (large)
            GrowFolder(dir, 1 << 20);
        for (const TCase& c : {TCase {0, "mob00"}, TCase {1, "MOB01"}, TCase {2, "Mob02"}, TCase {3, "Mob03"},
                               TCase {8, "Mob08"}, TCase {10, "mob10"}, TCase {50, "moB50"}, TCase {5, "mob05"},
                               TCase {6, "mob06"}, TCase {7, "mob07"}, TCase {9, "mob09"}})
            EXPECT_EQ(MobFilePath(dir.Path(), c.Number).toStdString(), dir.File(c.Name).toStdString())
                << c.Number << (large ? " large" : " small");
    }
}

TEST(Mobscan, FindFileNoCasePrefersTheExactNameThenByteOrder)
{
    vztest::TestDir dir;
    for (const char* name : {"pm00012.bmp", "PM00012.BMP", "Pm00034.Bmp", "pM00034.bmp", "pm00056.BMP"})
        dir.Write(name, "x");
    QDir(dir.Path()).mkdir("Folder");
    struct TCase {
        const char* Asked;
        const char* Found; // nullptr: none
    };
    for (const TCase& c : {TCase {"pm00012.bmp", "pm00012.bmp"}, TCase {"PM00012.BMP", "PM00012.BMP"},
                           TCase {"pm00034.bmp", "Pm00034.Bmp"}, TCase {"pm00056.bmp", "pm00056.BMP"},
                           TCase {"folder", "Folder"}, TCase {"pm00078.bmp", nullptr}, TCase {"pm0001", nullptr}})
        EXPECT_EQ(FindFileNoCase(dir.Path(), c.Asked).toStdString(), c.Found ? dir.File(c.Found).toStdString() : "")
            << c.Asked;
    EXPECT_EQ(FindFileNoCase(dir.File("nowhere"), "pm00012.bmp"), QString());
}

} // namespace
