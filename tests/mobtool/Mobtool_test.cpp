/*
 * Drives the mobtool command line through Tool, which takes the arguments and gives back the exit
 * code, the standard output and the error output. Apart from the usage test, the tests start from
 * a directory filled by the demo verb and then read, copy, export or check mobs in it. Exit codes
 * carry meaning: ExitOk for success, ExitError for a command that could not be done, and ExitFound
 * when check ran and found problems.
 */
#include "Mobcodec.h"
#include "Mobcsv.h"
#include "Mobverbs.h"
#include "Testdir.h"
#include "Toolrun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace vz;
using namespace vz::mobtool;

namespace {

using vztest::Tool;
using vztest::TRun;

// Each test gets its own directory, so it may resize files or add mobs without affecting the
// others. The tests rely on demo having written mobs 0, 11 and 12. If demo fails, the fatal
// assertion in SetUp keeps the test body from running.
class Mobtool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk); }
    vztest::TestDir dir;
};

} // namespace

TEST(MobtoolUse, HelpAndBadUse)
{
    const TRun help = Tool({"--help"});
    EXPECT_EQ(help.Rc, ExitOk);
    for (const char* verb :
         {"list DIR", "show DIR NN", "csv DIR NN", "copy DIR NN TODIR MM", "check DIR NN", "demo DIR"})
        EXPECT_TRUE(help.Out.contains(verb)) << verb;
    EXPECT_EQ(Tool({"show", "--help"}).Rc, ExitOk);

    // Several of these lie one step past a limit: mob numbers run from 0 to 50, units end at 249
    // and formations at 199. Others have too few or too many arguments, or give a record number
    // without saying which kind of record.
    const std::vector<QStringList> bad = {{},
                                          {"frobnicate"},
                                          {"list"},
                                          {"list", "a", "b"},
                                          {"show", "x", "51"},
                                          {"show", "x", "-1"},
                                          {"show", "x", "5", "tanks"},
                                          {"show", "x", "5", "--record", "3"},
                                          {"show", "x", "5", "units", "--record", "250"},
                                          {"show", "x", "5", "formations", "--record", "200"},
                                          {"show", "x", "5", "--bogus"},
                                          {"csv", "x"},
                                          {"copy", "a", "1", "b"},
                                          {"check", "a", "five"}};
    for (const QStringList& args : bad) {
        const TRun r = Tool(args);
        EXPECT_EQ(r.Rc, ExitError) << args.join(' ').toStdString();
        EXPECT_FALSE(r.Err.isEmpty()) << args.join(' ').toStdString();
        // Standard output must stay empty on an error, so that a script reading it does not take a
        // message for data.
        EXPECT_TRUE(r.Out.isEmpty()) << args.join(' ').toStdString();
    }
}

TEST_F(Mobtool, ListShowsTheMobListOfADirectory)
{
    const QStringList lines = Tool({"list", dir.Path()}).Lines();
    // Mobs 0 to 50 each have a line, with or without a file. The demo mobs 0, 11 and 12 are listed
    // plainly, while 1 and 50 carry a question mark.
    ASSERT_EQ(lines.size(), 51);
    EXPECT_EQ(lines[0], "MOB00 - West Germany");
    EXPECT_EQ(lines[1], " ? MOB01 - Egypt");
    EXPECT_EQ(lines[11], "MOB11 - USSR/CIS/Russia");
    EXPECT_EQ(lines[12], "MOB12 - USA");
    EXPECT_EQ(lines[50], " ? MOB50 - Vizuzor Scratch 8");

    // A directory without mobs is a valid, empty result; a directory that does not exist is an
    // error.
    vztest::TestDir empty;
    const TRun none = Tool({"list", empty.Path()});
    EXPECT_EQ(none.Rc, ExitOk);
    EXPECT_TRUE(none.Out.isEmpty());
    EXPECT_EQ(Tool({"list", empty.File("missing")}).Rc, ExitError);
}

TEST_F(Mobtool, AMobOfTheWrongSizeIsReadWithAWarning)
{
    QFile f(dir.File("mob12"));
    // One byte is added to the file. The extra byte is not fatal: the command still succeeds and
    // prints the mob, and the warning goes to the error output only.
    ASSERT_TRUE(f.resize(44501));
    const TRun r = Tool({"show", dir.Path(), "12"});
    EXPECT_EQ(r.Rc, ExitOk);
    EXPECT_EQ(r.Err,
              "mobtool: warning: mob12 is 44,501 bytes long, not 44,500: it may be damaged. Only its first "
              "44,500 bytes are read; saving cuts it.\n");
    EXPECT_FALSE(r.Out.isEmpty());
}

