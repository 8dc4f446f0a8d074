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
    // The braces start every flag as false, which is the case of a folder without mobs.
    vz::TMobPresence found {};
    EXPECT_TRUE(vz::MobListLines(found).isEmpty());
    EXPECT_EQ(vz::FirstFoundMob(found), -1);
    // One number from the middle and the last valid one. A single find is enough to bring back all
    // 51 lines, with the missing mobs marked by " ? ".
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
    // Only MOB03, mob07 and Mob41 count: case is ignored, but the name must be "mob" and exactly
    // two digits from 00 to 50. So mob5 is too short, mob051 too long, mob51 out of range, and
    // mob06 below is a folder.
    for (const char* name : {"MOB03", "mob07", "Mob41", "mob5", "mob051", "mob05.bak", "mob51", "xmob07"})
        dir.Write(name, "x");
    QDir(dir.Path()).mkdir("mob06");
    for (int i = 0; i < 2000; ++i)
        dir.Write(QStringLiteral("notes%1.txt").arg(i), {});
    const QStringList lines = vz::MobListLines(vz::ScanMobDirectory(dir.Path()));
    ASSERT_EQ(lines.size(), 51);
    for (int n = 0; n <= 50; ++n) {
        // The number is padded to two digits, so 3 gives "MOB03 - ".
        const QString line = QStringLiteral("MOB%1 - ").arg(n, 2, 10, QLatin1Char('0')) + vz::NationName(n);
        EXPECT_EQ(lines[n], n == 3 || n == 7 || n == 41 ? line : " ? " + line) << n;
    }
}

TEST(Mobslots, FirstFreeSlotWithinMaxOpen)
{
    vz::TMobSlots reg;
    QObject a, b;
    // With a limit of 2 the usable slots are 1 and 2; FirstFree returns 0 when both are taken.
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
    // The limit is held between 1 and 10: 0 becomes 1 and 25 becomes 10.
    for (int m : {0, 25}) {
        reg.Reset(m);
        EXPECT_EQ(reg.MaxOpen(), m < 1 ? 1 : 10);
    }
}

TEST(Moblist, TypeAheadFindsTheMobByNumberOrNationName)
{
    // Finds the expected number by name, so the cases below do not depend on where a nation stands
    // in the table.
    auto first = [](const QString& nation) {
        for (int n = 0; n <= 50; ++n)
            if (vz::NationName(n) == nation)
                return n;
        return -1;
    };
    // Typed is the whole text so far and Current the row before the search. Typing 1 and then 2
    // goes to mob 1 and on to mob 12, while "51" matches nothing and gives -1.
    struct Case {
        QString Typed;
        int Current;
        int Expected;
    } cases[] = {
        {"5", 0, 5},
        {"05", 0, 5},
        {"50", 0, 50},
        {"1", 0, 1},
        {"12", 1, 12},
        {"0", 7, 0},
        {"1", 12, 1},
        {"51", 0, -1},
        {"jap", 0, first("Japan")},
        {"US", 0, first("USSR/CIS/Russia")},
        {"USA", first("USSR/CIS/Russia"), first("USA")},
        {"west g", 3, 0},
        {"xyz", 4, -1},
        {"", 4, -1},
        // Kept while it still matches; the same key again steps on.
        {"u", first("USA"), first("USA")},
        {"uu", first("USA"), first("USMC")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vz::TypeAheadMob(c.Typed, c.Current), c.Expected) << c.Typed.toStdString() << " from " << c.Current;
}

} // namespace
