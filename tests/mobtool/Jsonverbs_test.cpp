// mobtool export, import and diff, run in-process on files in a temporary directory.
#include "Mobcodec.h"
#include "Mobverbs.h"
#include "Randmob.h"
#include "Testdir.h"
#include "Toolrun.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>
#include <memory>

using namespace vz;

namespace {

using vztest::TRun;
constexpr auto Mobtool = vztest::Tool;

// Hidden files are included so that a temporary file left behind by a failed import would show up.
// QDir sorts by name by default, so two listings can be compared directly.
QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(Jsonverbs, ExportThenImportGivesTheSameFile)
{
    vztest::TestDir from, to;
    for (uint32_t seed : {4u, 5u}) {
        const QByteArray image = vztest::RandomMobImage(seed);
        from.Write("mob07", image);
        const QString json = from.File("mob07.json");

        // The source is given as "07" here and as "7" below; both must mean mob 7.
        const TRun ex = Mobtool({"export", from.Path(), "07", "-o", json});
        ASSERT_EQ(ex.Rc, 0) << ex.Err.toStdString();
        // The target number differs from the source, so the JSON must not tie its records to the
        // mob they came from.
        const TRun im = Mobtool({"import", json, to.Path(), "12"});
        ASSERT_EQ(im.Rc, 0) << im.Err.toStdString();
        EXPECT_EQ(to.Read("mob12"), image) << "seed " << seed; // the second seed overwrites the first

        const TRun toStdout = Mobtool({"export", from.Path(), "7"});
        ASSERT_EQ(toStdout.Rc, 0);
        // Without -o the document goes to standard output, and it must be the same text that was
        // written to the file.
        EXPECT_EQ(toStdout.Out.toLatin1(), from.Read("mob07.json"));
    }
}

TEST(Jsonverbs, BadInputIsRefusedAndTheTargetStaysWhole)
{
    vztest::TestDir dir;
    const QByteArray image = vztest::RandomMobImage(8);
    dir.Write("mob03", image);
    ASSERT_EQ(Mobtool({"export", dir.Path(), "3", "-o", dir.File("good.json")}).Rc, 0);
    const std::string good = dir.Read("good.json").toStdString();

    // Each spoils the good text in one place: find the first occurrence of the
    // text after Anchor and replace From by To.
    const struct {
        // The anchor picks the record, since a key such as "Cost" occurs in many; an empty anchor
        // starts the search at the top. The numeric rows put digits in front of the existing
        // value, so the expected error is only the start of the number reported. Sixteen
        // characters put before a name pass the limit of 15 whatever the name was.
        std::string Anchor, From, To, Error;
    } cases[] = {
        {"", "\"Version\": 1,", "\"Version\": 1", "line 4, column 9: malformed JSON"},
        {"\"Number\": 12,", "\"Cost\"", "\"Costs\"", R"(unit 12: unknown field "Costs")"},
        {"\"Number\": 12,", "\"Cost\"", "\"Lift\"", R"(unit 12: duplicate field "Lift")"},
        {"\"Number\": 12,", "\"Graphic\": ", "\"Graphic\": 9999999", "unit 12 Graphic: 9999999"},
        {"\"Weapons\"", "\"Size\": ", "\"Size\": 999", "weapon 1 Size: 999"},
        {"\"Weapons\"", "\"Name\": \"", "\"Name\": \"1234567890123456", "weapon 1 Name: longer than 15 bytes"},
        {"\"Weapons\"", "\"Name\": \"", "\"Name\": \"\\u0000", "weapon 1 Name: holds a NUL byte"},
        {"\"Formations\"", "{\n      \"Number\": 1,", "{\n      \"Number\": 2,",
         "formation 1: Number is 2, expected 1"},
        {"\"Outside\"", "[\n", "[\n    {\"Offset\": 32515, \"Bytes\": \"01\"},\n",
         "outside run 1 (offset 32515): byte 32515 lies in a column entry"},
    };
    for (const auto& c : cases) {
        // Each case starts again from the good text, so exactly one fault is present and the error
        // can only come from it.
        std::string text = good;
        const auto anchor = text.find(c.Anchor);
        // Stops here when the export's layout has changed; otherwise the replace below would be
        // given an invalid position and throw.
        ASSERT_NE(anchor, std::string::npos) << c.Anchor;
        const auto at = text.find(c.From, anchor);
        ASSERT_NE(at, std::string::npos) << c.From;
        text.replace(at, c.From.size(), c.To);
        dir.Write("bad.json", QByteArray::fromStdString(text));
        // Listed after bad.json is written, so the only thing that can change the list is the
        // import itself.
        const QStringList before = Entries(dir.Path());

        const TRun r = Mobtool({"import", dir.File("bad.json"), dir.Path(), "3"});
        EXPECT_EQ(r.Rc, 2) << c.Error;
        EXPECT_TRUE(r.Err.contains(QString::fromStdString(c.Error))) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(dir.File("bad.json"))) << r.Err.toStdString();
        // The import aims at the very mob the JSON came from, so even a partly applied document
        // would show as a changed byte.
        EXPECT_EQ(dir.Read("mob03"), image) << c.Error;
        EXPECT_EQ(Entries(dir.Path()), before) << c.Error;
    }
}

