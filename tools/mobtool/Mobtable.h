#pragma once
// One record kind of a mob as a table for spreadsheets, and back: a CSV table (RFC
// 4180), an OpenDocument spreadsheet (.ods) or an Office Open XML workbook (.xlsx).
//
// The header row names the columns: "Number", then each field of the kind in record
// order under its record field name, an array field as one column per element
// ("Wpn1".."Wpn4", "Slots1".."Slots10"). Then one row per record, empty ones too.
// Every value is a number, except the name: UTF-8 text of its Latin-1 characters.
// CSV: quoted when it holds a comma, a quote, CR or LF; rows end with CR LF. The
// spreadsheets: one sheet named after the kind, numbers in number cells, the names in
// text cells of a column formatted as text, so that a name typed there stays text.
//
// Reading takes what a spreadsheet saves: CR LF or LF, a UTF-8 byte order mark,
// columns and rows in any order, blank rows; in a spreadsheet file also text cells
// for numbers, repeated cells and rows, and empty cells dropped at a row's end. It is
// strict about the rest, reads the header before any record row and keeps only one
// row at a time.
#include "Mobrecords.h"
#include "Toolargs.h"

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace vz::mobtool {

enum class TTableFormat { Csv, Ods, Xlsx };

// The format a file name's ending names: .ods, .xlsx (any letter case), else CSV.
TTableFormat TableFormatOfName(const QString& path);
// The format of a file by its bytes: a zip file holding a spreadsheet, else CSV.
TTableFormat TableFormatOfBytes(const QByteArray& bytes);

struct TTableReadOptions {
    // Takes names as given, without asking whether a spreadsheet changed them.
    bool AcceptNames = false;
};

// The table of kind in doc.
std::string TableToCsv(const TMobData& doc, TRecordKind kind);

// The table of kind in doc in format; on failure empty, with the reason in *error.
QByteArray TableToBytes(const TMobData& doc, TRecordKind kind, TTableFormat format, QString* error);

// Patches the records of kind in doc from the table; a record without a row keeps
// what it has. On any error returns false with the reason in *error, naming the row
// and column of the first error ("row 5, column 3 (Cost): ..."), and leaves doc
// untouched. On success *changed is the number of records that changed.
//
// A name that differs from doc's in the way a spreadsheet changes names (read as a
// number, date, time or formula, or its UTF-8 read as Windows-1252) is refused with
// what probably happened, unless options.AcceptNames: always in CSV, and in the
// spreadsheets where the cell is not a text cell.
bool TableFromCsv(std::string_view text, TRecordKind kind, TMobData& doc, int* changed, QString* error,
                  const TTableReadOptions& options = {});
bool TableFromBytes(const QByteArray& bytes, TTableFormat format, TRecordKind kind, TMobData& doc, int* changed,
                    QString* error, const TTableReadOptions& options = {});

// The table of one kind of several mobs (a folder's), each mob's records in turn
// under a first column "Mob" (its number) when byMob; otherwise the table of one mob.
struct TTableMobOut {
    int Number;
    const TMobData* Doc;
};
struct TTableMob {
    int Number;
    TMobData* Doc;
};
std::string TablesToCsv(const std::vector<TTableMobOut>& mobs, TRecordKind kind, bool byMob);
QByteArray TablesToBytes(const std::vector<TTableMobOut>& mobs, TRecordKind kind, TTableFormat format, bool byMob,
                         QString* error);
// Patches each of mobs from such a table by the rules of TableFromBytes: a row whose
// Mob is not one of mobs is refused; on any error none is changed. On success
// *changed holds the number of records changed in each.
bool TablesFromBytes(const QByteArray& bytes, TTableFormat format, TRecordKind kind, const std::vector<TTableMob>& mobs,
                     bool byMob, std::vector<int>* changed, QString* error, const TTableReadOptions& options = {});

} // namespace vz::mobtool
