// mobtool table export / import through spreadsheet files (.ods, .xlsx): every mob
// back byte for byte, the names spreadsheets mangle kept, and files as other programs
// write them (repeated cells and rows, typed cells, shared strings) read as expected.
#include "Mobcodec.h"
#include "Mobverbs.h"
#include "Randmob.h"
#include "Safesaveseam.h"
#include "Testdir.h"
#include "Toolrun.h"

#include <gtest/gtest.h>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>

#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace vz;
using namespace vz::mobtool;

namespace {

using vztest::Tool;
using vztest::TRun;

// Names that spreadsheets change on the way, as Latin-1 bytes, at most 15 each.
const char* const Mangled[] = {
    "007",          "1E5",          "0.10",    "1,000",  "+44",     "=1+2",         "3/4",
    "(5)",          "Caf\xE9",      "50%",     "10:30",  "$5",      "a \"quoted\"", "x,y",
    "two\nlines",   "tab\there",    " lead",   "trail ", "  two  ", "a\r\nb",       "_x0041_",
    "\x01\x0D\x1F", "\xA0nbsp\xFF", "@SUM(1)", "-1",     "1-2",     "\x7F\x80\x9F", "_x0001_x005F_",
};

// A zip file of the members, in order, the first one stored.
QByteArray Zip(const std::vector<std::pair<QString, QByteArray>>& members)
{
    // The buffer writes into bytes, so bytes is a complete zip file only after zip.close() has
    // added the central directory.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    EXPECT_TRUE(zip.open(QuaZip::mdCreate));
    bool first = true;
    for (const auto& [name, data] : members) {
        // One QuaZipFile for each member, closed before the next opens, since a zip is written one
        // member at a time. Method 0 stores the data as it is. Only the first member gets it,
        // because OpenDocument wants "mimetype" first and not compressed.
        QuaZipFile f(&zip);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, first ? 0 : Z_DEFLATED));
        f.write(data);
        f.close();
        first = false;
    }
    zip.close();
    return bytes;
}

// The unpacked bytes of one member. A file that is no zip, or lacks the member, gives an empty
// array, so a contains() check on the result fails instead of the test crashing. The file is
// copied first because QBuffer needs an array it may change.
QByteArray Member(const QByteArray& file, const QString& name)
{
    QByteArray copy = file;
    QBuffer buffer(&copy);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return {};
    QuaZipFile f(&zip);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A mob of random fields (seed 5) whose names are partly replaced by the 28 in Mangled: units
// 1..28, weapons 41..68 and formations 101..128. The records start at different numbers, so a name
// read from the wrong kind or the wrong record shows up as a difference.
std::unique_ptr<TMobData> MangledMob()
{
    auto doc = std::make_unique<TMobData>();
    DecodeMob(vztest::RandomMobImage(5), *doc);
    int i = 1;
    for (const char* name : Mangled) {
        doc->Units[i].Name = name;
        doc->Weapons[i + 40].Name = name;
        doc->Formations[i + 100].Name = name;
        ++i;
    }
    return doc;
}

// The header of a kind's table, from its CSV export.
QStringList Header(const QString& dir, const char* kind)
{
    // The first line is cut off before the split, so the last column name carries no line end.
    return Tool({"table", "export", dir, "0", kind}).Out.section("\r\n", 0, 0).split(',');
}

// The CSV cells of record n of a kind, for tables whose cells hold no comma or quote.
QStringList CsvRow(const QString& dir, const char* kind, int n)
{
    return Tool({"table", "export", dir, "0", kind}).Out.split("\r\n")[n].split(',');
}

// A CSV table's rows of cells (RFC 4180: quoted cells, line breaks inside quotes).
using TCellsAll = std::vector<QStringList>;
// Goes through the text once with one bit of state, quoted. Outside quotes a comma ends a cell and
// CR LF ends a row; inside them both are plain text. A cell is added only at a comma or CR LF, so
// the text must end with CR LF, as JoinedRows() and the export write it.
TCellsAll CsvRows(const QString& text)
{
    TCellsAll rows(1);
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Two quotes inside a quoted cell stand for one: "a ""b""" gives a "b". The second is
            // skipped here, or it would be taken for the closing quote.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += c, ++i;
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back() << cell;
            cell.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Only CR followed by LF ends a row. A lone CR or LF outside quotes falls through to
            // the last branch and becomes part of the cell.
            rows.back() << cell;
            cell.clear();
            rows.emplace_back();
            ++i;
        } else {
            cell += c;
        }
    }
    // The last CR LF has already opened a further row. It is still empty and would make the count
    // of rows one too high.
    if (rows.back().isEmpty())
        rows.pop_back();
    return rows;
}

