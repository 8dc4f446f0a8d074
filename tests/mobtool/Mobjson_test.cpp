/*
 * Checks the JSON form of a mob in both directions: MobToJson writes it, MobFromJson reads it back
 * into a document or refuses it with an error text. Valid input is tested by round trips from a
 * decoded image to text and back to bytes. Bad input is made either by editing a parsed tree and
 * dumping it, or by splicing raw text where a tree could not hold the fault, such as a doubled
 * key. The error texts are compared closely, so rewording a message or changing which fault is
 * reported first breaks these tests.
 */
#include "Mobjson.h"

#include "Mobcodec.h"
#include "Mobjsonseam.h"
#include "Randmob.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <sstream>
#include <vector>

using namespace vz;
using namespace vz::mobtool;
using ojson = nlohmann::json; // the reader takes keys in any order

namespace {

std::unique_ptr<TMobData> DocOf(const QByteArray& image)
{
    auto doc = std::make_unique<TMobData>();
    DecodeMob(image, *doc);
    return doc;
}

// The line ends are dropped, and a final newline adds no empty entry, so the entries match the
// lines of the text one to one.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

} // namespace

TEST(Mobjson, RandomMobsRoundTripByteForByte)
{
    for (uint32_t seed : {1u, 2u, 77u}) {
        const QByteArray image = vztest::RandomMobImage(seed);
        const auto doc = DocOf(image);
        // At least one outside byte must be nonzero, or the round trip below would pass even if
        // the outside runs were lost.
        ASSERT_NE(std::count(doc->Outside.begin(), doc->Outside.end(), 0), MobFileSize)
            << "fixture lacks outside bytes";

        const std::string text = MobToJson(*doc);
        // A byte above 0x7F fails whether char is signed or not: as a negative value it is below
        // 0x20, as a positive one it is above 0x7E.
        for (char c : text)
            ASSERT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E)) << "not plain ASCII: " << int(c);

        auto back = std::make_unique<TMobData>();
        QString error;
        ASSERT_TRUE(MobFromJson(text, *back, &error)) << error.toStdString();
        EXPECT_TRUE(*back == *doc) << "seed " << seed;
        // Equal documents show that the fields survive; encoding them again shows that the file
        // image does too, and writing the text again shows that the output is stable.
        EXPECT_EQ(EncodeMob(*back), image) << "seed " << seed;
        EXPECT_EQ(MobToJson(*back), text);
    }
}

TEST(Mobjson, EmptyMobHasNoOutsideRuns)
{
    const auto zero = std::make_unique<TMobData>();
    const std::string text = MobToJson(*zero);
    EXPECT_NE(text.find("\"Outside\": []\n"), std::string::npos);
    auto back = std::make_unique<TMobData>();
    // A field that is nonzero beforehand shows that the reader replaces the whole document and
    // does not merge into it.
    back->Units[3].Cost = 9; // overwritten by the import
    ASSERT_TRUE(MobFromJson(text, *back, nullptr));
    EXPECT_TRUE(*back == *zero);
}

