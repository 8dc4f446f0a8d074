// Fuzz target: mobtool's table reader, on CSV text and on .ods and .xlsx files.
//
// Byte 0 picks the input's form, byte 1 the record kind, byte 2 whether names are
// taken as given (bit 0) and whether the table is a folder's (bit 1: mobs 0 and 11,
// under a column Mob); the rest is:
//   0  CSV text;
//   1  the content.xml of an .ods file, packed with its mimetype;
//   2  the sheet XML of an .xlsx file, a NUL, then its shared strings, packed in a
//      workbook;
//   3  a whole .ods file, 4 a whole .xlsx file (the zip reader too).
// The reader either refuses with a reason and leaves the document untouched, or takes
// it; what it took writes out as a table of each format that reads back as itself.
#include "Fuzzdocs.h"
#include "Fuzzsupport.h"

#include "Mobtable.h"
#include "Sheetfile.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>

#include <memory>

using namespace vz;
using namespace vz::mobtool;

namespace {

constexpr TTableFormat Formats[] = {TTableFormat::Csv, TTableFormat::Ods, TTableFormat::Xlsx};

// A zip file of the members, stored: packing is not what is tested.
QByteArray Zip(const std::vector<std::pair<const char*, QByteArray>>& members)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    for (const auto& [name, data] : members) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(name)), nullptr, 0, 0, 0))
            return {};
        f.write(data);
        f.close();
    }
    zip.close();
    return bytes;
}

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

QByteArray OdsOf(const QByteArray& content)
{
    return Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
}

QByteArray XlsxOf(const QByteArray& sheet, const QByteArray& strings)
{
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    return Zip({
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"" + rel.chopped(1) +
             "\"><sheets><sheet name=\"units\" r:id=\"a\"/>"
             "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"a\" Type=\"" + rel +
             "worksheet\" Target=\"s.xml\"/><Relationship Id=\"b\" Type=\"" + rel +
             "sharedStrings\" Target=\"t.xml\"/></Relationships>"},
        {"xl/s.xml", sheet},
        {"xl/t.xml", strings},
    });
}

// Small tables of a few records of a fuzz mob, in each format: the rows of
// records 1..3 and 200..202 (of a kind that has them) of its CSV table.
struct TSeedTable {
    std::string Csv;
    QByteArray Ods, Xlsx;
};