// The reverse of CsvRows(): a cell with a quote, comma, CR or LF is put in quotes and its quotes
// are doubled, so x,y becomes "x,y". Together the two let a test change one cell of an exported
// table and leave the others as they were.
QByteArray JoinedRows(const TCellsAll& rows)
{
    QString s;
    for (const QStringList& r : rows) {
        QStringList cells;
        // The cell is taken by value because replace() changes it in place and the row is const.
        for (QString c : r)
            cells << (c.contains(QRegularExpression("[\",\r\n]")) ? '"' + c.replace("\"", "\"\"") + '"' : c);
        s += cells.join(',') + "\r\n";
    }
    return s.toUtf8();
}

} // namespace

// Mob 40 starts as a copy of the source with its three record tables emptied, and gets them back
// from three exported files. Bytes outside the tables are already the source's, so a difference at
// the end means that a table lost or changed a value on the way.
TEST(Tablesheet, EveryMobComesBackByteForByteThroughOdsAndXlsx)
{
    vztest::TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    dir.Write("mob07", EncodeMob(*MangledMob()));
    dir.Write("mob08", vztest::RandomMobImage(21)); // every byte 1..255 in some name
    for (const char* mob : {"00", "11", "12", "07", "08"}) {
        TMobData source;
        DecodeMob(dir.Read(QString("mob") + mob), source);
        for (const char* format : {"ods", "xlsx"}) {
            // Copied before clearing: the tables do not carry the rest of the mob, and without it
            // the comparison could not succeed.
            TMobData cleared = source;
            cleared.Units = {};
            cleared.Weapons = {};
            cleared.Formations = {};
            dir.Write("mob40", EncodeMob(cleared));
            // The same file serves all three kinds, so each export must also replace the
            // spreadsheet of the kind before.
            const QString file = dir.File(QString("t.") + format);
            for (const char* kind : {"units", "weapons", "formations"}) {
                SCOPED_TRACE(std::string(mob) + " " + format + " " + kind);
                const TRun ex = Tool({"table", "export", dir.Path(), mob, kind, "-o", file});
                ASSERT_EQ(ex.Rc, ExitOk) << ex.Err.toStdString();
                const TRun im = Tool({"table", "import", file, dir.Path(), "40", kind});
                ASSERT_EQ(im.Rc, ExitOk) << im.Err.toStdString();
            }
            // Compared only after the third kind, as until then some of the record tables in mob
            // 40 are still empty.
            EXPECT_EQ(dir.Read("mob40"), dir.Read(QString("mob") + mob)) << mob << " " << format;
        }
    }
}

TEST(Tablesheet, TheFilesAreSpreadsheetsWithTheNameColumnFormattedAsText)
{
    vztest::TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    // The suffix is in capitals on purpose: the format is chosen by the file's suffix whatever its
    // case.
    ASSERT_EQ(Tool({"table", "export", dir.Path(), "12", "weapons", "-o", dir.File("w.ODS")}).Rc, ExitOk);
    const QByteArray ods = dir.Read("w.ODS");
    // The first member is "mimetype", stored, without an extra field: its text at byte 38.
    ASSERT_TRUE(ods.startsWith("PK\x03\x04"));
    // Offsets in the zip's local file header: the method is at byte 8, the length of the extra
    // field at 28 and the member's name at 30. The eight letters of "mimetype" end at byte 38, and
    // the data follows there only if the extra field has length 0.
    EXPECT_EQ(ods.mid(8, 2), QByteArray(2, '\0')) << "stored";
    EXPECT_EQ(ods.mid(28, 2), QByteArray(2, '\0')) << "no extra field";
    // 8 bytes of name and 46 of media type in one piece. Programs that tell file types by fixed
    // offsets look for the text here.
    EXPECT_EQ(ods.mid(30, 8 + 46), "mimetypeapplication/vnd.oasis.opendocument.spreadsheet");
    // The style names form a chain: the column's default cell style ce1 refers to data style N100,
    // which is a text style. A name typed later into an empty cell of that column then stays text.
    const QByteArray content = Member(ods, "content.xml");
    for (const char* part :
         {"<table:table table:name=\"weapons\">", "<number:text-style style:name=\"N100\"><number:text-content/>",
          "style:data-style-name=\"N100\"", "table:default-cell-style-name=\"ce1\"",
          "<table:table-cell office:value-type=\"float\" office:value=\"", "office:value-type=\"string\""})
        EXPECT_TRUE(content.contains(part)) << part;
    EXPECT_TRUE(Member(ods, "META-INF/manifest.xml").contains("application/vnd.oasis.opendocument.spreadsheet"));

    ASSERT_EQ(Tool({"table", "export", dir.Path(), "12", "units", "-o", dir.File("u.xlsx")}).Rc, ExitOk);
    const QByteArray xlsx = dir.Read("u.xlsx");
    EXPECT_TRUE(Member(xlsx, "xl/workbook.xml").contains("<sheet name=\"units\""));
    // 49 is the built-in text format of the spreadsheet format. The column range 2 to 2 checked
    // below is the Name column, and s="1" gives its cells the second cell format, counted from 0.
    EXPECT_TRUE(Member(xlsx, "xl/styles.xml").contains("numFmtId=\"49\""));
    EXPECT_TRUE(Member(xlsx, "xl/worksheets/sheet1.xml").contains("<col min=\"2\" max=\"2\""));
    EXPECT_TRUE(Member(xlsx, "xl/worksheets/sheet1.xml").contains("s=\"1\" t=\"inlineStr\""));

    // Any other name is a CSV table, as before.
    ASSERT_EQ(Tool({"table", "export", dir.Path(), "12", "units", "-o", dir.File("u.txt")}).Rc, ExitOk);
    EXPECT_EQ(dir.Read("u.txt"), Tool({"table", "export", dir.Path(), "12", "units"}).Out.toUtf8());
}

