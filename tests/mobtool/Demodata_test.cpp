/*
 * Checks the generated demo mobs first as records in memory, then as files on disk. MakeDemoMob
 * builds the data for one number, and the first test counts and cross-checks its records.
 * WriteDemo then runs into two separate folders, whose files must match byte for byte, and the
 * units of the same in-memory mobs say which pictures have to exist. Both tests walk DemoMobs, so
 * a number added there is covered by both.
 */
#include "Demodata.h"
#include "Formcount.h"
#include "Mobpaths.h"
#include "Testdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <set>

using namespace vz;
using namespace vz::mobtool;

TEST(Demodata, EachMobIsAPlausibleOrderOfBattle)
{
    for (int number : DemoMobs) {
        SCOPED_TRACE(number);
        const auto doc = MakeDemoMob(number);
        std::set<std::string> names;
        int units = 0, weapons = 0, formations = 0, overLimit = 0, companiesWithPlatoons = 0;
        std::set<int> classes;
        for (const TUnitRec& u : doc->Units) {
            if (u.IsEmpty())
                continue;
            ++units;
            // The prefix keeps the kinds apart in the one set: a unit and a weapon may share a
            // name, two units may not.
            EXPECT_TRUE(names.insert("u" + u.Name.Str()).second) << u.Name.Str();
            EXPECT_EQ(u.Nation, number);
            classes.insert(u.ClassId);
        }
        for (const TWeaponRec& w : doc->Weapons)
            if (!w.IsEmpty()) {
                ++weapons;
                EXPECT_TRUE(names.insert("w" + w.Name.Str()).second) << w.Name.Str();
            }
        for (int f = 1; f <= MaxFormations; ++f) {
            const TFormationRec& r = doc->Formations[f];
            if (r.IsEmpty())
                continue;
            ++formations;
            EXPECT_TRUE(names.insert("f" + r.Name.Str()).second) << r.Name.Str();
            overLimit += CountFormationUnits(*doc, SlotValues(r)) > FormationUnitLimit;
            // The kind test comes first so that only a slot naming a formation is turned into an
            // index; subtracting the base from a unit's number would index out of range.
            if (r.FormType == 2)
                for (uint16_t v : r.Slots)
                    companiesWithPlatoons +=
                        SlotKind(v) == TSlotKind::Formation && doc->Formations[v - SubFormationBase].FormType == 1;
        }
        EXPECT_GE(units, 24);
        EXPECT_GE(weapons, 24);
        EXPECT_GE(formations, 24);
        // Exactly one formation breaks the limit, which gives the check verb something to report:
        // the Jsonout test expects over-unit-limit as mob 12's first problem.
        EXPECT_EQ(overLimit, 1);
        EXPECT_GT(companiesWithPlatoons, 0);
        for (int aircraft : {44, 47, 50})
            EXPECT_TRUE(classes.count(aircraft)) << aircraft;
    }
    EXPECT_TRUE(*MakeDemoMob(11) == *MakeDemoMob(11));
    EXPECT_FALSE(*MakeDemoMob(0) == *MakeDemoMob(12));
}

TEST(Demodata, WritesMobsAndOnePictureForEveryUnitPicture)
{
    vztest::TestDir a, b;
    const TDemoResult r = WriteDemo(a.Path());
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    ASSERT_TRUE(WriteDemo(b.Path()).Ok);
    for (int number : DemoMobs) {
        const QString name = MobFileName(number);
        EXPECT_EQ(a.Read(name).size(), MobFileSize);
        EXPECT_EQ(a.Read(name), b.Read(name));
        const auto doc = MakeDemoMob(number);
        for (const TUnitRec& u : doc->Units) {
            if (u.IsEmpty())
                continue;
            const QString pic = "pic/" + PictureFileName(u.Picture);
            const QImage img(a.File(pic));
            ASSERT_FALSE(img.isNull()) << pic.toStdString();
            EXPECT_EQ(img.size(), QSize(160, 80));
            EXPECT_EQ(a.Read(pic), b.Read(pic)) << pic.toStdString();
        }
    }
    EXPECT_EQ(PictureFileName(7), "pm00007.bmp");
    // Units sharing a picture share its file, so the count is taken from the folder and not from
    // the units.
    EXPECT_EQ(r.Written.size(), 3 + int(QDir(a.File("pic")).entryList(QDir::Files).size()));

    // A plain file stands where the folder should go, so nothing can be written below it.
    a.Write("blocked", "x");
    EXPECT_FALSE(WriteDemo(a.File("blocked")).Ok);
}
