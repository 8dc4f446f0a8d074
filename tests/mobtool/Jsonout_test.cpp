// mobtool's --json outputs: each is one JSON document holding what the text output
// says; and the uses verb on a small mob.
#include "Mobcodec.h"
#include "Mobverbs.h"
#include "Testdir.h"
#include "Toolrun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

using namespace vz;
using namespace vz::mobtool;
using json = nlohmann::json;

namespace {

using vztest::Tool;
using vztest::TRun;

// The same command with --json, parsed; the exit status must be the text's.
json Json(const QStringList& args, int rc)
{
    // Callers pass the same arguments they give the text form, so a test can hold the two outputs
    // side by side.
    const TRun r = Tool(args + QStringList {"--json"});
    EXPECT_EQ(r.Rc, rc) << args.join(' ').toStdString() << r.Err.toStdString();
    return json::parse(r.Out.toStdString()); // throws, failing the test, when it is no JSON
}

// Throws when the value is not a string, so a wrongly typed field fails the test. The bytes are
// read as UTF-8, although the mob itself stores names in Latin-1.
QString Str(const json& j) { return QString::fromStdString(j.get<std::string>()); }

// Weapon 7 twice in unit 3 and once in the nameless unit 9; unit 3 in formation 1's
// slots 1 and 2; formation 4 as a platoon of itself and of formation 6; a Latin-1 name.
std::unique_ptr<TMobData> UsesFixture()
{
    auto doc = std::make_unique<TMobData>();
    doc->Weapons[7].Name = "Gun";
    doc->Units[3].Name = "Pz\xE9";
    doc->Units[3].Wpn[1] = 7;
    doc->Units[3].Wpn[3] = 7;
    doc->Units[9].Wpn[2] = 7;
    doc->Units[10].Name = "Other";
    // Weapon 8 has no name or other data of its own; uses must still find the unit that refers to
    // it.
    doc->Units[10].Wpn[1] = 8;
    doc->Formations[1].Name = "Plt";
    doc->Formations[1].Slots[1] = 3;
    doc->Formations[1].Slots[2] = 3;
    doc->Formations[4].Name = "Coy";
    // A slot value of 1000 plus a number refers to a formation, so 1004 is formation 4. Here it
    // refers to itself, and uses must list it once, like any other holder.
    doc->Formations[4].Slots[2] = 1004;
    doc->Formations[6].Slots[1] = 1004;
    return doc;
}

} // namespace

TEST(Jsonout, UsesListsEachReferringRecordOnceWithItsSlots)
{
    vztest::TestDir dir;
    dir.Write("mob09", EncodeMob(*UsesFixture()));
    // The kind is accepted in the singular and the plural. The last row is a record that nothing
    // refers to: no lines, yet still ExitOk.
    const struct {
        const char* Kind;
        const char* Number;
        QStringList Lines;
    } cases[] = {
        {"weapons", "7", {"unit 003 - Pz\u00e9: weapon slots 1, 3", "unit 009 - : weapon slot 2"}},
        {"weapon", "8", {"unit 010 - Other: weapon slot 1"}},
        {"units", "3", {"formation 001 - Plt: slots 1, 2"}},
        {"formations", "4", {"formation 004 - Coy: slot 2", "formation 006 - : slot 1"}},
        {"formation", "1", {}},
    };
    for (const auto& c : cases) {
        const QStringList args {"uses", dir.Path(), "9", c.Kind, c.Number};
        const TRun r = Tool(args);
        EXPECT_EQ(r.Rc, ExitOk);
        EXPECT_EQ(r.Lines(), c.Lines) << c.Kind << " " << c.Number;
        const json j = Json(args, ExitOk);
        EXPECT_EQ(j["Number"], QByteArray(c.Number).toInt());
        // An assertion and not an expectation, because the loop below uses the same index for the
        // expected lines.
        ASSERT_EQ(j["UsedBy"].size(), size_t(c.Lines.size()));
        for (size_t i = 0; i < j["UsedBy"].size(); ++i) {
            const json& u = j["UsedBy"][i];
            QStringList held;
            for (const json& s : u["Slots"])
                held << QString::number(s.get<int>());
            const QString word = Str(u["Kind"]) == "units" ? "unit" : "formation";
            // Rebuilds the text line from the JSON fields alone, so neither form can hold
            // something the other lacks. For the first weapons row, Number 3 is padded to 003 and
            // Slots 1 and 3 give "weapon slots 1, 3"; a single slot takes the singular word.
            EXPECT_EQ(c.Lines[qsizetype(i)],
                      QStringLiteral("%1 %2 - %3: %4 %5")
                          .arg(word)
                          .arg(u["Number"].get<int>(), 3, 10, QLatin1Char('0'))
                          .arg(Str(u["Name"]))
                          .arg(word == "unit" ? (held.size() > 1 ? "weapon slots" : "weapon slot")
                                              : (held.size() > 1 ? "slots" : "slot"))
                          .arg(held.join(", ")));
        }
    }
}

