// mobtool table export / import: one record kind as a CSV table and back, as a
// spreadsheet would save it, and the files it refuses.
#include "Mobcodec.h"
#include "Mobfields.h"
#include "Mobverbs.h"
#include "Randmob.h"
#include "Testdir.h"
#include "Toolrun.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>
#include <functional>
#include <memory>

using namespace vz;
using namespace vz::mobtool;

namespace {

using vztest::Tool;
using vztest::TRun;

// Hidden files are listed too, so a leftover whose name starts with a dot also shows up when two
// listings are compared.
QStringList Entries(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

// Every byte 1..255 in some name, random values, and record 2 of each kind with every
// field at its largest value.
std::unique_ptr<TMobData> Fixture()
{
    auto doc = std::make_unique<TMobData>();
    DecodeMob(vztest::RandomMobImage(21), *doc);
    // Elements are numbered from 1 to f.Count, the way the table's columns are (Wpn1 to Wpn4).
    // Name fields fail the loop condition at once, so the random names stay as they were decoded.
    const auto maxOut = [](auto& rec, auto fields) {
        for (const auto& f : fields)
            for (int k = 1; !f.IsName() && k <= f.Count; ++k)
                f.Set(rec, k, f.Max);
    };
    maxOut(doc->Units[2], UnitFields());
    maxOut(doc->Weapons[2], WeaponFields());
    maxOut(doc->Formations[2], FormationFields());
    return doc;
}

// A table as rows of cells, for tables whose cells hold no comma, quote or line break.
using TCells = std::vector<QStringList>;
// Row 0 is the header and rows[n] is record n, because the export lists records in order from 1;
// in the file that is row n + 1. SkipEmptyParts drops the empty piece after the last line break,
// while empty cells inside a row are kept.
TCells Cells(const QString& csv)
{
    TCells rows;
    for (const QString& line : csv.split("\r\n", Qt::SkipEmptyParts))
        rows.push_back(line.split(','));
    return rows;
}
// Nothing is quoted or escaped here: a cell goes out exactly as it stands. Callers add quotes
// themselves, and the malformed-quote cases rely on a stray quote reaching the file. The last row
// gets a line end as well.
QString Joined(const TCells& rows, const QString& end = "\r\n")
{
    QString s;
    for (const QStringList& r : rows)
        s += r.join(',') + end;
    return s;
}

} // namespace

TEST(Tableverb, ExportThenImportGivesTheSameMobForEachKind)
{
    vztest::TestDir dir;
    const auto doc = Fixture();
    dir.Write("mob07", EncodeMob(*doc));
    for (const char* kind : {"units", "weapons", "formations"}) {
        SCOPED_TRACE(kind);
        const TRun ex = Tool({"table", "export", dir.Path(), "7", kind, "-o", dir.File("t.csv")});
        ASSERT_EQ(ex.Rc, ExitOk) << ex.Err.toStdString();
        // These names can hold commas, quotes and line breaks, so the table is compared as raw
        // bytes and never passed to Cells.
        const QByteArray csv = dir.Read("t.csv");
        EXPECT_EQ(Tool({"table", "export", dir.Path(), "7", kind}).Out.toUtf8(), csv) << "standard output";

        // The same mob with every record of this kind empty takes them all back.
        TMobData cleared = *doc;
        // Just the kind under test is emptied. The other two stay equal to mob07, so the
        // comparison of whole files below also shows that the import left them alone.
        if (QByteArray(kind) == "units")
            cleared.Units = {};
        else if (QByteArray(kind) == "weapons")
            cleared.Weapons = {};
        else
            cleared.Formations = {};
        dir.Write("mob08", EncodeMob(cleared));
        const TRun im = Tool({"table", "import", dir.File("t.csv"), dir.Path(), "8", kind});
        ASSERT_EQ(im.Rc, ExitOk) << im.Err.toStdString();
        EXPECT_EQ(dir.Read("mob08"), dir.Read("mob07"));
        EXPECT_TRUE(im.Out.endsWith(" changed\n")) << im.Out.toStdString();

        // Mob 8 now holds what the table says, so importing it a second time must count no record
        // as changed.
        const TRun again = Tool({"table", "import", dir.File("t.csv"), dir.Path(), "8", kind});
        EXPECT_EQ(again.Rc, ExitOk);
        EXPECT_TRUE(again.Out.startsWith("0 of ")) << again.Out.toStdString();
    }
    // The header names arrays element by element.
    const QString header = Tool({"table", "export", dir.Path(), "7", "units"}).Out.section("\r\n", 0, 0);
    // The commas around a name make it match a whole column rather than part of a longer one. The
    // last entry also shows the order: the seventh SteelArmour element is followed directly by
    // HeatArmour1, so an array's elements are not interleaved with the next array's.
    for (const char* col : {",Wpn1,Wpn2,Wpn3,Wpn4,", ",SteelArmour1,", ",SteelArmour7,HeatArmour1,"})
        EXPECT_TRUE(header.contains(col)) << col;
    EXPECT_TRUE(header.startsWith("Number,Name,ClassId,"));
    // The kind is also accepted in the singular; the weapon import in the next test uses that form
    // too.
    EXPECT_TRUE(Tool({"table", "export", dir.Path(), "7", "formation"}).Out.contains(",Slots1,Slots2,"));
}

TEST(Tableverb, ATableSavedByASpreadsheetImportsToTheExpectedMob)
{
    vztest::TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    TMobData source;
    DecodeMob(dir.Read("mob00"), source);
    const QString csv = Tool({"table", "export", dir.Path(), "0", "weapons"}).Out;
    // No quote in the export means that no cell needed quoting, which is what Cells requires to
    // split it correctly.
    ASSERT_FALSE(csv.contains('"'));

    // Columns reversed, every cell quoted, rows reversed, weapon 3 edited (a name with
    // a comma and quotes, a new size), weapon 5's row left out, blank rows among them.
    TCells rows = Cells(csv);
    for (QStringList& r : rows)
        std::reverse(r.begin(), r.end());
    // Looked up after the columns were reversed, so these are positions in the new order; the
    // import has to find columns by header name, not by place.
    const qsizetype name = rows[0].indexOf("Name"), size = rows[0].indexOf("Size");
    rows[3][name] = "Gun, \"big\"";
    rows[3][size] = "77";
    // Row 0 is the header, so offset 5 is weapon 5. This must come before the rows are reversed,
    // while index and record number still agree.
    rows.erase(rows.begin() + 5);
    // Starts at 1 to keep the header first.
    std::reverse(rows.begin() + 1, rows.end());
    // Inner quotes are doubled before the outer pair is added, so Gun, "big" becomes "Gun,
    // ""big""" in the file.
    for (QStringList& r : rows)
        for (QString& c : r)
            c = '"' + c.replace("\"", "\"\"") + '"';
    // Added after the quoting loop so that they stay bare: the first is written as an empty line,
    // the second as a line of commas alone, which is how a spreadsheet saves an empty row.
    rows.insert(rows.begin() + 10, QStringList {""});
    rows.insert(rows.begin() + 20, QStringList(rows[0].size(), ""));

    TMobData target = source; // the mob patched differs in weapons 3 and 5
    target.Weapons[3].Range = 1;
    target.Weapons[5].Size = 99;
    TMobData expected = source;
    expected.Weapons[3].Name = "Gun, \"big\"";
    expected.Weapons[3].Size = 77;
    // Weapon 5 has no row, so it keeps the target's Size of 99 instead of going back to the
    // source's value. Weapon 3's Range of 1 is overwritten by its row, so expected keeps the
    // source's Range there.
    expected.Weapons[5] = target.Weapons[5];
    // Both line endings must give the same result. The target is written anew in each pass because
    // the import before it has patched mob20.
    for (const QString end : {"\r\n", "\n"}) {
        dir.Write("mob20", EncodeMob(target));
        // The three bytes in front are the UTF-8 byte order mark; unless it is skipped, it would
        // become part of the first header cell.
        dir.Write("sheet.csv", "\xEF\xBB\xBF" + Joined(rows, end).toUtf8());
        const TRun r = Tool({"table", "import", dir.File("sheet.csv"), dir.Path(), "20", "weapon"});
        ASSERT_EQ(r.Rc, ExitOk) << r.Err.toStdString();
        // Weapon 3 alone counts: the other rows repeat what the target already holds, and a record
        // without a row is not touched.
        EXPECT_EQ(r.Out, dir.File("mob20") + ": 1 of 249 weapons changed\n");
        EXPECT_EQ(dir.Read("mob20"), EncodeMob(expected));
    }

    // A dry run shows the changes and writes nothing.
    dir.Write("mob20", EncodeMob(target));
    const TRun dry = Tool({"table", "import", dir.File("sheet.csv"), dir.Path(), "20", "weapons", "--dry-run"});
    EXPECT_EQ(dry.Rc, ExitOk);
    EXPECT_TRUE(dry.Out.contains("weapon 3 Size: ")) << dry.Out.toStdString();
    EXPECT_TRUE(dry.Out.endsWith("1 of 249 weapons changed (dry run: nothing written)\n"));
    EXPECT_EQ(dir.Read("mob20"), EncodeMob(target));
}

TEST(Tableverb, BadTablesAreRefusedByRowAndColumnAndNothingIsWritten)
{
    vztest::TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    const TCells good = Cells(Tool({"table", "export", dir.Path(), "0", "units"}).Out);
    // Positions come from the intact header in good, so they stay right while a case is altering
    // its own copy. They count from 0, whereas messages count from 1, hence the + 1 below.
    const auto col = [&](const char* name) { return int(good[0].indexOf(name)); };
    const QString cost = QString::number(col("Cost") + 1), nm = QString::number(col("Name") + 1);
    const QString width = QString::number(good[0].size());
    const QByteArray mob = dir.Read("mob00");

    // Spoil damages a fresh copy of the good table, and Error is a part of the message it must
    // cause. Indexes are one less than the rows reported: t[2] is record 2 in row 3, so giving
    // t[3] the number 2 is reported in row 4 as a repeat of row 3.
    const struct {
        std::function<void(TCells&)> Spoil;
        QString Error;
    } cases[] = {
        {[&](TCells& t) { t[2][col("Cost")] = "256"; },
         "row 3, column " + cost + " (Cost): 256 is out of range 0..255"},
        {[&](TCells& t) { t[2][col("Graphic")] = "65536"; }, "(Graphic): 65536 is out of range 0..65535"},
        {[&](TCells& t) { t[2][col("Cost")] = "12.5"; }, "(Cost): \"12.5\" is not a whole number 0..255"},
        {[&](TCells& t) { t[2][col("Cost")] = "-1"; }, "(Cost): \"-1\" is not a whole number 0..255"},
        {[&](TCells& t) { t[2][col("Cost")] = ""; }, "(Cost): empty, expected a whole number 0..255"},
        {[&](TCells& t) { t[4][col("Name")] = "1234567890123456"; },
         "row 5, column " + nm + " (Name): \"1234567890123456\" is longer than 15 characters (16)"},
        {[&](TCells& t) { t[4][col("Name")] = "T\u0100"; },
         "row 5, column " + nm + " (Name): character U+0100 is not in Latin-1 (U+0001..U+00FF)"},
        {[&](TCells& t) { t[3][0] = "2"; }, "row 4, column 1 (Number): record 2 is also in row 3"},
        {[&](TCells& t) { t[3][0] = "250"; }, "row 4, column 1 (Number): \"250\" is not a record number 1..249"},
        {[&](TCells& t) { t[0][col("Cost")] = "Costs"; }, "row 1, column " + cost + ": unknown column \"Costs\""},
        {[&](TCells& t) { t[0][col("Cost")] = "Lift"; },
         "row 1, column " + QString::number(col("Lift") + 1) + ": column \"Lift\" comes twice"},
        {[&](TCells& t) {
             // The column goes from the header and the records alike, so cell counts still match
             // and the missing column is the one thing to report.
             for (QStringList& r : t)
                 r.removeAt(col("Cost"));
         },
         "row 1: missing column \"Cost\""},
        {[&](TCells& t) { t[9].removeLast(); },
         "row 10, column " + width + " (" + good[0].last() + "): missing; the row has " +
             QString::number(good[0].size() - 1) + " of " + width + " columns"},
        {[&](TCells& t) { t[9] << "1"; }, "row 10, column " + QString::number(good[0].size() + 1) + ": more columns"},
        {[&](TCells& t) { t[6][col("Name")] = "A\"B"; }, "row 7, column " + nm + ": a quote inside a value"},
        {[&](TCells& t) { t[6][col("Name")] = "\"AB"; }, "row 7, column " + nm + ": a quoted value has no closing"},
        {[&](TCells& t) {
             // What remains is a header without cells, which Joined writes as a single line break.
             t.resize(1);
             t[0].clear();
         },
         "no header row"},
    };
    for (const auto& c : cases) {
        TCells t = good;
        c.Spoil(t);
        dir.Write("bad.csv", Joined(t).toUtf8());
        // Listed after bad.csv is written, so a difference afterwards could only be a file the
        // import created or removed.
        const QStringList before = Entries(dir.Path());
        const TRun r = Tool({"table", "import", dir.File("bad.csv"), dir.Path(), "0", "units"});
        EXPECT_EQ(r.Rc, ExitError) << c.Error.toStdString();
        EXPECT_TRUE(r.Err.startsWith("mobtool: " + dir.File("bad.csv") + ": ")) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(c.Error)) << r.Err.toStdString() << "\nexpected: " << c.Error.toStdString();
        EXPECT_EQ(dir.Read("mob00"), mob) << c.Error.toStdString();
        EXPECT_EQ(Entries(dir.Path()), before) << c.Error.toStdString();
    }