TEST_F(Mobtool, ShowListsRecordsAndOneRecordsFields)
{
    const QStringList units = Tool({"show", dir.Path(), "0", "units"}).Lines();
    ASSERT_EQ(units.size(), 249);
    EXPECT_EQ(units[0], "001 - HQ Team W");
    EXPECT_EQ(units[248], "249 - ");
    EXPECT_EQ(Tool({"show", dir.Path(), "11", "formations"}).Lines().size(), 199);
    // Without a kind, all three record lists are printed, plus three more lines: 700 in total.
    EXPECT_EQ(Tool({"show", dir.Path(), "12"}).Lines().size(), 3 + 249 + 249 + 199);

    const TRun unit = Tool({"show", dir.Path(), "0", "units", "--record", "1"});
    EXPECT_EQ(unit.Rc, ExitOk);
    for (const char* line : {"Name: HQ Team W", "ClassId: 55 (HQ)", "Wpn[1]: 1 (Rifle W)", "Wpn[3]: 0 (empty slot)",
                             "MoveClass: 0 (Default)", "Nation: 0 (West Germany)", "AvailFrom: 55 (1955)"})
        EXPECT_TRUE(unit.Lines().contains(line)) << line;
    // A slot value holds either a unit number or 1000 plus a formation number, with 0 for empty,
    // so 13 is shown as unit 13 and 1002 as formation 2.
    const TRun form = Tool({"show", dir.Path(), "0", "formations", "--record", "16"});
    for (const char* line : {"FormType: 2 (Company)", "Slots[1]: 13 (unit 13: MBT W2)",
                             "Slots[2]: 1002 (formation 2: Tank Plt W2)", "Slots[5]: 0 (empty)"})
        EXPECT_TRUE(form.Lines().contains(line)) << line;
    EXPECT_TRUE(Tool({"show", dir.Path(), "0", "weapons", "--record", "12"})
                    .Lines()
                    .contains("WpnClass: 6 (Guns,Howitzers < c. 101mm)"));

    const TRun missing = Tool({"show", dir.Path(), "5"});
    EXPECT_EQ(missing.Rc, ExitError);
    EXPECT_TRUE(missing.Err.contains("mobtool: File Load Error: Unable to find mob05\n"));
}

TEST_F(Mobtool, CsvWritesWhatTheMobWindowWould)
{
    // A relative directory is made absolute for the "File," line.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.Path()));
    const TRun r = Tool({"csv", ".", "12"});
    // The current directory belongs to the whole process, so it is put back before any assertion
    // can leave the test early.
    QDir::setCurrent(saved);
    ASSERT_EQ(r.Rc, ExitOk) << r.Err.toStdString();
    TMobData doc;
    ASSERT_TRUE(ReadMobFile(doc, 12, dir.Path()).Ok);
    const QString mobPath = dir.File("mob12");
    // The expected contents come from the same document and the absolute path, so these
    // comparisons also show that "." was resolved. The literal check of the first line below does
    // not depend on the CSV functions.
    EXPECT_EQ(dir.Read("mob12w.csv"), WeaponsCsv(doc, 12, mobPath));
    EXPECT_EQ(dir.Read("mob12u.csv"), UnitsCsv(doc, 12, mobPath));
    EXPECT_EQ(dir.Read("mob12f.csv"), FormationsCsv(doc, 12, mobPath));
    EXPECT_TRUE(dir.Read("mob12w.csv").startsWith(("File," + mobPath + ",\r\n").toLocal8Bit()));

    // A directory with the name of the output file makes opening it for writing fail, without
    // relying on file permissions.
    QDir(dir.Path()).mkdir("mob00w.csv");
    const TRun fail = Tool({"csv", dir.Path(), "0"});
    EXPECT_EQ(fail.Rc, ExitError);
    EXPECT_TRUE(fail.Err.contains("mobtool: Warning: Unable to open csv output file " + dir.File("mob00w.csv") + "\n"));
}

TEST_F(Mobtool, CopyWritesTheMobUnderAnotherNumber)
{
    vztest::TestDir to;
    const TRun r = Tool({"copy", dir.Path(), "11", to.Path(), "5"});
    ASSERT_EQ(r.Rc, ExitOk) << r.Err.toStdString();
    EXPECT_EQ(r.Out.trimmed(), to.File("mob05"));
    EXPECT_EQ(to.Read("mob05"), dir.Read("mob11"));

    // An ordinary file is given as the target directory, so mob05 cannot be created beneath it.
    to.Write("plain", "x");
    const TRun fail = Tool({"copy", dir.Path(), "11", to.File("plain"), "5"});
    EXPECT_EQ(fail.Rc, ExitError);
    EXPECT_TRUE(fail.Err.contains(QDir::toNativeSeparators(to.File("plain") + "/mob05")));
    EXPECT_EQ(Tool({"copy", dir.Path(), "7", to.Path(), "5"}).Rc, ExitError);
}