// Builds a sheet by hand with what spreadsheet programs write and the export does not: repeated
// cells and rows, grouped rows, notes, and numbers shown in another form. It is imported into a
// mob whose weapons 1 to 5 are empty; then single places are spoilt to check the row and column in
// each refusal.
TEST(Tablesheet, AnOdsAsASpreadsheetSavesItReadsAsExpected)
{
    vztest::TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    TMobData source;
    DecodeMob(dir.Read("mob00"), source);
    const QStringList header = Header(dir.Path(), "weapons");
    // Columns are looked up by name, so the cells replaced below stay right if the table's order
    // changes. Name must still be the second column, because the row for record 5 is laid out by
    // hand.
    const qsizetype size = header.indexOf("Size"), name = header.indexOf("Name");
    ASSERT_EQ(name, 1);

    // The text goes in as markup and is not escaped. That is how spans, text:s and text:tab get
    // into a cell, and why plain text given here must hold no < or &.
    const auto text = [](const QString& t) {
        return "<table:table-cell office:value-type=\"string\"><text:p>" + t + "</text:p></table:table-cell>";
    };
    // v is the stored value and shown is what the user sees. Where they differ, as with 7 and
    // "7.00", the import must take the stored one.
    const auto number = [](const QString& v, const QString& shown, int repeat = 1) {
        return "<table:table-cell office:value-type=\"float\" office:value=\"" + v + "\"" +
            (repeat > 1 ? " table:number-columns-repeated=\"" + QString::number(repeat) + "\"" : QString()) +
            " calcext:value-type=\"float\"><text:p>" + shown + "</text:p></table:table-cell>";
    };
    // Blank cells after the last column, as in a sheet whose rows run on to its edge. They must
    // not be refused as more columns than the header has.
    const QString emptyEnd = "<table:table-cell table:number-columns-repeated=\"1000\"/>";
    const auto row = [&](const QString& cells, int repeat = 1) {
        return "<table:table-row" +
            (repeat > 1 ? " table:number-rows-repeated=\"" + QString::number(repeat) + "\"" : QString()) + ">" + cells +
            emptyEnd + "</table:table-row>";
    };
    // Record n as number cells, the name as a text cell; change() may replace cells.
    const auto record = [&](int n, const std::function<void(QStringList&)>& change = {}) {
        // The cells come from the CSV export of mob 0, so a record without changes must give back
        // exactly the weapon of the source mob.
        QStringList cells;
        const QStringList csv = CsvRow(dir.Path(), "weapons", n);
        for (qsizetype c = 0; c < csv.size(); ++c)
            cells << (c == name ? text(csv[c]) : number(csv[c], csv[c]));
        if (change)
            change(cells);
        return row(cells.join(QString()));
    };

    // The header row lies inside table:table-header-rows, and record 4 below inside a
    // table:table-row-group. Rows must be found within both, and count in the sheet's order.
    QString rows = "<table:table-header-rows>" + row([&] {
                       QString h;
                       for (const QString& c : header)
                           h += text(c);
                       return h;
                   }()) +
        "</table:table-header-rows>";
    rows += record(1);
    // Shown otherwise than stored, numbers as text cells, a name in spans and paragraphs.
    rows += record(2, [&](QStringList& c) {
        c[size] = number("7", "7.00");
        // Reads as "Gun", two spaces, "big", a line break, "two": text:s with a count gives that
        // many spaces, a second paragraph starts a new line, and the note's text is left out. That
        // makes 12 characters, within the 15 a name can have.
        c[name] = "<table:table-cell office:value-type=\"string\"><text:p>Gun<text:s text:c=\"2\"/>"
                  "<text:span text:style-name=\"T1\">big</text:span></text:p><text:p>two</text:p>"
                  "<office:annotation><text:p>a note</text:p></office:annotation></table:table-cell>";
    });
    rows += record(3, [&](QStringList& c) {
        // A number held in a text cell is still read as a number, here 12. In the name, text:s
        // without a count is one space.
        c[size] = text("12");
        c[name] = text("<text:s/>Lead<text:tab/>tab");
    });
    // The form _xHHHH_ of a character XML holds is text as typed; a control character's is read.
    rows += "<table:table-row-group>" + record(4, [&](QStringList& c) { c[name] = text("_x0041_x_x000D_"); }) +
        row(QString(), 3) + "</table:table-row-group>";
    // Record 5: every value 0 in one repeated cell after the name.
    rows += row(number("5", "5") + text("Zero") + number("0", "0", int(header.size()) - 2));
    // These are rows 10 to 1048009 of the sheet in one element. They hold no record and must
    // neither be refused nor add to the records changed.
    rows += row(QString(), 1048000); // a spreadsheet's empty rows to its end

    // The table named "Notes" comes first and has a row that is no weapon header. The import must
    // therefore choose its sheet by the kind's name, and "Weapons" shows that case does not
    // matter.
    const QString content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
        "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
        "office:version=\"1.3\"><office:body><office:spreadsheet>"
        "<table:table table:name=\"Notes\"><table:table-row><table:table-cell office:value-type=\"string\">"
        "<text:p>not this sheet</text:p></table:table-cell></table:table-row></table:table>"
        "<table:table table:name=\"Weapons\"><table:table-column table:number-columns-repeated=\"1024\"/>" +
        rows + "</table:table></office:spreadsheet></office:body></office:document-content>";
    // Just the two members the import needs; a manifest or styles may be absent.
    const auto ods = [&](const QString& xml) {
        return Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", xml.toUtf8()}});
    };

    // Weapons 1 to 5 are emptied so that each has to come from the sheet. Without this the records
    // equal to the source would pass even if the import did nothing.
    TMobData target = source;
    for (int n = 1; n <= 5; ++n)
        target.Weapons[n] = {};
    target.Weapons[6].Size = 99; // not in the file: kept
    TMobData expected = source;
    expected.Weapons[2].Name = "Gun  big\ntwo";
    expected.Weapons[2].Size = 7;
    expected.Weapons[3].Name = " Lead\ttab";
    expected.Weapons[3].Size = 12;
    expected.Weapons[4].Name = "_x0041_x\r";
    // The repeated cell covers all columns but Number and Name, hence its count of header size
    // less 2, and sets each of those fields to 0.
    expected.Weapons[5] = {};
    expected.Weapons[5].Name = "Zero";
    // A record without a row in the file keeps what the target mob holds, not what the source had.
    // The size 99 of weapon 6 tells the two apart.
    for (int n = 6; n <= MaxWeapons; ++n)
        expected.Weapons[n] = target.Weapons[n];
    dir.Write("mob20", EncodeMob(target));
    dir.Write("sheet.ods", ods(content));
    const TRun r = Tool({"table", "import", dir.File("sheet.ods"), dir.Path(), "20", "weapons"});
    ASSERT_EQ(r.Rc, ExitOk) << r.Err.toStdString();
    EXPECT_EQ(r.Out, dir.File("mob20") + ": 5 of 249 weapons changed\n");
    TMobData got;
    DecodeMob(dir.Read("mob20"), got);
    // Compared one by one first, so a failure names the weapon; the byte comparison after it
    // covers the rest of the mob.
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(got.Weapons[n] == expected.Weapons[n]) << "weapon " << n;
    EXPECT_EQ(dir.Read("mob20"), EncodeMob(expected));

    // Refused by row and column: the rows after the group of blank rows count them.
    const QString sizeColumn = QString::number(size + 1);
    // The row numbers follow the sheet built above: the header is row 1, records 1 to 4 are rows 2
    // to 5, the blank group is rows 6 to 8, and record 5 is row 9. In the first case columns 1 and
    // 2 are number and name and three zeros fill 3 to 5, so 12.5 stands in column 6. A row
    // repeated twice puts record 5 in rows 9 and 10.
    const struct {
        QString From, To, Error;
    } cases[] = {
        {number("0", "0", int(header.size()) - 2),
         number("0", "0", 3) + number("12.5", "12.5") + number("0", "0", int(header.size()) - 6),
         "row 9, column 6 (" + header[5] + "): \"12.5\" is not a whole number"},
        {number("0", "0", int(header.size()) - 2),
         number("0", "0", int(size) - 2) + number("256", "256") + number("0", "0", int(header.size() - size) - 1),
         "row 9, column " + sizeColumn + " (Size): 256 is out of range 0..255"},
        {"<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"5\"",
         "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell office:value-type=\"float\" "
         "office:value=\"5\"",
         "row 10, column 1 (Number): record 5 is also in row 9"},
        {"<text:s text:c=\"2\"/>", "<text:s text:c=\"99999999\"/>", "row 3, column 2: a cell of more than"},
        {"</table:table></office", "</table:table", "content.xml is not well-formed XML"},
    };
    const QByteArray mob = EncodeMob(target);
    for (const auto& c : cases) {
        // Without this check a case whose text no longer occurs in the sheet would test nothing of
        // what it names.
        ASSERT_TRUE(content.contains(c.From)) << c.From.toStdString();
        QString spoilt = content;
        // Replaced by position, so just one place is spoilt and the rest of the sheet stays good.
        spoilt.replace(spoilt.lastIndexOf(c.From), c.From.size(), c.To);
        dir.Write("mob20", mob);
        dir.Write("bad.ods", ods(spoilt));
        const TRun bad = Tool({"table", "import", dir.File("bad.ods"), dir.Path(), "20", "weapons"});
        EXPECT_EQ(bad.Rc, ExitError) << c.Error.toStdString();
        EXPECT_TRUE(bad.Err.startsWith("mobtool: " + dir.File("bad.ods") + ": ")) << bad.Err.toStdString();
        EXPECT_TRUE(bad.Err.contains(c.Error)) << bad.Err.toStdString() << "\nexpected: " << c.Error.toStdString();
        // A refusal must leave the mob as it was, although the rows before the bad one were good.
        EXPECT_EQ(dir.Read("mob20"), mob);
    }

    // Files that are no spreadsheet, or another kind of OpenDocument file.
    dir.Write("not.ods", "Number,Name\r\n");
    // The suffix decides how a file is read: CSV text named .ods is refused and not read as CSV.
    // The zip named .csv further down is the opposite case.
    EXPECT_TRUE(Tool({"table", "import", dir.File("not.ods"), dir.Path(), "20", "weapons"})
                    .Err.contains("not an OpenDocument spreadsheet: not a zip file"));
    dir.Write("text.ods", Zip({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<a/>"}}));
    EXPECT_TRUE(Tool({"table", "import", dir.File("text.ods"), dir.Path(), "20", "weapons"})
                    .Err.contains("an OpenDocument file, but not a spreadsheet"));
    // Standard input is read as what it is.
    dir.Write("mob20", EncodeMob(target));
    dir.Write("sheet.csv", ods(content)); // a zip named as CSV
    EXPECT_TRUE(Tool({"table", "import", dir.File("sheet.csv"), dir.Path(), "20", "weapons"})
                    .Err.contains("this is a zip file, not CSV text"));
}

TEST(Tablesheet, AnXlsxWithSharedStringsAndSparseCellsReadsAsExpected)
{
    vztest::TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    const QStringList header = Header(dir.Path(), "units");
    const qsizetype cost = header.indexOf("Cost");
    // Column letters from an index counted from 0. There is no digit for zero, so 1 is taken off
    // before each division: 0 gives A, 25 gives Z, and 26 starts with n = 27, gives A, goes on
    // with n = 1 and gives AA.
    const auto column = [](qsizetype c) {
        QString s;
        for (qsizetype n = c + 1; n > 0; n = (n - 1) / 26)
            s.prepend(QChar(char16_t(u'A' + (n - 1) % 26)));
        return s;
    };

    // Shared strings: the header's names, then names of units, one in runs with a phonetic run.
    QString shared;
    // Cells refer to shared strings by position. The header's names come first, so column c has
    // string c.
    for (const QString& h : header)
        shared += "<si><t>" + h + "</t></si>";
    // The runs are joined to "Rifle Team". The text in rPh is a reading aid, not part of the
    // string, and must be left out.
    shared += "<si><r><rPr><b/></rPr><t>Rifle</t></r><r><t xml:space=\"preserve\"> Team</t></r>"
              "<rPh sb=\"0\" eb=\"1\"><t>x</t></rPh></si>";
    shared += "<si><t>Line_x000D_Feed</t></si>";
    // These indices depend on the order above: the two names follow directly after the header's
    // strings. A string added between them would shift both.
    const int rifle = int(header.size()), line = rifle + 1;

    QString rows = "<row r=\"1\">";
    for (qsizetype c = 0; c < header.size(); ++c)
        rows += "<c r=\"" + column(c) + "1\" t=\"s\"><v>" + QString::number(c) + "</v></c>";
    rows += "</row>";
    // Units 1..4 in rows 3, 4, 6, 7 (rows 2 and 5 left out), each number cell with its
    // reference, except where change() gives the cells otherwise.
    const auto unit = [&](int n, int row, const std::function<void(QStringList&)>& change) {
        // Taken from the export while mob00 is still the demo mob. Its units 1 to 4 are emptied
        // further down, so the rows must be built before that.
        const QStringList csv = CsvRow(dir.Path(), "units", n);
        QStringList cells;
        for (qsizetype c = 0; c < csv.size(); ++c)
            cells << "<c r=\"" + column(c) + QString::number(row) + "\"><v>" + csv[c] + "</v></c>";
        // The loop writes the name as a number cell like the others, so each change() below has to
        // replace or clear c[1].
        change(cells);
        return "<row r=\"" + QString::number(row) + "\">" + cells.join(QString()) + "</row>";
    };
    // A name in runs of shared text, cells without references, a number as 1.2E1.
    rows += unit(1, 3, [&](QStringList& c) {
        // Without references a cell's column follows from its place in the row, so here no cell
        // may be left out.
        for (QString& cell : c)
            cell.remove(QRegularExpression(" r=\"[A-Z]+3\""));
        c[1] = "<c t=\"s\"><v>" + QString::number(rifle) + "</v></c>";
        c[cost] = "<c><v>1.2E1</v></c>";
    });
    // An inline name, a formula's number.
    rows += unit(2, 4, [&](QStringList& c) {
        c[1] = "<c r=\"B4\" t=\"inlineStr\"><is><t>Inline</t></is></c>";
        // The formula's text is passed over and its stored result, 8, is the value.
        c[cost] = "<c r=\"" + column(cost) + "4\"><f>2*4</f><v>8</v></c>";
    });
    // Clearing the string leaves the cell out altogether. The next one says C6, and by that
    // reference the values after the gap still reach their own columns.
    rows += unit(3, 6, [&](QStringList& c) { c[1].clear(); }); // no name cell: an empty name
    rows += unit(4, 7, [&](QStringList& c) { c[1] = "<c r=\"B7\" t=\"s\"><v>" + QString::number(line) + "</v></c>"; });

    // The sheet is found in steps: the name UNITS in the workbook gives rId2, and the workbook's
    // relationships turn rId2 into sheet2.xml. Its target is an absolute path while the others are
    // relative, so both forms must work. The first sheet is empty and has another name, so taking
    // the first one would fail.
    const auto xlsx = [&](const QString& sheet, const QString& strings) {
        return Zip({
            {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
            {"_rels/.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
            {"xl/workbook.xml",
             "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
             "<sheet name=\"Other\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"UNITS\" sheetId=\"2\" r:id=\"rId2\"/>"
             "</sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
             "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
             "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
            {"xl/worksheets/sheet1.xml", "<worksheet><sheetData/></worksheet>"},
            {"xl/worksheets/sheet2.xml",
             ("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + sheet +
              "</sheetData></worksheet>")
                 .toUtf8()},
            {"xl/sharedStrings.xml",
             ("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + strings + "</sst>")
                 .toUtf8()},
        });
    };
    // Expected is the demo mob with the names and costs the sheet gives otherwise. Unit 3 loses
    // only its name; its other fields come from the row's number cells.
    TMobData source;
    DecodeMob(dir.Read("mob00"), source);
    TMobData expected = source;
    expected.Units[1].Name = "Rifle Team";
    expected.Units[1].Cost = 12;
    expected.Units[2].Name = "Inline";
    expected.Units[2].Cost = 8;
    expected.Units[3].Name = "";
    expected.Units[4].Name = "Line\rFeed";
    TMobData target = source;
    for (int n = 1; n <= 4; ++n)
        target.Units[n] = {};
    dir.Write("mob00", EncodeMob(target));
    dir.Write("t.xlsx", xlsx(rows, shared));
    const TRun r = Tool({"table", "import", dir.File("t.xlsx"), dir.Path(), "0", "units"});
    ASSERT_EQ(r.Rc, ExitOk) << r.Err.toStdString();
    EXPECT_EQ(r.Out, dir.File("mob00") + ": 4 of 249 units changed\n");
    EXPECT_EQ(dir.Read("mob00"), EncodeMob(expected));

    // A shared text that is not there, a cell out of order, a fraction.
    dir.Write("mob00", EncodeMob(source));
    // Rows are told by their r attribute: unit 4 is reported in row 7 although it is only the
    // fifth row element. Renaming B4 to A4 gives column A twice in that row.
    const struct {
        QString From, To, Error;
    } cases[] = {
        {"<v>" + QString::number(line) + "</v>", "<v>9999</v>", "row 7, column 2: the shared text 9999 is not in"},
        {"<c r=\"B4\"", "<c r=\"A4\"", "row 4, column 1: a cell given twice or out of order"},
        {"<v>1.2E1</v>", "<v>12.25</v>",
         "row 3, column " + QString::number(cost + 1) + " (Cost): \"12.25\" is not a whole number 0..255"},
    };
    for (const auto& c : cases) {
        QString spoilt = rows;
        spoilt.replace(c.From, c.To);
        dir.Write("bad.xlsx", xlsx(spoilt, shared));
        const TRun bad = Tool({"table", "import", dir.File("bad.xlsx"), dir.Path(), "0", "units"});
        EXPECT_EQ(bad.Rc, ExitError);
        EXPECT_TRUE(bad.Err.contains(c.Error)) << bad.Err.toStdString() << "\nexpected: " << c.Error.toStdString();
        EXPECT_EQ(dir.Read("mob00"), EncodeMob(source));
    }
}

// A spreadsheet may turn the name 007 into the number 7. The import can notice this only by
// comparing a number cell with the name the mob has now, so the mob must hold "007" before each
// import.
TEST(Tablesheet, ANameInACellThatIsNotTextIsCheckedAsInCsv)
{
    vztest::TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    TMobData doc;
    DecodeMob(dir.Read("mob00"), doc);
    doc.Units[1].Name = "007";
    const QByteArray mob = EncodeMob(doc);
    dir.Write("mob00", mob);
    ASSERT_EQ(Tool({"table", "export", dir.Path(), "0", "units", "-o", dir.File("u.ods")}).Rc, ExitOk);
    const QString content = QString::fromUtf8(Member(dir.Read("u.ods"), "content.xml"));
    const QString cell = "<table:table-cell table:style-name=\"ce1\" office:value-type=\"string\"><text:p>007</text:p>"
                         "</table:table-cell>";
    // The cell must occur exactly as written here, or replace() would change nothing and the
    // imports below would test the untouched table.
    ASSERT_TRUE(content.contains(cell));
    const auto import = [&](const QString& replacement, const QStringList& more = {}) {
        // Put back each time, since an import that succeeds renames the unit and the next check
        // would start from the wrong name.
        dir.Write("mob00", mob);
        dir.Write("t.ods",
                  Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                       {"content.xml", QString(content).replace(cell, replacement).toUtf8()}}));
        return Tool(QStringList {"table", "import", dir.File("t.ods"), dir.Path(), "0", "units"} + more);
    };
    // Typed into a column not formatted as text, the name became a number.
    const QString number = "<table:table-cell office:value-type=\"float\" office:value=\"7\"><text:p>7</text:p>"
                           "</table:table-cell>";
    // Record 1 stands right below the header, hence row 2 in the message.
    const TRun refused = import(number);
    EXPECT_EQ(refused.Rc, ExitError);
    EXPECT_TRUE(refused.Err.contains("row 2, column 2 (Name): looks like a spreadsheet read the name \"007\" as the "
                                     "number 7"))
        << refused.Err.toStdString();
    EXPECT_EQ(dir.Read("mob00"), mob);
    EXPECT_EQ(import(number, {"--accept-names"}).Rc, ExitOk);
    // A text cell holds what was typed: "7" is a rename.
    const TRun renamed = import("<table:table-cell office:value-type=\"string\"><text:p>7</text:p></table:table-cell>");
    EXPECT_EQ(renamed.Rc, ExitOk) << renamed.Err.toStdString();
    TMobData got;
    DecodeMob(dir.Read("mob00"), got);
    EXPECT_EQ(got.Units[1].Name.Str(), "7");
}

// One table for a whole folder has a Mob column in front, and each row goes to the mob it names.
// The test covers the way out and back in three formats, a dry run, rows that are refused, and a
// save that fails after one mob is written.
TEST(Tablesheet, AFoldersTableGoesBackToEachMob)
{
    vztest::TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    dir.Write("mob07", EncodeMob(*MangledMob()));
    const char* const mobs[] = {"mob00", "mob07", "mob11", "mob12"};
    std::map<QString, QByteArray> original;
    for (const char* m : mobs)
        original[m] = dir.Read(m);
    const auto restore = [&] {
        for (const char* m : mobs)
            dir.Write(m, original[m]);
    };
    const QString csv = Tool({"table", "export", dir.Path(), "all", "weapons"}).Out;
    EXPECT_TRUE(csv.startsWith("Mob,Number,Name,")) << csv.left(40).toStdString();
    // One header and 249 weapons for each of four mobs make 997 rows. They are counted by
    // CsvRows() because some names of mob 7 contain line breaks, so counting lines would give too
    // many.
    EXPECT_EQ(CsvRows(csv).size(), size_t(1 + 4 * 249));

    for (const char* format : {"csv", "ods", "xlsx"}) {
        SCOPED_TRACE(format);
        const QString file = dir.File(QString("all.") + format);
        ASSERT_EQ(Tool({"table", "export", dir.Path(), "all", "weapons", "-o", file}).Rc, ExitOk);
        // Every mob's weapons emptied, then taken back from the one table.
        for (const char* m : mobs) {
            // Only the weapons are emptied, so the original bytes come back only if the import
            // gives each row to the right mob.
            TMobData doc;
            DecodeMob(original[m], doc);
            doc.Weapons = {};
            dir.Write(m, EncodeMob(doc));
        }
        const TRun r = Tool({"table", "import", file, dir.Path(), "ALL", "weapons"});
        ASSERT_EQ(r.Rc, ExitOk) << r.Err.toStdString();
        EXPECT_EQ(r.Lines().size(), 4) << r.Out.toStdString();
        EXPECT_TRUE(r.Out.startsWith(dir.File("mob00") + ": ")) << r.Out.toStdString();
        for (const char* m : mobs)
            EXPECT_EQ(dir.Read(m), original[m]) << m;
        // A second import finds all 4 * 249 = 996 records equal already and must write no mob.
        EXPECT_EQ(Tool({"table", "import", file, dir.Path(), "all", "weapons"}).Out,
                  "0 of 996 weapons changed in 0 of 4 mobs; no mob is written\n");
    }

    // Each row to its mob; a change in two mobs shown by mob in a dry run.
    TCellsAll rows = CsvRows(csv);
    // The row of weapon n of the m-th mob, counted from 0, is 249 * m + n. Mob 11 is the third, so
    // its weapon 3 is row 501 of the vector. Columns 0 to 2 are Mob, Number and Name.
    rows[1][2] = "Changed"; // mob 0, weapon 1
    rows[249 * 2 + 3][4] = "7"; // mob 11, weapon 3
    dir.Write("t.csv", JoinedRows(rows));
    const TRun dry = Tool({"table", "import", dir.File("t.csv"), dir.Path(), "all", "weapons", "--dry-run"});
    EXPECT_EQ(dry.Rc, ExitOk) << dry.Err.toStdString();
    EXPECT_TRUE(dry.Out.startsWith("MOB00 weapon 1 Name: ")) << dry.Out.toStdString();
    EXPECT_TRUE(dry.Out.contains("\nMOB11 weapon 3 ")) << dry.Out.toStdString();
    EXPECT_TRUE(dry.Out.endsWith("2 of 996 weapons changed in 2 of 4 mobs (dry run: nothing written)\n"));

    // A row refused anywhere: no mob written.
    const struct {
        // Row counts from 0 here and from 1 in the message, so 600 is told as row 601. That row is
        // weapon 102 of mob 11; given number 1 it clashes with the row at index 499, told as row
        // 500. Line breaks inside names do not count as rows.
        int Row, Column;
        QString Value, Error;
    } cases[] = {
        {600, 0, "5", "row 601, column 1 (Mob): mob 5 is not in the folder"},
        {600, 0, "51", "row 601, column 1 (Mob): \"51\" is not a mob number 0..50"},
        {600, 1, "1", "row 601, column 2 (Number): record 1 of mob 11 is also in row 500"},
    };
    for (const auto& c : cases) {
        // Starts from the table with the two good changes, so the comparison below also shows that
        // these are held back when a later row is refused.
        TCellsAll bad = rows;
        bad[size_t(c.Row)][size_t(c.Column)] = c.Value;
        dir.Write("t.csv", JoinedRows(bad));
        const TRun r = Tool({"table", "import", dir.File("t.csv"), dir.Path(), "all", "weapons"});
        EXPECT_EQ(r.Rc, ExitError);
        EXPECT_TRUE(r.Err.contains(c.Error)) << r.Err.toStdString() << "\nexpected: " << c.Error.toStdString();
        for (const char* m : mobs)
            EXPECT_EQ(dir.Read(m), original[m]) << m;
    }
    // A write that fails part-way stops and names what was written: here the second
    // mob's data cannot be synced.
    dir.Write("t.csv", JoinedRows(rows));
    // Only the two changed mobs are written, so the second file synced is that of mob 11.
    int fileSyncs = 0;
    saveseam::SetSyncCall([&](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        // Directories are tested first so that syncing a folder neither fails nor counts;
        // otherwise the failure could hit another step than the data of mob 11.
        if (!S_ISDIR(st.st_mode) && ++fileSyncs == 2) {
            // The error text expected below comes from errno, so it has to be set along with the
            // -1.
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    });
    const TRun failed = Tool({"table", "import", dir.File("t.csv"), dir.Path(), "all", "weapons"});
    // Taken out again before any check: the call holds a reference to fileSyncs, which ends with
    // this test.
    saveseam::SetSyncCall({});
    EXPECT_EQ(failed.Rc, ExitError);
    EXPECT_EQ(failed.Out, dir.File("mob00") + ": 1 of 249 weapons changed\n");
    EXPECT_TRUE(failed.Err.contains("Input/output error")) << failed.Err.toStdString();
    EXPECT_TRUE(failed.Err.endsWith("mobtool: stopped; written before: MOB00\n")) << failed.Err.toStdString();
    // What was written before the failure stays; nothing is rolled back. That is why the message
    // has to name MOB00, while mob 11 keeps its old bytes.
    EXPECT_NE(dir.Read("mob00"), original["mob00"]);
    EXPECT_EQ(dir.Read("mob11"), original["mob11"]);
    restore();

    // A folder without mobs is an error and does not give a table of just a header.
    vztest::TestDir empty;
    const TRun none = Tool({"table", "export", empty.Path(), "all", "units"});
    EXPECT_EQ(none.Rc, ExitError);
    EXPECT_EQ(none.Err, "mobtool: no mob file in " + empty.Path() + "\n");
}