TEST(Mobjson, NamesAreEscapedAsLatin1CodePoints)
{
    const struct {
        std::string Bytes;
        std::string Json;
    } cases[] = {
        {"T-72 M1", R"("T-72 M1")"},       {"a\"b\\c", R"("a\"b\\c")"},       {"\xE9t\xE9", R"("\u00e9t\u00e9")"},
        {"\x01\x1F", R"("\u0001\u001f")"}, {"\x7F\xFF", R"("\u007f\u00ff")"}, {"", R"("")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameToJsonText(TMobName(c.Bytes)), c.Json) << c.Json;
}

TEST(Mobjson, AnySpellingOfAByteCharacterIsRead)
{
    const struct {
        std::string Json;
        std::string Bytes;
    } cases[] = {
        {"\"\xC3\xA9t\xC3\xA9\"", "\xE9t\xE9"}, // literal UTF-8
        {R"("\u00E9\u00e9")", "\xE9\xE9"},
        {R"("\t\n\/")", "\t\n/"},
        {R"("123456789012345")", "123456789012345"},
    };
    for (const auto& c : cases) {
        ojson j = ojson::parse(MobToJson(TMobData {}));
        // JSON arrays count from 0 and records from 1, so element 4 is weapon 5, which is the one
        // checked below.
        j["Weapons"][4]["Name"] = ojson::parse(c.Json);
        auto doc = std::make_unique<TMobData>();
        QString error;
        ASSERT_TRUE(MobFromJson(j.dump(1), *doc, &error)) << c.Json << ": " << error.toStdString();
        EXPECT_EQ(doc->Weapons[5].Name.Str(), c.Bytes) << c.Json;
    }
}

TEST(Mobjson, OneChangedFieldIsOneChangedLine)
{
    const auto base = DocOf(vztest::RandomMobImage(5));
    // Each change must really alter the random value that seed 5 gave, since an unchanged field
    // yields no changed line and fails the count below. The outside byte is altered by XOR with a
    // nonzero mask, which changes it whatever it held.
    const struct {
        const char* What;
        std::function<void(TMobData&)> Change;
        std::string Line;
    } cases[] = {
        {"unit scalar", [](TMobData& d) { d.Units[12].Cost = 135; }, R"(      "Cost": 135,)"},
        {"unit 16-bit", [](TMobData& d) { d.Units[1].Graphic = 65535; }, R"(      "Graphic": 65535,)"},
        {"unit last field", [](TMobData& d) { d.Units[249].MoveClass = 0; }, R"(      "MoveClass": 0)"},
        {"unit name", [](TMobData& d) { d.Units[30].Name = "M1A1 \xC4"; }, R"(      "Name": "M1A1 \u00c4",)"},
        {"weapon", [](TMobData& d) { d.Weapons[7].APKill = 3; }, R"(      "APKill": 3,)"},
        {"formation slot",
         [](TMobData& d) {
             auto& s = d.Formations[3].Slots;
             s[4] = 1017;
         },
         ""}, // the slot line, checked below
        {"outside byte", [](TMobData& d) { d.Outside[7000] ^= 0x55; }, ""},
    };
    const auto before = Lines(MobToJson(*base));
    for (const auto& c : cases) {
        auto doc = std::make_unique<TMobData>(*base);
        c.Change(*doc);
        const auto after = Lines(MobToJson(*doc));
        // Lines are compared by position, so a change that added or removed a line would shift all
        // later ones. Equal line counts are therefore required before the comparison.
        ASSERT_EQ(after.size(), before.size()) << c.What;
        std::vector<std::string> changed;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] != after[i])
                changed.push_back(after[i]);
        }
        ASSERT_EQ(changed.size(), 1u) << c.What;
        // An empty Line means that only the number of changed lines is checked, not the text.
        if (!c.Line.empty()) {
            EXPECT_EQ(changed[0], c.Line) << c.What;
        }
    }
}

TEST(Mobjson, SlotsStandOnOneLine)
{
    auto doc = std::make_unique<TMobData>();
    // Slots are numbered from 1: Slots[4] is printed fourth and Slots[10] tenth and last. Slots[0]
    // does not appear in the text.
    doc->Formations[3].Slots[4] = 1017;
    doc->Formations[3].Slots[10] = 65535;
    const std::string text = MobToJson(*doc);
    EXPECT_NE(text.find(R"(      "Slots": [0, 0, 0, 1017, 0, 0, 0, 0, 0, 65535])"), std::string::npos);
}

