/*
 * Checks the CSV export of a mob byte for byte. Fixture builds one small mob holding the awkward
 * cases, WriteMobCsv exports it into a temporary directory, and the result is compared with Head
 * plus one of the three expected bodies. The builders that return text are also run on an empty
 * mob, without touching the disk. Fixture and the expected bodies describe the same data, so a
 * change to one needs the matching change in the other.
 */
#include "Mobcsv.h"
#include "Mobpaths.h"
#include "Testdir.h"
#include "Uirecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace vz;

namespace {

std::unique_ptr<TMobData> Fixture()
{
    auto d = std::make_unique<TMobData>();
    TWeaponRec& w = d->Weapons[1];
    w.Name = "MG 3";
    w.WpnClass = 5;
    w.Size = 1;
    w.ProjSize = 2;
    w.HEPen = 3;
    w.APPen = 4;
    w.HEKill = 5;
    w.APKill = 6;
    w.Accuracy = 7;
    w.Range = 8;
    w.SabotRange = 9;
    w.SabotPen = 10;
    w.HEATPen = 11;
    d->Weapons[2].Size = 40; // unnamed: not exported, but still named (empty) by units

    TUnitRec& u = d->Units[1];
    // The comma is deliberate: names are expected unquoted, so this unit's row holds 68 commas
    // against 67 in its heading.
    u.Name = "Leo, 1A5";
    u.Cost = 120;
    u.ClassId = 13;
    u.Size = 5;
    u.Men = 4;
    // Years count from 1900: 72 is expected in the file as 1972.
    u.AvailFrom = 72;
    u.AvailUntil = 99;
    u.FireControl = 1;
    u.Rangefinder = 14;
    u.Stabiliser = 5;
    u.Vision = 40;
    u.Speed = 30;
    u.SwimSpeed = 0;
    u.MoveClass = 4;
    u.RateOfFire = 6;
    // The four weapon slots cover the ways a name is looked up: 1 gives "MG 3", 0 gives a single
    // space, and both the unnamed weapon 2 and 250 give an empty name.
    u.Wpn[1] = 1;
    u.WpnHE[1] = 10;
    u.WpnAP[1] = 20;
    u.Wpn[2] = 0;
    u.Wpn[3] = 2;
    u.WpnHE[3] = 3;
    u.WpnAP[3] = 4;
    u.Wpn[4] = 250; // names no weapon
    // Steel gets 1 to 7 and HEAT 8 to 14, so a swapped facing or armour kind shows up in the row.
    for (int f = 1; f <= 7; ++f) {
        u.SteelArmour[f] = uint8_t(f);
        u.HeatArmour[f] = uint8_t(f + 7);
    }
    u.SabotAmmo = 15;
    u.HeatAmmo = 16;
    u.Survive = 17;
    u.Radio = 75;
    u.SmokeDischargers = 2;
    u.LoadCost = 9;
    u.Graphic = 300;
    // Taken through a signed 16-bit value this would print as -1.
    u.Picture = 65535;
    u.Nation = 0;
    d->Units[2].Cost = 99; // unnamed: left out

    TFormationRec& f1 = d->Formations[1];
    f1.Name = "1st Pz Coy";
    f1.Nation = 12;
    f1.AvailFrom = 65;
    f1.AvailUntil = 99;
    f1.Category = 10;
    f1.FormType = 2;
    // Slot values from 1000 up mean a formation, lower ones a unit: 1002 is written as formation
    // 2, "Pz Plt", while 300 is a unit without a name. Slot 6 stays unset and must give no line,
    // so the expected text goes from 5 to 7.
    f1.Slots[1] = 1;
    f1.Slots[2] = 1002;
    f1.Slots[3] = 300;
    f1.Slots[4] = 1250;
    f1.Slots[5] = 1000;
    f1.Slots[7] = 2; // an unnamed unit
    TFormationRec& f2 = d->Formations[2];
    f2.Name = "Pz Plt";
    f2.AvailFrom = 60;
    f2.AvailUntil = 95;
    f2.Category = 1;
    f2.FormType = 1;
    f2.Slots[1] = 1;
    return d;
}

// Fits mob 0 only, as the nation is fixed. The title brings its own trailing comma.
QByteArray Head(const QString& mobPath, const char* title)
{
    return "File," + QFile::encodeName(mobPath) + ",\r\nNation,West Germany,\r\n" + title + "\r\n";
}

const QByteArray WeaponsBody =
    "Number,Name,Class,Size,Proj Size,HE Pen,AP Pen,HE Kill,AP Kill,Accuracy,Range,Sabot Range,Sabot Pen,HEAT Pen,\r\n"
    "1,MG 3,5,1,2,3,4,5,6,7,8,9,10,11,\r\n";

const QByteArray UnitsBody =
    "Number,Name,Cost,Class ID,Class Description,Size,Men,Available From,Available Until,Fire Control,"
    "Rangefinder,Stabiliser,Vision,Speed,Swim Speed,Move Class, ,Rate Of Fire,Wpn 1,Wpn 1 Name,Wpn 1 HE,"
    "wpn 1 AP,Wpn 2,Wpn 2 Name,Wpn 2 HE,wpn 2 AP,Wpn 3,Wpn 3 Name,Wpn 3 HE,wpn 3 AP,Wpn 4,Wpn 4 Name,"
    "Wpn 4 HE,Wpn 4 AP,Steel Armour H/F,H/S,H/R,T/F,T/S,T/R,Top,Anti-HEAT Armour H/F,H/S,H/R,T/F,T/S,T/R,"
    "Top,Reactive Armour H/F,H/S,H/R,T/F,T/S,T/R,Top,Sabot Ammo,HEAT Ammo,Survive,Radio %,"
    "Smoke Dischargers,E/W,Lift,Load Cost,Graphic,Picture,Nation, ,\r\n"
    "1,Leo, 1A5,120,13,Main Battle Tank,5,4,1972,1999,1,14,5,40,30,0,4,Track,6,"
    "1,MG 3,10,20,0, ,0,0,2,,3,4,250,,0,0,"
    "1,2,3,4,5,6,7,8,9,10,11,12,13,14,0,0,0,0,0,0,0,"
    "15,16,17,75,2,0,0,9,300,65535,0,West Germany,\r\n";

// A separator line opens the list and another follows each formation, so a mob without formations
// still has one.
const QByteArray FormationsBody = " ,\r\n"
                                  "ID,1,Name,1st Pz Coy,\r\n"
                                  "Country,12 ,USA ,\r\n"
                                  "Available From,1965,\r\n"
                                  "Available Until,1999,\r\n"
                                  "Category,10 ,Battalion HQ.,\r\n"
                                  "Type,2 ,Company,\r\n"
                                  "1 ,1 ,Leo, 1A5, Unit,\r\n"
                                  "2 ,1002 ,Pz Plt,  Formation,\r\n"
                                  "3 ,300 ,, Unit,\r\n"
                                  "4 ,1250 ,,  Formation,\r\n"
                                  "5 ,1000 ,,  Formation,\r\n"
                                  "7 ,2 ,, Unit,\r\n"
                                  " ,\r\n"
                                  "ID,2,Name,Pz Plt,\r\n"
                                  "Country,0 ,West Germany ,\r\n"
                                  "Available From,1960,\r\n"
                                  "Available Until,1995,\r\n"
                                  "Category,1 ,Armour,\r\n"
                                  "Type,1 ,Platoon,\r\n"
                                  "1 ,1 ,Leo, 1A5, Unit,\r\n"
                                  " ,\r\n";

} // namespace