TSeedTable SmallTable(const TMobData& doc, TRecordKind kind)
{
    const std::string csv = TableToCsv(doc, kind);
    std::vector<std::string> lines;
    for (size_t at = 0; at < csv.size();) {
        const size_t end = csv.find("\r\n", at);
        lines.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    TSeedTable t;
    TSheetTable sheet;
    sheet.Name = kind == TRecordKind::Unit ? "units" : kind == TRecordKind::Weapon ? "weapons" : "formations";
    sheet.TextColumn = 1;
    const auto cells = [](const std::string& line) {
        std::vector<std::string> out(1);
        for (char c : line)
            if (c == ',')
                out.emplace_back();
            else
                out.back().push_back(c);
        return out;
    };
    sheet.Header = cells(lines[0]);
    t.Csv = lines[0] + "\r\n";
    for (const size_t n : {1, 2, 3, 199}) {
        t.Csv += lines[n] + "\r\n";
        const auto c = cells(lines[n]);
        std::vector<unsigned> numbers;
        for (size_t k = 0; k < c.size(); ++k)
            numbers.push_back(k == 1 ? 0 : unsigned(std::stoul(c[k])));
        sheet.Numbers.push_back(numbers);
        sheet.Texts.push_back(c[1]);
    }
    QString error;
    t.Ods = OdsFromTable(sheet, &error);
    t.Xlsx = XlsxFromTable(sheet, &error);
    return t;
}

std::unique_ptr<TMobData> SeedMob(unsigned variant)
{
    auto doc = vzfuzz::MakeFuzzMob(variant);
    // Names without commas or quotes, some that spreadsheets change.
    const char* const names[] = {"007", "Caf\xE9", "=1+2", "3/4"};
    for (int i = 0; i < 4; ++i) {
        const int n = i == 3 ? 199 : i + 1;
        doc->Units[n].Name = names[i];
        doc->Weapons[n].Name = names[(i + 1) % 4];
        doc->Formations[n].Name = names[(i + 2) % 4];
    }
    return doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vzfuzz::TByteReader in(data, size);
    const uint8_t form = in.Byte() % 5;
    const auto kind = TRecordKind(in.Byte() % 3);
    TTableReadOptions options;
    const uint8_t flags = in.Byte();
    options.AcceptNames = flags & 1;
    const bool byMob = flags & 2;
    const QByteArray rest = in.Rest();

    QByteArray file;
    TTableFormat format = TTableFormat::Csv;
    switch (form) {
    case 0: file = rest; break;
    case 1:
        file = OdsOf(rest);
        format = TTableFormat::Ods;
        break;
    case 2: {
        const qsizetype nul = rest.indexOf('\0');
        file = XlsxOf(nul < 0 ? rest : rest.left(nul), nul < 0 ? QByteArray() : rest.mid(nul + 1));
        format = TTableFormat::Xlsx;
        break;
    }
    default:
        file = rest;
        format = form == 3 ? TTableFormat::Ods : TTableFormat::Xlsx;
        break;
    }

    const auto sentinel = SeedMob(1);
    const auto other = SeedMob(2);
    auto doc = std::make_unique<TMobData>(*sentinel);
    auto doc11 = std::make_unique<TMobData>(*other);
    std::vector<TTableMob> mobs {{0, doc.get()}};
    if (byMob)
        mobs.push_back({11, doc11.get()});
    std::vector<int> changed;
    QString error;
    if (!TablesFromBytes(file, format, kind, mobs, byMob, &changed, &error, options)) {
        FUZZ_CHECK(!error.trimmed().isEmpty());
        FUZZ_CHECK(*doc == *sentinel && *doc11 == *other);
        return 0;
    }
    FUZZ_CHECK(changed.size() == mobs.size());
    for (const int n : changed)
        FUZZ_CHECK(n >= 0 && n <= 249);

    // What was taken writes out in every format and reads back as itself.
    std::vector<TTableMobOut> taken;
    for (const TTableMob& m : mobs)
        taken.push_back({m.Number, m.Doc});
    for (const TTableFormat out : Formats) {
        const QByteArray table = TablesToBytes(taken, kind, out, byMob, &error);
        FUZZ_CHECK(!table.isEmpty());
        auto back = std::make_unique<TMobData>(*sentinel);
        auto back11 = std::make_unique<TMobData>(*other);
        std::vector<TTableMob> again {{0, back.get()}};
        if (byMob)
            again.push_back({11, back11.get()});
        TTableReadOptions accept;
        accept.AcceptNames = true;
        FUZZ_CHECK(TablesFromBytes(table, out, kind, again, byMob, &changed, &error, accept));
        FUZZ_CHECK(*back == *doc && *back11 == *doc11);
    }
    return 0;
}

std::vector<std::string> vzfuzz::FuzzSeeds()
{
    std::vector<std::string> seeds;
    const auto add = [&](int form, TRecordKind kind, const QByteArray& body) {
        seeds.push_back(std::string {char(form), char(kind), '\0'} + body.toStdString());
    };
    for (unsigned v = 1; v < 3; ++v) {
        const auto doc = SeedMob(v);
        for (const TRecordKind kind : {TRecordKind::Unit, TRecordKind::Weapon, TRecordKind::Formation}) {
            const TSeedTable t = SmallTable(*doc, kind);
            add(0, kind, QByteArray::fromStdString(t.Csv));
            add(1, kind, Member(t.Ods, "content.xml"));
            add(2, kind, Member(t.Xlsx, "xl/worksheets/sheet1.xml") + '\0');
            add(3, kind, t.Ods);
            add(4, kind, t.Xlsx);
        }
    }
    // A folder's table of mobs 0 and 11, each format.
    {
        const auto a = SeedMob(1), b = SeedMob(2);
        for (const TTableFormat f : Formats) {
            QString error;
            const QByteArray t = TablesToBytes({{0, a.get()}, {11, b.get()}}, TRecordKind::Formation, f, true, &error);
            seeds.push_back(std::string {char(f == TTableFormat::Csv       ? 0
                                                  : f == TTableFormat::Ods ? 3
                                                                           : 4),
                                         char(TRecordKind::Formation), '\2'} +
                            t.toStdString());
        }
    }
    // Shapes that once cost much: repeats, long runs of empty rows and cells.
    add(1, TRecordKind::Unit,
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
        "<table:table table:name=\"x\"><table:table-row table:number-rows-repeated=\"1048576\">"
        "<table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row><table:table-row>"
        "<table:table-cell office:value-type=\"string\" table:number-columns-repeated=\"100000000\">"
        "<text:p>Number<text:s text:c=\"99\"/></text:p></table:table-cell></table:table-row></table:table>"
        "</office:spreadsheet></office:body></office:document-content>");
    add(2, TRecordKind::Unit,
        QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"XFD1\" t=\"s\"><v>0</v></c></row></sheetData>"
                   "</worksheet>") +
            '\0' + "<sst><si><t>Number</t></si></sst>");
    add(0, TRecordKind::Unit, QByteArray(4096, '\n') + QByteArray(4096, ',') + "\"");
    add(0, TRecordKind::Unit, QByteArray("\xFF\xFE") + QByteArray(32, '\0'));
    return seeds;
}