// Each kind of bad input is refused with a message naming the record and the
// field, and leaves the document as it was.
TEST(Mobjson, BadValuesAreRefusedAndNamed)
{
    // The edits index the JSON tree from 0 while the messages count from 1: ["Units"][11] is
    // reported as unit 12, and ["Formations"][2]["Slots"][3] as formation 3 Slots[4]. Limits are
    // tried one step beyond the edge, such as 256 for a byte field, 65536 for a 16-bit field and
    // 16 bytes for a name.
    const struct {
        std::function<void(ojson&)> Spoil;
        std::string Error;
    } cases[] = {
        {[](ojson& j) { j["Units"][11].erase("Cost"); }, R"(unit 12: missing field "Cost")"},
        {[](ojson& j) { j["Units"][11]["Costs"] = 1; }, R"(unit 12: unknown field "Costs")"},
        {[](ojson& j) { j["Units"][11]["Cost"] = 256; }, "unit 12 Cost: 256 is out of range 0..255"},
        {[](ojson& j) { j["Units"][11]["Cost"] = -1; }, "unit 12 Cost: -1 is out of range 0..255"},
        {[](ojson& j) { j["Units"][11]["Cost"] = 1.5; }, "unit 12 Cost: expected a whole number 0..255, found 1.5"},
        {[](ojson& j) { j["Units"][11]["Cost"] = "12"; }, R"(unit 12 Cost: expected a number, found a text "12")"},
        {[](ojson& j) { j["Units"][0]["Graphic"] = 65536; }, "unit 1 Graphic: 65536 is out of range 0..65535"},
        {[](ojson& j) { j["Formations"][2]["Slots"][3] = 70000; },
         "formation 3 Slots[4]: 70000 is out of range 0..65535"},
        {[](ojson& j) { j["Units"][11]["SteelArmour"][6] = 300; },
         "unit 12 SteelArmour[7]: 300 is out of range 0..255"},
        {[](ojson& j) {
             j["Units"][11]["Wpn"] = {1, 2, 3};
         },
         "unit 12 Wpn: expected an array of 4 numbers, found 3 elements"},
        {[](ojson& j) { j["Weapons"][6]["Name"] = "1234567890123456"; }, "weapon 7 Name: longer than 15 bytes (16)"},
        {[](ojson& j) { j["Weapons"][6]["Name"] = std::string("ab\0c", 4); }, "weapon 7 Name: holds a NUL byte"},
        {[](ojson& j) { j["Weapons"][6]["Name"] = "\xC4\x80"; },
         "weapon 7 Name: character U+0100 is not a single byte (U+0001..U+00FF)"},
        {[](ojson& j) { j["Weapons"][6]["Name"] = 5; }, "weapon 7 Name: expected a text, found 5"},
        {[](ojson& j) { j["Weapons"][6]["Number"] = 8; }, "weapon 7: Number is 8, expected 7"},
        {[](ojson& j) { j["Formations"].erase(198); }, "Formations: 198 records, expected 199"},
        {[](ojson& j) { j["Units"].push_back(j["Units"][0]); }, "Units: 250 records, expected 249"},
        {[](ojson& j) { j.erase("Weapons"); }, R"(missing field "Weapons")"},
        {[](ojson& j) { j["Extra"] = 1; }, R"(unknown field "Extra")"},
        {[](ojson& j) { j["Version"] = 2; }, "Version: 2 is not known (this program reads version 1)"},
        {[](ojson& j) {
             // nlohmann::json makes an object from a list of pairs that start with a string, so
             // the outer braces give an array holding one run. The error names the byte at fault,
             // here the second of the run, not the run's start.
             j["Outside"] = {{{"Offset", 13000}, {"Bytes", "0101"}}};
         },
         "outside run 1 (offset 13000): byte 13001 lies in a column entry"},
        {[](ojson& j) {
             // Offset 44499 is the last byte of the file, so the second byte of this run would be
             // at 44500, one past the end.
             j["Outside"] = {{{"Offset", 44499}, {"Bytes", "0101"}}};
         },
         "outside run 1 (offset 44499): 2 bytes run past the end of the file (44500 bytes)"},
        {[](ojson& j) {
             j["Outside"] = {{{"Offset", 7000}, {"Bytes", "0g"}}};
         },
         R"(outside run 1 (offset 7000) Bytes: "0g" is not a hex byte)"},
        {[](ojson& j) {
             j["Outside"] = {{{"Offset", 7000}, {"Bytes", "010"}}};
         },
         "outside run 1 (offset 7000) Bytes: odd number of hex digits"},
        {[](ojson& j) {
             // The first run covers 7000 and 7001, so the second one, starting at 7001, overlaps
             // it by one byte. A byte may be given only once.
             j["Outside"] = {{{"Offset", 7000}, {"Bytes", "0102"}}, {{"Offset", 7001}, {"Bytes", "03"}}};
         },
         "outside run 2 (offset 7001): byte 7001 is also given by an earlier run"},
        {[](ojson& j) { j = ojson::array(); }, "expected a JSON object at the top, found an array"},
    };
    const std::string good = MobToJson(TMobData {});
    for (const auto& c : cases) {
        ojson j = ojson::parse(good);
        c.Spoil(j);
        auto doc = std::make_unique<TMobData>();
        // A nonzero mark in the document reveals a reader that clears or partly fills it before
        // finding the error.
        doc->Units[5].Cost = 42;
        const TMobData before = *doc;
        QString error;
        EXPECT_FALSE(MobFromJson(j.dump(2), *doc, &error)) << c.Error;
        EXPECT_EQ(error.toStdString(), c.Error);
        EXPECT_TRUE(*doc == before) << c.Error;
    }
}

