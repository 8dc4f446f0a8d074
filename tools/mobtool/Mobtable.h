#pragma once
// One record kind of a mob as a CSV table (RFC 4180) for spreadsheets, and back.
//
// The header row names the columns: "Number", then each field of the kind in record
// order under its record field name, an array field as one column per element
// ("Wpn1".."Wpn4", "Slots1".."Slots10"). Then one row per record, empty ones too.
// Every value is a number, except the name: UTF-8 text of its Latin-1 characters,
// quoted when it holds a comma, a quote, CR or LF. Rows end with CR LF.
//
// Reading takes what a spreadsheet saves: CR LF or LF, a UTF-8 byte order mark,
// columns and rows in any order, blank rows. It is strict about the rest.
#include "Mobrecords.h"
#include "Toolargs.h"

#include <QString>
#include <string>
#include <string_view>

namespace vz::mobtool {

// The table of kind in doc.
std::string TableToCsv(const TMobData& doc, TRecordKind kind);

// Patches the records of kind in doc from the table text; a record without a row
// keeps what it has. On any error returns false with the reason in *error, naming
// the row and column of the first error ("row 5, column 3 (Cost): ..."), and leaves
// doc untouched. On success *changed is the number of records that changed.
bool TableFromCsv(std::string_view text, TRecordKind kind, TMobData& doc, int* changed, QString* error);

} // namespace vz::mobtool