TEST_F(Mobtool, CheckReportsEveryKindOfProblem)
{
    // The demo mobs carry exactly one problem: the battle group over the limit.
    for (const char* n : {"0", "11", "12"}) {
        const TRun demo = Tool({"check", dir.Path(), n});
        EXPECT_EQ(demo.Rc, ExitFound);
        EXPECT_EQ(demo.Lines(), QStringList {"formation 25: 44 units, more than 40"}) << n;
    }

    auto doc = std::make_unique<TMobData>();
    // Only weapon 1 has a name, so unit 1's first weapon slot is valid, weapon 5 counts as empty,
    // and 250 is beyond the last weapon number, 249.
    doc->Weapons[1].Name = "Gun";
    TUnitRec& u1 = doc->Units[1];
    u1.Name = "A";
    u1.AvailFrom = 45;
    u1.AvailUntil = 99;
    u1.Wpn[1] = 1;
    u1.Wpn[2] = 5;
    u1.Wpn[4] = 250;
    TUnitRec& u2 = doc->Units[2];
    u2.Name = "B";
    u2.AvailFrom = 80;
    u2.AvailUntil = 70;
    // Unit 3 has no problems, which lets the formations below use it without adding lines of their
    // own.
    doc->Units[3].Name = "C";
    doc->Units[3].AvailFrom = 60;
    doc->Units[3].AvailUntil = 90;
    doc->Units[4].Wpn[1] = 9; // unnamed: not checked
    TFormationRec& f1 = doc->Formations[1];
    f1.Name = "F";
    f1.AvailFrom = 60;
    f1.AvailUntil = 100;
    // Slot 1 earns two lines: formation 2 is empty, and the first slot must hold a unit. The value
    // 300 lies between the unit and the formation numbers. Formation 3 ends in 1990 while
    // formation 1 runs to 2000, so slot 4 is reported for 1991 to 2000.
    f1.Slots[1] = 1002;
    f1.Slots[2] = 300;
    f1.Slots[3] = 7;
    f1.Slots[4] = 1003;
    TFormationRec& f3 = doc->Formations[3];
    f3.Name = "Big";
    f3.AvailFrom = 60;
    f3.AvailUntil = 90;
    for (int s = 1; s <= 10; ++s)
        f3.Slots[s] = 3;
    TFormationRec& f4 = doc->Formations[4];
    f4.Name = "Over";
    f4.AvailFrom = 60;
    f4.AvailUntil = 90;
    f4.Slots[1] = 3;
    for (int s = 2; s <= 6; ++s)
        f4.Slots[s] = 1003; // 1 + 5 x 10 = 51 units
    ASSERT_TRUE(WriteMobFile(*doc, 20, dir.Path()).Ok);

    const TRun r = Tool({"check", dir.Path(), "20"});
    EXPECT_EQ(r.Rc, ExitFound);
    // The order is part of the test: units come before formations, and the lines about one record
    // stay together.
    EXPECT_EQ(r.Lines(),
              (QStringList {
                  "unit 1: weapon slot 2 names weapon 5, which is empty",
                  "unit 1: weapon slot 4 names no weapon (250)",
                  "unit 1: years 1945..1999 outside 1950..1999",
                  "unit 2: years reversed (1980..1970)",
                  "formation 1: slot 1 names formation 2, which is empty",
                  "formation 1: slot 2 value 300 names nothing",
                  "formation 1: slot 3 names unit 7, which is empty",
                  "formation 1: slot 1 is not a unit (1002)",
                  "formation 1: years 1960..2000 outside 1950..1999",
                  "formation 1: slot 4 (formation 003 - Big) is not available 1991 to 2000",
                  "formation 4: 51 units, more than 40",
              }));

    TMobData clean;
    // 1950 and 1999 are the outermost years allowed, so this also shows that both ends of the
    // range are included.
    clean.Units[1].Name = "Ok";
    clean.Units[1].AvailFrom = 50;
    clean.Units[1].AvailUntil = 99;
    ASSERT_TRUE(WriteMobFile(clean, 21, dir.Path()).Ok);
    const TRun ok = Tool({"check", dir.Path(), "21"});
    EXPECT_EQ(ok.Rc, ExitOk);
    EXPECT_TRUE(ok.Out.isEmpty());
    EXPECT_EQ(Tool({"check", dir.Path(), "22"}).Rc, ExitError);
}
