// mobtool find: names holding a text in every mob of a folder.
#include "Mobcodec.h"
#include "Testdir.h"
#include "Toolrun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

using namespace vz;
using namespace vz::mobtool;
using vztest::Tool;
using vztest::TRun;

namespace {

TEST(Findverb, NamesHoldingTheTextInAnyCaseInEveryMob)
{
    vztest::TestDir dir;
    TMobData a;
    // Mob 11 holds the text in all three kinds and in both cases, with BMP-2 as a unit that must
    // stay out of the results.
    a.Units[12].Name = "T-72A";
    a.Units[13].Name = "t-72b";
    a.Weapons[3].Name = "125mm T-72";
    a.Formations[2].Name = "T-72 Coy";
    a.Units[14].Name = "BMP-2";
    ASSERT_TRUE(WriteMobFile(a, 11, dir.Path()).Ok);
    TMobData b;
    // The literals are split because the letter c is a hex digit and would be drawn into the
    // escape.
    b.Units[1].Name = "Char \xc9"
                      "clair"; // Latin-1 bytes: capital E with acute
    b.Units[2].Name = "\xe9"
                      "claireur";
    b.Units[3].Name = "T-72M1";
    ASSERT_TRUE(WriteMobFile(b, 2, dir.Path()).Ok);
    // Ten bytes are too few for a mob of 44500, so every search below meets a file it cannot use.
    dir.Write("mob05", QByteArray(10, 'x')); // left out, named

    struct Case {
        QStringList Args;
        int Rc;
        QStringList Lines;
    };
    // Results come by mob number, then units, weapons and formations, then record number. The
    // order given to --kind has no effect: "formations,units" still lists units first.
    const Case cases[] = {
        {{"t-72"},
         ExitOk,
         {"MOB02 unit 003 - T-72M1", "MOB11 unit 012 - T-72A", "MOB11 unit 013 - t-72b",
          "MOB11 weapon 003 - 125mm T-72", "MOB11 formation 002 - T-72 Coy"}},
        {{"T-72", "--kind=formations,units"},
         ExitOk,
         {"MOB02 unit 003 - T-72M1", "MOB11 unit 012 - T-72A", "MOB11 unit 013 - t-72b",
          "MOB11 formation 002 - T-72 Coy"}},
        {{QString::fromUtf8("\xc3\xa9"
                            "clair")}, // é, as a terminal gives it
         ExitOk,
         {QString::fromLatin1("MOB02 unit 001 - Char \xc9"
                              "clair"),
          QString::fromLatin1("MOB02 unit 002 - \xe9"
                              "claireur")}},
        {{"eclair"}, ExitFound, {}}, // an accent is a letter of its own
        {{"Leopard"}, ExitFound, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const TRun r = Tool(QStringList {"find", dir.Path()} + c.Args);
        EXPECT_EQ(r.Rc, c.Rc);
        EXPECT_EQ(r.Lines(), c.Lines);
        // The notice goes to the error stream and leaves the exit status to the search: ExitOk
        // with a match, ExitFound without one.
        EXPECT_EQ(r.Err, "mobtool: " + dir.File("mob05") + " left out: only 10 of 44500 bytes\n");
    }

    // The capital letter must also find the small one, so case folding has to reach beyond ASCII.
    const TRun json = Tool({"find", dir.Path(),
                            QString::fromUtf8("\xc3\x89"
                                              "CLAIR"),
                            "--json"});
    EXPECT_EQ(json.Rc, ExitOk);
    const auto j = nlohmann::json::parse(json.Out.toStdString());
    // Comparing parsed documents leaves spacing and key order free, but the order of the matches
    // still counts.
    EXPECT_EQ(j["Found"], nlohmann::json::parse(R"([
        {"Mob": 2, "Kind": "units", "Number": 1, "Name": "Char \u00c9clair"},
        {"Mob": 2, "Kind": "units", "Number": 2, "Name": "\u00e9claireur"}])"));
    EXPECT_EQ(j["LeftOut"][0]["Mob"], 5);

    // A missing folder or an unknown kind is an error, kept apart from a search that merely finds
    // nothing.
    EXPECT_EQ(Tool({"find", dir.File("nowhere"), "x"}).Rc, ExitError);
    EXPECT_EQ(Tool({"find", dir.Path(), "x", "--kind=tanks"}).Rc, ExitError);
}

} // namespace
