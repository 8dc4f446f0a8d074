// Names and cells from someone else's file reach a terminal through mobtool's text
// outputs and messages with their control characters escaped ("\x1b"), while the
// outputs for other programs (export's JSON, the table, --json) keep every byte.
#include "Mobcodec.h"
#include "Printable.h"
#include "Testdir.h"
#include "Toolrun.h"

#include <gtest/gtest.h>

using vztest::Tool;

namespace {

// Any control character but the line feed.
bool HasControl(const QString& s)
{
    // Covers the range below 0x20, and 0x7F to 0x9F, where 0x9B alone can open a terminal sequence
    // just as ESC [ does. The line feed is exempt because the text outputs end their lines with
    // it.
    return std::any_of(s.begin(), s.end(), [](QChar c) {
        return c != QLatin1Char('\n') && (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F));
    });
}

} // namespace

TEST(Escapes, PrintableTextEscapesEveryControlCharacter)
{
    // Text is what PrintableText must give and Line what PrintableLine must give. They differ only
    // over the line feed: "a\nb" keeps it as text but becomes "a\x0ab" as a line. The characters
    // 0xE9 and 0xA0 lie just past the control range and must come through unchanged.
    const struct {
        QString In, Text, Line;
    } cases[] = {
        {"MBT A", "MBT A", "MBT A"},
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07", "\\x1b]0;owned\\x07"},
        {"a\nb\tc\rd", "a\nb\\x09c\\x0dd", "a\\x0ab\\x09c\\x0dd"},
        {QString("\x7f") + QChar(0x9b) + QChar(0xe9) + QChar(0xa0), QString("\\x7f\\x9b") + QChar(0xe9) + QChar(0xa0),
         QString("\\x7f\\x9b") + QChar(0xe9) + QChar(0xa0)},
        {QString(QChar(0)) + "x", "\\x00x", "\\x00x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vz::PrintableText(c.In), c.Text) << c.In.toStdString();
        EXPECT_EQ(vz::PrintableLine(c.In), c.Line) << c.In.toStdString();
    }
    // Raw bytes are read as UTF-8 where they can be: C3 A9 becomes one letter, while the lone E9
    // and FF belong to no valid sequence and are escaped singly.
    EXPECT_EQ(vz::PrintableBytes("caf\xe9/\xc3\xa9\x1b\xff"), QString("caf\\xe9/") + QChar(0xe9) + "\\x1b\\xff");
    EXPECT_TRUE(vz::IsValidUtf8("caf\xc3\xa9"));
    EXPECT_FALSE(vz::IsValidUtf8("caf\xe9"));
    // C0 AF would decode by plain arithmetic to 0x2F, the slash, but UTF-8 allows only the
    // shortest form.
    EXPECT_FALSE(vz::IsValidUtf8("\xc0\xaf")) << "an overlong slash";
}

TEST(Escapes, TextOutputsEscapeControlBytesAndMachineOutputsKeepThem)
{
    vztest::TestDir dir;
    vz::TMobData doc;
    doc.Units[1].Name = "\x1b[2J\x1b]0;x\x07";
    doc.Units[1].Wpn[1] = 1;
    // The literal is split because a hex escape takes every hex digit after it: unsplit, "\x9b31"
    // would be read as one number.
    doc.Weapons[1].Name = "Gun\x9b"
                          "31m";
    doc.Formations[1].Name = "F\x1b";
    // Slot 1 holds unit 1, which in turn carries weapon 1, so both uses commands below have a
    // referring record to print.
    doc.Formations[1].Slots[1] = 1;
    doc.Units[1].AvailFrom = doc.Formations[1].AvailFrom = 50;
    doc.Units[1].AvailUntil = doc.Formations[1].AvailUntil = 99;
    dir.Write("mob12", vz::EncodeMob(doc));
    // Only unit 1's name differs between the two mobs, so diff has to print a control character on
    // both sides of the change.
    vz::TMobData other = doc;
    other.Units[1].Name = "\x1b"
                          "c";
    dir.Write("mob13", vz::EncodeMob(other));
    const QString d = dir.Path();

    const QStringList texts[] = {
        {"show", d, "12"},
        {"show", d, "12", "units", "--record=1"},
        {"show", d, "12", "formations", "--record=1"},
        {"uses", d, "12", "weapons", "1"},
        {"uses", d, "12", "units", "1"},
        {"diff", d, "12", d, "13"},
        {"check", d, "12"},
        {"find", d, "f"},
        {"available", d, "12", "1960"},
    };
    for (const QStringList& args : texts) {
        const vztest::TRun r = Tool(args);
        // Status 1 is a normal answer here, as when diff finds differences; 2 would mean that the
        // command itself failed.
        EXPECT_LE(r.Rc, 1) << args.join(' ').toStdString() << r.Err.toStdString();
        EXPECT_FALSE(HasControl(r.Out)) << args.join(' ').toStdString();
    }
    EXPECT_TRUE(Tool({"show", d, "12", "units"}).Out.startsWith("001 - \\x1b[2J\\x1b]0;x\\x07\n"));
    EXPECT_TRUE(Tool({"show", d, "12", "units", "--record=1"}).Out.contains("Wpn[1]: 1 (Gun\\x9b31m)\n"));
    EXPECT_EQ(Tool({"uses", d, "12", "units", "1"}).Out, "formation 001 - F\\x1b: slot 1\n");

    // A cell echoed in a message, and a --dry-run's changes.
    QByteArray table = Tool({"table", "export", d, "12", "units"}).Out.toUtf8();
    // The replacement works on a copy, since replace changes its object and the untouched table is
    // imported again at the end.
    dir.Write("units.csv", QByteArray(table).replace("\x1b[2J", "\x1b[5m"));
    const vztest::TRun dry = Tool({"table", "import", dir.File("units.csv"), d, "12", "units", "--dry-run"});
    EXPECT_EQ(dry.Rc, 0) << dry.Err.toStdString();
    EXPECT_FALSE(HasControl(dry.Out));
    // (diff and --dry-run quote names as JSON text does, as their help says)
    EXPECT_TRUE(dry.Out.contains("\\u001b[5m")) << dry.Out.toStdString();
    // Spoiling a column heading makes the import quote it in its error, so the escaping is checked
    // on the error stream too.
    dir.Write("bad.csv", QByteArray(table).replace("Number,", "Num\x1b[5mber,"));
    const vztest::TRun bad = Tool({"table", "import", dir.File("bad.csv"), d, "12", "units"});
    EXPECT_EQ(bad.Rc, 2);
    EXPECT_TRUE(bad.Err.contains("Num\\x1b[5mber")) << bad.Err.toStdString();
    EXPECT_FALSE(HasControl(bad.Err));

    // For other programs: the bytes as they are (JSON's own escapes in JSON).
    EXPECT_TRUE(table.contains("\x1b[2J\x1b]0;x\x07"));
    const QString json = Tool({"export", d, "12"}).Out;
    EXPECT_TRUE(json.contains("\\u001b[2J\\u001b]0;x\\u0007")) << "JSON escapes";
    EXPECT_TRUE(Tool({"show", d, "12", "units", "--json"}).Out.contains("\\u001b[2J"));
    dir.Write("units-back.csv", table);
    // Finding no changes shows that the control bytes survive the way out to the table and back.
    EXPECT_EQ(Tool({"table", "import", dir.File("units-back.csv"), d, "12", "units"}).Out,
              "0 of 249 units changed; the mob is not written\n");
}