TEST(Mobjson, MalformedTextIsPlacedByLineAndColumn)
{
    const std::string good = MobToJson(TMobData {});
    // Lines and columns count from 1, and \r\n counts as one line end. In the last case three
    // characters, the newline, the closing brace and the newline before it, are cut off. The text
    // then ends after the 15 characters of the Outside line, which is the last line but one, hence
    // column 16.
    const struct {
        std::string Text;
        std::string Start;
    } cases[] = {
        {"{\n  \"Format\": tru,\n}", "line 2, column 16: malformed JSON: "}, // at the comma
        {"", "line 1, column 1: malformed JSON: "},
        {"{\n\"a\": \"open\n}", "line 2, column 11: malformed JSON: "}, // at the line end
        {"{\r\n\"a\": [1,\r\n2,,", "line 3, column 3: malformed JSON: "},
        // cut short: one past the last character
        {good.substr(0, good.size() - 3),
         "line " + std::to_string(std::count(good.begin(), good.end(), '\n') - 1) + ", column 16: malformed JSON: "},
    };
    for (const auto& c : cases) {
        TMobData doc;
        QString error;
        EXPECT_FALSE(MobFromJson(c.Text, doc, &error));
        EXPECT_EQ(error.toStdString().substr(0, c.Start.size()), c.Start) << error.toStdString();
    }
}

TEST(Mobjson, DuplicateFieldsAndDeepNestingAreRefused)
{
    const std::string good = MobToJson(TMobData {});
    // These faults are spliced into the text because a parsed JSON object keeps one value per key
    // and could not hold the duplicate. The third case opens 100,000 arrays and must be refused
    // for its depth, before the unknown field name is reported.
    const struct {
        std::string After;
        std::string Insert;
        std::string Error;
    } cases[] = {
        // the 12th unit's Cost line, doubled
        {"\"Number\": 12,", "\n      \"Cost\": 1,", R"(unit 12: duplicate field "Cost")"},
        {"\"Version\": 1,", "\n  \"Version\": 1,", R"(duplicate field "Version")"},
        {"\"Version\": 1,", "\n  \"Deep\": " + std::string(100000, '[') + std::string(100000, ']') + ",",
         "nested deeper than 16 levels"},
    };
    for (const auto& c : cases) {
        std::string text = good;
        const auto at = text.find(c.After);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + c.After.size(), c.Insert);
        TMobData doc;
        QString error;
        EXPECT_FALSE(MobFromJson(text, doc, &error));
        EXPECT_EQ(error.toStdString(), c.Error);
    }
}

