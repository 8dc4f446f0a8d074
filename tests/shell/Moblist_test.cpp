// Mob list lines and the registry of open mob windows.
#include "Moblist.h"
#include "Mobslots.h"
#include "Reftables.h"
#include "Testdir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(Moblist, LinesMarkMissingFilesAndVanishWhenNoneIsFound)
{
    vz::TMobPresence found {};
    EXPECT_TRUE(vz::MobListLines(found).isEmpty());
    EXPECT_EQ(vz::FirstFoundMob(found), -1);
    found[42] = true;
    found[50] = true;
    const QStringList lines = vz::MobListLines(found);
    ASSERT_EQ(lines.size(), 51);
    EXPECT_EQ(lines[0], " ? MOB00 - " + vz::NationName(0));
    EXPECT_EQ(lines[42], "MOB42 - " + vz::NationName(42));
    EXPECT_EQ(lines[50], "MOB50 - " + vz::NationName(50));
    EXPECT_EQ(vz::FirstFoundMob(found), 42);
}

TEST(Moblist, FolderWithLookAlikesListsExactlyItsMobFiles)
{
    vztest::TestDir dir;
    for (const char* name : {"MOB03", "mob07", "Mob41", "mob5", "mob051", "mob05.bak", "mob51", "xmob07"})
        dir.Write(name, "x");
    QDir(dir.Path()).mkdir("mob06");
    for (int i = 0; i < 2000; ++i)
        dir.Write(QStringLiteral("notes%1.txt").arg(i), {});
    const QStringList lines = vz::MobListLines(vz::ScanMobDirectory(dir.Path()));
    ASSERT_EQ(lines.size(), 51);
    for (int n = 0; n <= 50; ++n) {
        const QString line = QStringLiteral("MOB%1 - ").arg(n, 2, 10, QLatin1Char('0')) + vz::NationName(n);
        EXPECT_EQ(lines[n], n == 3 || n == 7 || n == 41 ? line : " ? " + line) << n;
    }
}

TEST(Mobslots, FirstFreeSlotWithinMaxOpen)
{
    vz::TMobSlots reg;
    QObject a, b;
    reg.Reset(2);
    EXPECT_EQ(reg.FirstFree(), 1);
    EXPECT_FALSE(reg.AnyOpen());
    reg.Take(1, &a);
    reg.Take(reg.FirstFree(), &b);
    EXPECT_EQ(reg.FirstFree(), 0); // reg 3..10 are never used
    EXPECT_TRUE(reg.AnyOpen());
    reg.Release(1);
    EXPECT_EQ(reg.FirstFree(), 1);
    reg.Release(2);
    EXPECT_FALSE(reg.AnyOpen());
    for (int m : {0, 25}) {
        reg.Reset(m);
        EXPECT_EQ(reg.MaxOpen(), m < 1 ? 1 : 10);
    }
}

} // namespace