TEST(Jsonverbs, UseAndFileErrorsExitWithTwo)
{
    vztest::TestDir dir;
    dir.Write("mob01", vztest::RandomMobImage(1));
    // One MiB over the limit. As blanks alone are no JSON either, the expected message also shows
    // that the size is checked before the text is parsed.
    dir.Write("big.json", QByteArray(17 * 1024 * 1024, ' '));
    ASSERT_EQ(Mobtool({"export", dir.Path(), "1", "-o", dir.File("good.json")}).Rc, 0);
    const struct {
        // Some rows hold two faults and fix which is reported first: mob01 is no JSON, but with
        // the number x it is the number that is refused. The same file with a valid number gives
        // the JSON error.
        QStringList Args;
        QString Error;
    } cases[] = {
        {{"export", dir.Path()}, "usage: mobtool export"},
        {{"export", dir.Path(), "51"}, "not a mob number (0..50): 51"},
        {{"export", dir.Path(), "2"}, "Unable to find mob02"},
        {{"export", dir.Path(), "1", "-o", dir.File("no/such/dir/x.json")},
         "cannot write " + dir.File("no/such/dir/x.json")},
        {{"import", dir.File("missing.json"), dir.Path(), "1"}, "cannot read " + dir.File("missing.json")},
        {{"import", dir.File("mob01"), dir.Path(), "x"}, "not a mob number (0..50): x"},
        {{"import", dir.File("big.json"), dir.Path(), "1"}, "larger than 16 MiB"},
        {{"import", dir.File("mob01"), dir.Path(), "1"}, "malformed JSON"},
        {{"import", dir.File("good.json"), dir.File("no/such/dir"), "1"}, "cannot write " + dir.File("no/such/dir")},
        {{"diff", dir.Path(), "1", dir.Path()}, "usage: mobtool diff"},
        {{"diff", dir.Path(), "1", dir.Path(), "2"}, "Unable to find mob02"},
        {{"diff", dir.Path(), "1", dir.Path(), "1", "--kind", "tanks"}, "unknown kind 'tanks'"},
    };
    for (const auto& c : cases) {
        const TRun r = Mobtool(c.Args);
        EXPECT_EQ(r.Rc, 2) << c.Args.join(' ').toStdString();
        EXPECT_TRUE(r.Err.contains(c.Error)) << r.Err.toStdString();
    }
    // Several refused imports above name mob 1 as their target, and none of them may have touched
    // it.
    EXPECT_EQ(dir.Read("mob01"), vztest::RandomMobImage(1));
}

TEST(Jsonverbs, DiffShowsOneLinePerChangedField)
{
    vztest::TestDir a, b;
    TMobData base;
    DecodeMob(vztest::RandomMobImage(9), base);
    // The random image supplies everything else; these three fields are pinned because the
    // expected lines below quote their old values.
    base.Units[12].Cost = 120;
    base.Weapons[7].Name = "AT gun";
    base.Formations[3].Slots[4] = 0;
    a.Write("mob05", EncodeMob(base));

    // Comparing a mob with itself, named in two ways, must print nothing and exit with 0.
    const TRun same = Mobtool({"diff", a.Path(), "5", a.Path(), "05"});
    EXPECT_EQ(same.Rc, 0);
    EXPECT_TRUE(same.Out.isEmpty()) << same.Out.toStdString();

    const struct {
        std::function<void(TMobData&)> Change;
        QStringList Kind;
        QString Out;
    } cases[] = {
        {[](TMobData& d) { d.Units[12].Cost = 135; }, {}, "unit 12 Cost: 120 -> 135\n"},
        {[](TMobData& d) { d.Weapons[7].Name = "AT \"gun\"\xE9"; },
         {},
         R"(weapon 7 Name: "AT gun" -> "AT \"gun\"\u00e9")"
         "\n"},
        {[](TMobData& d) { d.Formations[3].Slots[4] = 1017; },
         {"--kind", "formations"},
         "formation 3 Slots[4]: 0 -> 1017\n"},
        {[](TMobData& d) { d.Outside[7001] ^= 1; }, {"--kind", "outside"}, "outside byte 7001 differs\n"},
        // a change outside the kind asked for is neither shown nor counted
        {[](TMobData& d) { d.Units[1].Cost ^= 1; }, {"--kind", "weapons,formations"}, ""},
    };
    for (const auto& c : cases) {
        // Copying the base keeps the changes from adding up over the rows.
        TMobData changed = base;
        c.Change(changed);
        b.Write("mob06", EncodeMob(changed));
        const TRun r = Mobtool(QStringList {"diff", a.Path(), "5", b.Path(), "6"} + c.Kind);
        EXPECT_EQ(r.Out, c.Out);
        // The status follows from what is shown: 1 with a line of output, 0 without. In the last
        // row the files do differ, but only in a unit, which the kinds asked for leave out.
        EXPECT_EQ(r.Rc, c.Out.isEmpty() ? 0 : 1) << c.Out.toStdString();
    }
}