    // Not UTF-8, and a mob that is not there to patch.
    dir.Write("bad.csv", Joined(good).toUtf8().replace("HQ Team W", "HQ Team \xE9"));
    // In UTF-8 the byte E9 opens a three-byte sequence, so with plain letters after it the text is
    // invalid.
    EXPECT_TRUE(
        Tool({"table", "import", dir.File("bad.csv"), dir.Path(), "0", "units"}).Err.contains("not valid UTF-8"));
    dir.Write("good.csv", Joined(good).toUtf8());
    // The table itself is good here, so the refusal comes from the absent mob, and the import must
    // not create one in its place.
    const TRun missing = Tool({"table", "import", dir.File("good.csv"), dir.Path(), "5", "units"});
    EXPECT_EQ(missing.Rc, ExitError);
    EXPECT_TRUE(missing.Err.contains("Unable to find mob05")) << missing.Err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.File("mob05")));
}

TEST(Tableverb, NamesASpreadsheetChangedAreRefusedUnlessAccepted)
{
    vztest::TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    // A case is a name in the mob, what the table holds in its place, and part of the expected
    // message. In the last one, é is C3 A9 in UTF-8; read as Windows-1252 those bytes are the two
    // characters Ã and ©, which saved as UTF-8 become C3 83 C2 A9.
    const struct {
        const char* Old; // Latin-1, as in the mob
        const char* New; // UTF-8, as in the table
        const char* Said;
    } cases[] = {
        {"007", "7",
         "looks like a spreadsheet read the name \"007\" as the number 7: import the column as text, "
         "or use an .ods table (--accept-names takes the names as they are)"},
        {"1E5", "100000", "read the name \"1E5\" as the number 100000"},
        {"0.10", "0.1", "as the number 0.1"},
        {"1,000", "1000", "as the number 1000"},
        {"+44", "44", "as the number 44"},
        {"(5)", "-5", "as the number -5"},
        {"3/4", "03/04/26", "as the date 03/04/26"},
        {"10:30", "10:30:00", "as the time 10:30:00"},
        {"50%", "0.5", "as the percentage 0.5"},
        {"$5", "$5.00", "as the amount $5.00"},
        {"=1+2", "3", "took the name \"=1+2\" for a formula and kept its result \"3\""},
        {"Caf\xE9", "Caf\xC3\x83\xC2\xA9",
         "read the name \"Caf\xC3\xA9\" as Windows-1252 text, which gave "
         "\"Caf\xC3\x83\xC2\xA9\": open the file as UTF-8 (Unicode) text"},
    };
    // The table of the demo mob, whose names hold no comma; the mob then takes the old names.
    const TCells good = Cells(Tool({"table", "export", dir.Path(), "0", "units"}).Out);
    // The code below uses index 1 for the name column, and the expected messages say column 2.
    ASSERT_EQ(good[0][1], "Name");
    TMobData doc;
    DecodeMob(dir.Read("mob00"), doc);
    int unit = 1;
    // Case i goes to unit i + 1, since records count from 1.
    for (const auto& c : cases)
        doc.Units[unit++].Name = c.Old;
    const QByteArray mob = EncodeMob(doc);
    dir.Write("mob00", mob);

    unit = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Old);
        TCells t = good;
        // The other case units still have their demo names in this table, so their rows are
        // ordinary renames; the row changed here is the one that must be refused.
        t[size_t(unit)][1] = QString::fromUtf8(c.New);
        for (QString& cell : t[size_t(unit)])
            if (cell.contains(',') || cell.contains('"'))
                cell = '"' + cell.replace("\"", "\"\"") + '"';
        dir.Write("t.csv", Joined(t).toUtf8());
        const TRun r = Tool({"table", "import", dir.File("t.csv"), dir.Path(), "0", "units"});
        EXPECT_EQ(r.Rc, ExitError);
        const QString where = "row " + QString::number(unit + 1) + ", column 2 (Name): ";
        EXPECT_TRUE(r.Err.contains(where + "looks like a spreadsheet ")) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(QString::fromUtf8(c.Said))) << r.Err.toStdString();
        EXPECT_EQ(dir.Read("mob00"), mob);

        // The same file passes once the names are accepted, and the changed name is stored
        // literally.
        const TRun taken = Tool({"table", "import", dir.File("t.csv"), dir.Path(), "0", "units", "--accept-names"});
        EXPECT_EQ(taken.Rc, ExitOk) << taken.Err.toStdString();
        TMobData got;
        DecodeMob(dir.Read("mob00"), got);
        EXPECT_EQ(got.Units[unit].Name.ToQString(), QString::fromUtf8(c.New));
        // The accepted import has rewritten the mob, so the old names are put back for the next
        // case.
        dir.Write("mob00", mob);
        ++unit;
    }

    // Ordinary renames, and names a spreadsheet would not make, pass.
    TCells t = good;
    // These replace 007, 1E5 and 0.10. The number in 007 is 7, not 008, and the other two are not
    // plain numbers, so none of them is what a spreadsheet would have made of the old name.
    t[1][1] = "008";
    t[2][1] = "7a";
    t[3][1] = "0.1 cal";
    dir.Write("t.csv", Joined(t).toUtf8());
    const TRun renamed = Tool({"table", "import", dir.File("t.csv"), dir.Path(), "0", "units"});
    EXPECT_EQ(renamed.Rc, ExitOk) << renamed.Err.toStdString();
    // Units 1 to 3 take the names above and the remaining case units return to their demo names,
    // so the count equals the number of cases.
    EXPECT_TRUE(renamed.Out.endsWith(": " + QString::number(std::size(cases)) + " of 249 units changed\n"))
        << renamed.Out.toStdString();
}

