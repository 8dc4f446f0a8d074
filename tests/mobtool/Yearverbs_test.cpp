// mobtool over the years: check's member-years rule, available, timeline.
#include "Mobcodec.h"
#include "Testdir.h"
#include "Timelinedraw.h"
#include "Toolrun.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace vz;
using namespace vz::mobtool;
using vztest::Tool;
using vztest::TRun;

namespace {

// Writes mob 11 with two units, two weapons and two formations, one inside the other, whose years
// overlap only in part, and runs check, available and timeline on it. SetUp saves the mob into the
// test's own directory, and the verbs read it back from there. Answers in text and JSON are
// compared in full, while pictures are judged by their size, since a timeline page grows by a
// fixed height for each row. Years are stored as an offset from 1900, so 72 stands for 1972.
class Yearverbs : public testing::Test {
protected:
    void SetUp() override
    {
        TMobData doc;
        doc.Weapons[4].Name = "125mm";
        doc.Weapons[5].Name = "30mm";
        // The last argument is the number of the weapon put in slot 1. A year fits in a byte,
        // which gives 1900 to 2155, the same range that available accepts.
        auto unit = [&](int n, const char* name, int cls, int from, int until, int wpn) {
            doc.Units[n].Name = name;
            doc.Units[n].ClassId = uint8_t(cls);
            doc.Units[n].AvailFrom = uint8_t(from);
            doc.Units[n].AvailUntil = uint8_t(until);
            doc.Units[n].Wpn[1] = uint8_t(wpn);
        };
        unit(12, "T-72A", 5, 72, 90, 4);
        unit(45, "BMP-2", 1, 80, 99, 5);
        // The platoon starts in 1970 but its one member, unit 45, starts in 1980. That leaves 1970
        // to 1979 for check to report.
        TFormationRec& plt = doc.Formations[20];
        plt.Name = "Mech Plt";
        plt.AvailFrom = 70;
        plt.AvailUntil = 99;
        plt.Slots[1] = 45;
        TFormationRec& coy = doc.Formations[17];
        coy.Name = "Tank Coy";
        coy.AvailFrom = 72;
        coy.AvailUntil = 90;
        coy.Slots[1] = 12;
        // A slot holds a unit's number as it is and a formation's number plus 1000, so 1020 puts
        // formation 20 in the company.
        coy.Slots[3] = 1020;
        // A fatal failure in SetUp keeps the test body from running, so no test looks at a
        // directory without its mob.
        ASSERT_TRUE(WriteMobFile(doc, 11, dir.Path()).Ok);
    }
    vztest::TestDir dir;
};

// The platoon itself covers all the company's years, 1972 to 1990. The gap lies one level down,
// where unit 45 starts in 1980, so formation 17 is reported for 1972 to 1979 with a path of two
// steps.
TEST_F(Yearverbs, CheckReportsMembersMissingInTheFormationsYears)
{
    const TRun text = Tool({"check", dir.Path(), "11"});
    EXPECT_EQ(text.Rc, ExitFound);
    EXPECT_EQ(text.Lines(),
              (QStringList {
                  "formation 17: slot 3 (formation 020 - Mech Plt) > slot 1 (unit 045 - BMP-2) is not "
                  "available 1972 to 1979",
                  "formation 20: slot 1 (unit 045 - BMP-2) is not available 1970 to 1979",
              }));

    const TRun json = Tool({"check", dir.Path(), "11", "--json"});
    EXPECT_EQ(json.Rc, ExitFound);
    // Taken by value, because the parsed object is a temporary that is gone after this statement.
    const auto problems = nlohmann::json::parse(json.Out.toStdString())["Problems"];
    // Stops the test before the first element is used if the list is shorter than expected.
    ASSERT_EQ(problems.size(), 2u);
    const auto& p = problems[0];
    EXPECT_EQ(p["Rule"], "member-years");
    EXPECT_EQ(p["Kind"], "formations");
    EXPECT_EQ(p["Number"], 17);
    EXPECT_EQ(p["Missing"], nlohmann::json::parse(R"([{"From": 1972, "Until": 1979}])"));
    // The path runs from the reported formation inwards: first its own slot, then the slot within
    // the formation found there.
    EXPECT_EQ(p["Path"], nlohmann::json::parse(R"([{"Slot": 3, "Kind": "formations", "Number": 20},
                                                   {"Slot": 1, "Kind": "units", "Number": 45}])"));
    EXPECT_EQ(p["Message"], text.Lines()[0].toStdString());
}

// Both end years count as available: unit 12 is listed in 1972 and still in 1990, but not in 1971
// or 1991. A weapon follows the units that carry it, so 30mm appears with unit 45. Headings stay
// even when nothing is under them.
TEST_F(Yearverbs, AvailableBeforeInsideAndAfterARecordsYears)
{
    struct Case {
        const char* Year;
        QStringList Lines;
    };
    const Case cases[] = {
        {"1971", {"Units", "Weapons", "Formations", "020 - Mech Plt"}},
        {"1972", {"Units", "012 - T-72A", "Weapons", "004 - 125mm", "Formations", "017 - Tank Coy", "020 - Mech Plt"}},
        {"1990",
         {"Units", "012 - T-72A", "045 - BMP-2", "Weapons", "004 - 125mm", "005 - 30mm", "Formations", "017 - Tank Coy",
          "020 - Mech Plt"}},
        {"1991", {"Units", "045 - BMP-2", "Weapons", "005 - 30mm", "Formations", "020 - Mech Plt"}},
        {"2000", {"Units", "Weapons", "Formations"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Year);
        const TRun r = Tool({"available", dir.Path(), "11", c.Year});
        EXPECT_EQ(r.Rc, ExitOk);
        EXPECT_EQ(r.Lines(), c.Lines);
    }
    // One kind: no heading. JSON: the kinds asked for.
    EXPECT_EQ(Tool({"available", dir.Path(), "11", "1985", "--kind=weapon"}).Lines(),
              (QStringList {"004 - 125mm", "005 - 30mm"}));
    const auto j = nlohmann::json::parse(
        Tool({"available", dir.Path(), "11", "1975", "--kind", "formations,units", "--json"}).Out.toStdString());
    // Objects compare without regard to the order of their keys, so this proves which kinds are
    // present, and that Weapons is absent, but not the order they are printed in.
    EXPECT_EQ(j, nlohmann::json::parse(R"({"Mob": 11, "Year": 1975,
        "Units": [{"Number": 12, "Name": "T-72A"}],
        "Formations": [{"Number": 17, "Name": "Tank Coy"}, {"Number": 20, "Name": "Mech Plt"}]})"));

    // The first two lie one year outside the range at either end. The third shows that two digits
    // are not taken as a year of the 1900s.
    for (const char* bad : {"1899", "2156", "85", "x"}) {
        const TRun r = Tool({"available", dir.Path(), "11", bad});
        EXPECT_EQ(r.Rc, ExitError) << bad;
        EXPECT_TRUE(r.Err.contains("not a year (1900..2155)")) << bad;
    }
    EXPECT_EQ(Tool({"available", dir.Path(), "11", "1980", "--kind=tanks"}).Rc, ExitError);
}

// The number of rows of a page of the given height.
int RowsOf(const QSize& page, const TYearAxis& axis)
{
    const TTimelineMetrics m;
    // A page for no rows has just the fixed parts, so what remains is rows times RowHeight. The
    // division drops a remainder, which is why the caller compares the exact size as well.
    return (page.height() - TimelinePageSize(0, axis, m).height()) / m.RowHeight;
}

TEST_F(Yearverbs, TimelineWritesPngAndSvgOfEveryRow)
{
    const TYearAxis axis;
    struct Case {
        const char* Kind;
        const char* File;
        int Rows; // headings and records
    };
    const Case cases[] = {
        {"units", "u.png", 4}, // two classes, one unit each
        {"formations", "f.svg", 3}, // one page, two formations
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const QString path = dir.File(c.File);
        const TRun r = Tool({"timeline", dir.Path(), "11", "--kind", c.Kind, "-o", path});
        ASSERT_EQ(r.Rc, ExitOk) << r.Err.toStdString();
        // The verb prints the path it wrote and nothing else.
        EXPECT_EQ(r.Lines(), QStringList {path});
        QSize size;
        if (QString(c.File).endsWith(".png")) {
            const QImage image(path);
            ASSERT_FALSE(image.isNull());
            size = image.size();
        } else {
            QSvgRenderer svg(path);
            ASSERT_TRUE(svg.isValid());
            size = svg.defaultSize();
        }
        EXPECT_EQ(size, TimelinePageSize(c.Rows, axis));
        EXPECT_EQ(RowsOf(size, axis), c.Rows);
    }
    // Without -o the units page is the default, and drawn the same in both formats.
    ASSERT_EQ(Tool({"timeline", dir.Path(), "11", "-o", dir.File("d.svg")}).Rc, ExitOk);
    // Compares with u.png, which the loop above left in the directory, so that case has to run
    // first.
    EXPECT_EQ(QSvgRenderer(dir.File("d.svg")).defaultSize(), QImage(dir.File("u.png")).size());
}

TEST_F(Yearverbs, TimelineRefusesWhatItCannotWrite)
{
    // A directory that bears the picture's name, so that the path exists but cannot be written as
    // a file.
    QDir(dir.Path()).mkdir("taken.png");
    const QString missing = dir.File("no/such/t.png");
    const TRun failed = Tool({"timeline", dir.Path(), "11", "-o", missing});
    EXPECT_EQ(failed.Rc, ExitError);
    EXPECT_TRUE(failed.Err.contains("Unable to save " + missing)) << failed.Err.toStdString();
    const TRun folder = Tool({"timeline", dir.Path(), "11", "-o", dir.File("taken.png")});
    EXPECT_EQ(folder.Rc, ExitError);
    EXPECT_TRUE(folder.Err.contains("Unable to save " + dir.File("taken.png")));
    // Hidden entries are listed too, so a temporary file left behind by a failed save would show
    // up here.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList {"mob11", "taken.png"}));

    EXPECT_EQ(Tool({"timeline", dir.Path(), "11"}).Rc, ExitError); // no -o
    EXPECT_EQ(Tool({"timeline", dir.Path(), "11", "-o", dir.File("t.gif")}).Rc, ExitError);
    EXPECT_EQ(Tool({"timeline", dir.Path(), "11", "--kind=weapons", "-o", dir.File("t.png")}).Rc, ExitError);
    EXPECT_EQ(Tool({"timeline", dir.Path(), "12", "-o", dir.File("t.png")}).Rc, ExitError); // no mob12
    // The same listing again: none of the four refused calls above may have created its picture.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList {"mob11", "taken.png"}));
}

// The program itself draws without a display, whatever platform the caller chose.
TEST_F(Yearverbs, TimelineProgramNeedsNoDisplay)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    // The xcb platform needs an X server, and both display variables are gone, so a program that
    // obeyed this setting could not start.
    env.insert("QT_QPA_PLATFORM", "xcb");
    tool.setProcessEnvironment(env);
    tool.start(VZ_TEST_MOBTOOL, {"timeline", dir.Path(), "11", "-o", dir.File("p.png")});
    // The exit code has a meaning only after the process has ended, so the test stops if that
    // takes longer than 30 seconds.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    // Four rows, as for the units page above: two class headings and two units.
    EXPECT_EQ(QImage(dir.File("p.png")).size(), TimelinePageSize(4, TYearAxis {}));
}

} // namespace
