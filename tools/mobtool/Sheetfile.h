#pragma once
// Spreadsheet files of one table: an OpenDocument spreadsheet (.ods, ISO/IEC 26300)
// and an Office Open XML workbook (.xlsx). The zip container through QuaZip, the XML
// through Qt's stream reader and writer, all in memory.
//
// Written: one sheet; a header row of text cells, then rows of number cells with one
// column of text cells, formatted as text. Characters XML cannot hold (U+0001..U+001F
// but tab and line feed, and CR) are written as _xHHHH_, as Office Open XML does, and
// an underscore that would begin such a form as _x005F_; both readers read them back
// (the .ods reader only these forms, so that other text like them stays as it is).
//
// Read: the sheet named as asked (in any letter case), else the first; its rows one
// at a time, with cells typed as the file types them. A member of the container is
// read up to a bound, so a small file cannot unpack into gigabytes.
#include "Tablerows.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vz::mobtool {

struct TSheetTable {
    std::string Name; // the sheet's name
    std::vector<std::string> Header;
    size_t TextColumn = 0; // the column of text cells, 0-based
    std::vector<std::vector<unsigned>> Numbers; // each row's numbers, one per column (the text column's unused)
    std::vector<std::string> Texts; // each row's text, UTF-8
};

// The file's bytes; empty on failure, with the reason in *error.
QByteArray OdsFromTable(const TSheetTable& table, QString* error);
QByteArray XlsxFromTable(const TSheetTable& table, QString* error);

enum class TSheetKind { None, Ods, Xlsx };
// What a zip file's members make of it; None for anything else.
TSheetKind SheetKindOf(const QByteArray& file);

// The rows of the sheet named sheetName, else of the first sheet. Throws TTableError
// for a file that is not such a spreadsheet; the rows throw it for broken content.
std::unique_ptr<TRowSource> OdsRows(const QByteArray& file, std::string_view sheetName);
std::unique_ptr<TRowSource> XlsxRows(const QByteArray& file, std::string_view sheetName);

} // namespace vz::mobtool