TEST(Tableverb, OtherSeparatorsAndEncodingsAreToldAsSuch)
{
    vztest::TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    const QString csv = Tool({"table", "export", dir.Path(), "0", "formations"}).Out;
    // Encodes the table by hand as UTF-16 in either byte order, with or without a byte order mark.
    // A comma, U+002C, becomes 2C 00 in little-endian and 00 2C in big-endian.
    const auto utf16 = [&](bool little, bool bom) {
        QByteArray b = bom ? (little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) : QByteArray();
        for (const QChar c : csv) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            b.append(little ? lo : hi).append(little ? hi : lo);
        }
        return b;
    };
    // The length is given because the mark contains zero bytes: without it the array would end
    // after FF FE, which is the UTF-16 little-endian mark.
    QByteArray utf32("\xFF\xFE\0\0", 4);
    // One byte and three zeros are enough for characters up to U+00FF, the range names are limited
    // to.
    for (const QChar c : csv)
        utf32.append(char(c.unicode())).append(3, '\0');
    // The big-endian case has no mark, so the encoding has to be recognised from the bytes of the
    // text. The separator cases work on copies of csv because replace changes a string in place.
    const struct {
        QByteArray Text;
        QString Error;
    } cases[] = {
        {QString(csv).replace(',', ';').toUtf8(),
         "row 1: the table's columns are separated by semicolons (;), not commas: save it as CSV with the comma"},
        {QString(csv).replace(',', '\t').toUtf8(), "row 1: the table's columns are separated by tabs, not commas"},
        {utf16(true, true), "the table is UTF-16 (little-endian) text, not UTF-8: save it as CSV in UTF-8"},
        {utf16(false, false), "the table is UTF-16 (big-endian) text"},
        {utf32, "the table is UTF-32 (little-endian) text"},
    };
    const QByteArray mob = dir.Read("mob00");
    for (const auto& c : cases) {
        dir.Write("t.csv", c.Text);
        const TRun r = Tool({"table", "import", dir.File("t.csv"), dir.Path(), "0", "formations"});
        EXPECT_EQ(r.Rc, ExitError);
        // Taking the message from its third part on and putting the program name and path back in
        // front must give the same text, so this checks the exact prefix whatever follows it.
        EXPECT_EQ(r.Err, "mobtool: " + dir.File("t.csv") + ": " + r.Err.section(": ", 2)) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(c.Error)) << r.Err.toStdString() << "\nexpected: " << c.Error.toStdString();
        EXPECT_EQ(dir.Read("mob00"), mob);
    }
}
