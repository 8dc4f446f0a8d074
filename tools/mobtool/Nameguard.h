#pragma once
// Tells a spreadsheet's reading of a name from a rename. A spreadsheet that opens a
// CSV table takes what looks like a number, a date, a time or a formula for one and
// saves what it shows ("007" comes back as "7", "3/4" as "03/04/26", "=1+2" as "3"),
// and one that reads UTF-8 text as Windows-1252 or Latin-1 saves "Café" as "CafÃ©".
// A table import compares each changed name with the name the mob had.
#include <optional>
#include <string>
#include <string_view>

namespace vz::mobtool {

// What a spreadsheet probably did when a name cell says newName where the mob has
// oldName (both UTF-8), and how to keep the name ("looks like a spreadsheet read the
// name \"007\" as the number 7: import the column as text, or use an .ods table");
// nothing when newName is no spreadsheet's reading of oldName.
std::optional<std::string> SpreadsheetChange(std::string_view oldName, std::string_view newName);

} // namespace vz::mobtool