TEST(Jsonout, ListShowCheckAndDiffSayWhatTheirTextSays)
{
    vztest::TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    const QString d = dir.Path();

    const json list = Json({"list", d}, ExitOk);
    EXPECT_EQ(Str(list["Directory"]), d);
    const QStringList lines = Tool({"list", d}).Lines();
    ASSERT_EQ(list["Mobs"].size(), 51u);
    // Every number from 0 to 50 has an entry, whether its file exists or not; the text marks a
    // missing mob with " ? " in front of its name.
    for (int n = 0; n <= 50; ++n) {
        const json& m = list["Mobs"][size_t(n)];
        EXPECT_EQ(m["Number"], n);
        EXPECT_EQ(lines[n], (m["Present"].get<bool>() ? "" : " ? ") + Str(m["Name"]) + " - " + Str(m["Nation"]));
    }

    // The list lines of every kind, a Latin-1 name among them.
    TMobData doc;
    // This record set is kept and changed further below, so the new name of unit 5 also ends up in
    // mob 14 and counts there as a difference from mob 12.
    DecodeMob(dir.Read("mob12"), doc);
    doc.Units[5].Name = "Br\xE8guet";
    dir.Write("mob13", EncodeMob(doc));
    const json show = Json({"show", d, "13"}, ExitOk);
    const QStringList shown = Tool({"show", d, "13"}).Lines();
    QStringList fromJson;
    // The text output uses the JSON keys as its headings, in this order, so one list can be built
    // and compared whole.
    for (const char* kind : {"Units", "Weapons", "Formations"}) {
        fromJson << kind;
        for (const json& r : show[kind])
            fromJson << QStringLiteral("%1 - ").arg(r["Number"].get<int>(), 3, 10, QLatin1Char('0')) + Str(r["Name"]);
    }
    EXPECT_EQ(fromJson, shown);
    // Records count from 1 and the JSON array from 0, so index 4 is unit 5.
    EXPECT_EQ(Str(show["Units"][4]["Name"]), "Br\u00e8guet");

    // One record: every text line "Field: value (meaning)", "Field[k]: value (meaning)"
    // or "Field: a b c" is in the record and its meanings.
    for (const QStringList& args : {QStringList {"show", d, "0", "units", "--record", "1"},
                                    QStringList {"show", d, "0", "formations", "--record", "16"},
                                    QStringList {"show", d, "0", "weapons", "--record", "12"}}) {
        const json j = Json(args, ExitOk);
        const QStringList text = Tool(args).Lines();
        EXPECT_EQ(text[0],
                  (Str(j["Kind"]) == "units"         ? "Unit "
                       : Str(j["Kind"]) == "weapons" ? "Weapon "
                                                     : "Formation ") +
                      QString::number(j["Number"].get<int>()));
        for (qsizetype i = 1; i < text.size(); ++i) {
            const QString& line = text[i];
            // Takes a line apart into field, subscript and rest. "Wpn[1]: 1 (Gun)" gives the field
            // Wpn, the rest "1 (Gun)" and, further down, k = 1, which selects element 0 of the
            // JSON array.
            const QString field = line.section(':', 0, 0).section('[', 0, 0);
            const QString rest = line.section(": ", 1);
            const json& value = j["Record"][field.toStdString()];
            SCOPED_TRACE(line.toStdString());
            // A name is compared whole, since it may itself hold spaces, digits or brackets that
            // the number parsing below would misread.
            if (field == "Name") {
                EXPECT_EQ(Str(value), rest);
                continue;
            }
            // Text subscripts start at 1, which leaves 0 free to mean that the line has none.
            const int k = line.contains('[') ? line.section('[', 1).section(']', 0, 0).toInt() : 0;
            const json& v = k ? value[size_t(k - 1)] : value;
            // Still an array after the subscript was applied: the text puts all its numbers on one
            // line, separated by spaces.
            if (v.is_array()) {
                QStringList parts;
                for (const json& e : v)
                    parts << QString::number(e.get<int>());
                EXPECT_EQ(parts.join(' '), rest);
                continue;
            }
            const QString number = rest.section(' ', 0, 0);
            EXPECT_EQ(QString::number(v.get<int>()), number);
            // Anything after the number must be its meaning in brackets. Meanings are laid out
            // like the record, so the same subscript finds the right one.
            if (rest.size() > number.size()) {
                const json& m = j["Meanings"][field.toStdString()];
                EXPECT_EQ(" (" + Str(k ? m[size_t(k - 1)] : m) + ")", rest.mid(number.size()));
            }
        }
    }

    const json check = Json({"check", d, "12"}, ExitFound);
    QStringList messages;
    for (const json& p : check["Problems"]) {
        messages << Str(p["Message"]);
        // The kind and number given as separate fields must agree with the ones spelled out in the
        // message.
        EXPECT_TRUE(Str(p["Message"])
                        .startsWith(QString(Str(p["Kind"]) == "units" ? "unit " : "formation ") +
                                    QString::number(p["Number"].get<int>()) + ":"));
        EXPECT_FALSE(p["Rule"].get<std::string>().empty());
    }
    EXPECT_EQ(messages, Tool({"check", d, "12"}).Lines());
    EXPECT_EQ(check["Problems"][0]["Rule"], "over-unit-limit");

    // Unit 7 must cost less than 255 in the demo data: the cast would wrap 255 to 0, and the From
    // + 1 comparison below would fail.
    doc.Units[7].Cost = uint8_t(doc.Units[7].Cost + 1);
    // Flipping one bit makes the byte differ whatever it held before.
    doc.Outside[7001] ^= 1;
    dir.Write("mob14", EncodeMob(doc));
    const json diff = Json({"diff", d, "12", d, "14"}, ExitFound);
    messages.clear();
    for (const json& x : diff["Differences"])
        messages << Str(x["Message"]);
    EXPECT_EQ(messages, Tool({"diff", d, "12", d, "14"}).Lines());
    // The three are the name carried over from mob 13, the cost and the outside byte. Records come
    // before outside bytes, and the checks below rely on that order.
    ASSERT_EQ(diff["Differences"].size(), 3u);
    EXPECT_EQ(diff["Differences"][0]["Field"], "Name");
    EXPECT_EQ(diff["Differences"][0]["To"], "Br\u00e8guet");
    EXPECT_EQ(diff["Differences"][1]["Field"], "Cost");
    EXPECT_EQ(diff["Differences"][1]["To"].get<int>(), diff["Differences"][1]["From"].get<int>() + 1);
    EXPECT_EQ(diff["Differences"][2]["Kind"], "outside");
    EXPECT_EQ(diff["Differences"][2]["First"], 7001);
    EXPECT_EQ(Json({"diff", d, "12", d, "12"}, ExitOk)["Differences"].size(), 0u);
}