TEST(Mobjson, NumbersAreReadAsWrittenAndMinusZeroIsZero)
{
    const std::string good = MobToJson(TMobData {});
    // The text to replace runs from the record number to ClassId, which ties it to unit 12. It
    // must match the writer's layout exactly, including the indent and the order of the fields.
    const std::string line = "\"Number\": 12,\n      \"Name\": \"\",\n      \"ClassId\": 0,";
    ASSERT_NE(good.find(line), std::string::npos);
    // The rule goes by spelling, not by value: 1.0 and 1e2 are refused although both are whole
    // numbers. The 20-digit number does not fit in 64 bits and is quoted as written, while -7 is a
    // readable integer and gets the range message.
    const struct {
        std::string Value;
        std::string Error; // empty: read, as 0
    } cases[] = {
        {"-0", ""},
        {"-0.0", "expected a whole number 0..255, found -0.0"},
        {"0.5", "expected a whole number 0..255, found 0.5"},
        {"1e2", "expected a whole number 0..255, found 1e2"},
        {"1.0", "expected a whole number 0..255, found 1.0"},
        {"99999999999999999999", "expected a whole number 0..255, found 99999999999999999999"},
        {"-7", "-7 is out of range 0..255"},
    };
    for (const auto& c : cases) {
        std::string text = good;
        // The raw text is edited because parsing and dumping it could respell the number, and the
        // spelling is what is tested.
        text.replace(text.find(line), line.size(),
                     "\"Number\": 12,\n      \"Name\": \"\",\n      \"ClassId\": " + c.Value + ",");
        auto doc = std::make_unique<TMobData>();
        // A start value of 9 shows that -0 was really stored as 0, not skipped.
        doc->Units[12].ClassId = 9;
        QString error;
        const bool ok = MobFromJson(text, *doc, &error);
        EXPECT_EQ(ok, c.Error.empty()) << c.Value;
        if (ok)
            EXPECT_EQ(doc->Units[12].ClassId, 0) << c.Value;
        else
            EXPECT_EQ(error.toStdString(), "unit 12 ClassId: " + c.Error);
    }
}

TEST(Mobjson, ParseWorkGrowsInStepWithTheInput)
{
    // Empty objects and arrays in a record array: the shapes that made the reader's
    // time grow with the square of their count.
    const auto many = [](const char* item, int n) {
        std::string s = "{\"Units\": [";
        for (int i = 0; i < n; ++i)
            s += (i ? "," : "") + std::string(item);
        return s + "]}";
    };
    for (const char* item : {"{}", "[]", "[[],{}]", "{\"a\":1,\"b\":[]}"}) {
        SCOPED_TRACE(item);
        // Steps per byte are measured for 900 and then 9000 items. Linear work keeps the ratio
        // near 1, whereas quadratic work would bring it to about 10, so the 1% tolerance separates
        // them clearly. Counting steps rather than time keeps the result independent of the
        // machine.
        double perByte[2] = {};
        for (int k = 0; k < 2; ++k) {
            const std::string text = many(item, k == 0 ? 900 : 9000);
            TMobData doc;
            QString error;
            EXPECT_FALSE(MobFromJson(text, doc, &error));
            // The error is about a missing field, not about the syntax or the number of values, so
            // the items themselves did not stop the reader.
            EXPECT_EQ(error.toStdString(), R"(missing field "Format")");
            perByte[k] = double(seam::LastParseSteps()) / double(text.size());
        }
        EXPECT_GT(perByte[0], 0.0);
        EXPECT_NEAR(perByte[1] / perByte[0], 1.0, 0.01);
    }

    // The old worst case, 400,000 of them, is refused once the values outnumber what a
    // mob's text can hold: its work stops far short of the input's end.
    const std::string huge = many("{}", 400000);
    TMobData doc;
    QString error;
    EXPECT_FALSE(MobFromJson(huge, doc, &error));
    EXPECT_TRUE(error.endsWith("values, more than the text of a mob can hold")) << error.toStdString();
    // The text is about 1.2 million bytes long, so the reader must give up within about 240,000
    // steps. The counter is read right after the call it belongs to, since the next import changes
    // it.
    EXPECT_LT(seam::LastParseSteps(), huge.size() / 5);

    // A real export needs no more work per byte than these, and duplicate keys are
    // still refused at any depth.
    const std::string good = MobToJson(*DocOf(vztest::RandomMobImage(2)));
    ASSERT_TRUE(MobFromJson(good, doc, &error)) << error.toStdString();
    EXPECT_LT(double(seam::LastParseSteps()) / double(good.size()), 1.0);
    std::string twice = good;
    // The 12 is the length of the search text, so the new run lands just after the bracket as run
    // 1. It ends in a comma and therefore needs a run after it, which the random image supplies.
    twice.insert(twice.find("\"Outside\": [") + 12, "{\"Offset\": 7000, \"Offset\": 7000, \"Bytes\": \"\"},");
    EXPECT_FALSE(MobFromJson(twice, doc, &error));
    EXPECT_EQ(error.toStdString(), R"(outside run 1: duplicate field "Offset")");
}