TEST(MobCsv, WritesTheThreeFilesExactly)
{
    vztest::TestDir dir;
    vztest::UiRecorder ui;
    const auto doc = Fixture();
    const TFileResult r = WriteMobCsv(*doc, 0, dir.Path());
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    const QString mobPath = dir.File("mob00");
    EXPECT_EQ(dir.Read("mob00w.csv"), Head(mobPath, "Weapons Data,") + WeaponsBody);
    EXPECT_EQ(dir.Read("mob00u.csv"), Head(mobPath, "Units Data,") + UnitsBody);
    EXPECT_EQ(dir.Read("mob00f.csv"), Head(mobPath, " Formations Data,") + FormationsBody);
    EXPECT_TRUE(ui.calls_.isEmpty());
}

// With no records the weapons text is three head lines plus the column heading, hence 4 line ends.
TEST(MobCsv, HeadingsAndAnEmptyMob)
{
    const TMobData empty {};
    const QString path = JoinPath(QDir::rootPath() + "game", "mob05");
    const QByteArray w = WeaponsCsv(empty, 5, path);
    EXPECT_EQ(w.count("\r\n"), 4);
    EXPECT_TRUE(w.startsWith("File," + QFile::encodeName(path) + ",\r\nNation,Japan,\r\nWeapons Data,\r\n"));
    const QByteArray u = UnitsCsv(empty, 5, path);
    const QByteArray heading = u.split('\n')[3];
    EXPECT_EQ(heading.count(','), 67);
    EXPECT_EQ(FormationsCsv(empty, 5, path).split('\n').size(), 5); // four lines and the end
}

// Pins the order weapons, units, formations: the failure in the middle leaves the first file in
// place and the last one never created.
TEST(MobCsv, AFileThatCannotBeWrittenStopsTheExport)
{
    vztest::TestDir dir;
    vztest::UiRecorder ui;
    // A directory of that name makes the open fail whatever the user's permissions, even for root.
    QDir(dir.Path()).mkdir("mob00u.csv"); // the units file cannot be made
    const auto doc = Fixture();
    const TFileResult r = WriteMobCsv(*doc, 0, dir.Path());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Path, dir.File("mob00u.csv"));
    EXPECT_EQ(ui.calls_, QStringList {"warning Unable to open csv output file " + dir.File("mob00u.csv")});
    EXPECT_FALSE(dir.Read("mob00w.csv").isEmpty());
    EXPECT_FALSE(QFile::exists(dir.File("mob00f.csv")));
}
