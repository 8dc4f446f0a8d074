/*
 * Turns one record kind of one or several mobs into a CSV, .ods or .xlsx table, and patches the
 * records back from such a table. ColumnsOf builds the column list from the field definitions, and
 * both writers and the reader use it, so names and order agree in both directions. Writing picks
 * the record array by kind, then fills either CSV text or a TSheetTable that is turned into file
 * bytes. Reading draws rows from a TRowSource, whatever the format, into copies of the record
 * arrays, which replace the originals only after the last row has passed. A bad cell ends the
 * reading with a TTableError, which TablesFromBytes turns into false and a message.
 */
#include "Mobtable.h"

#include "Mobfields.h"
#include "Mobjson.h"
#include "Nameguard.h"
#include "Sheetfile.h"
#include "Tablecsv.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace vz::mobtool {

namespace {

// One column of a kind's table: a field and, for an array, its element.
template<typename Rec>
struct TColumn {
    // Points into the list that FieldsOf returns, so that list has to outlive the columns made
    // from it.
    const TFieldDef<Rec>* Field = nullptr; // null for "Number"
    // Counts from 1, as Get and Set take it; it stays 1 for a field that is not an array.
    int Element = 1;
    std::string Name;
};

// Number comes first, then the fields in record order, so loops that start at column 1 can use
// Field without a null check.
template<typename Rec>
std::vector<TColumn<Rec>> ColumnsOf()
{
    std::vector<TColumn<Rec>> cols {{nullptr, 1, "Number"}};
    for (const TFieldDef<Rec>& f : FieldsOf<Rec>()) {
        // A field with a single element keeps its bare name; an array gets the element number
        // appended, so a field Wpn with a Count of 4 gives Wpn1, Wpn2, Wpn3 and Wpn4.
        if (f.Count == 1)
            cols.push_back({&f, 1, f.Name});
        else
            for (int k = 1; k <= f.Count; ++k)
                cols.push_back({&f, k, f.Name + std::to_string(k)});
    }
    return cols;
}

// ---------------------------------------------------------------- writing

std::string Quoted(const std::string& s)
{
    // Text without a comma, quote, CR or LF goes out as it is, so most names stay unquoted only by
    // this test, and leading or trailing spaces alone do not cause quoting.
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s) {
        // A quote inside the text is doubled, so a"b is written as "a""b" and the reader can tell
        // it from the closing quote.
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + '"';
}

// The records of one kind of each mob, with its number; the table has a first column
// "Mob" when byMob.
template<typename Rec, int N>
using TKindOf = std::vector<std::pair<int, const TOneBased<Rec, N>*>>;

// Writes the header, then N rows for each mob in the order given. Records without a name get a row
// too, so the row count depends only on N and the number of mobs.
template<typename Rec, int N>
std::string WriteCsv(const TKindOf<Rec, N>& mobs, bool byMob)
{
    const auto cols = ColumnsOf<Rec>();
    std::string out = byMob ? "Mob," : "";
    // The first name takes no comma before it, because "Mob," already brings its own.
    for (size_t c = 0; c < cols.size(); ++c)
        out += (c ? "," : "") + cols[c].Name;
    out += "\r\n";
    for (const auto& [mob, recs] : mobs) {
        for (int i = 1; i <= N; ++i) {
            const Rec& r = (*recs)[i];
            if (byMob)
                out += std::to_string(mob) + ',';
            out += std::to_string(i);
            // Starts at 1 because column 0 is Number, which has no Field and was written just
            // above.
            for (size_t c = 1; c < cols.size(); ++c) {
                const TFieldDef<Rec>& f = *cols[c].Field;
                out += ',';
                // Only the name can hold a character that needs quoting; the other cells are plain
                // digits.
                out += f.IsName() ? Quoted(NameToUtf8(r.Name)) : std::to_string(f.Get(r, cols[c].Element));
            }
            out += "\r\n";
        }
    }
    return out;
}

// Builds the same columns and rows as WriteCsv, but as numbers and texts apart: Numbers[k] and
// Texts[k] belong to the same row, and TextColumn says where the text goes.
template<typename Rec, int N>
TSheetTable SheetOf(const TKindOf<Rec, N>& mobs, bool byMob, const char* name)
{
    const auto cols = ColumnsOf<Rec>();
    const size_t first = byMob ? 1 : 0; // the column of Number
    TSheetTable t;
    t.Name = name;
    if (byMob)
        t.Header.push_back("Mob");
    for (size_t c = 0; c < cols.size(); ++c) {
        t.Header.push_back(cols[c].Name);
        // Counted from 0 over the whole table, Mob included: a name at position 1 of cols is
        // column 1 in a one-mob table and column 2 when byMob.
        if (cols[c].Field && cols[c].Field->IsName())
            t.TextColumn = first + c;
    }
    for (const auto& [mob, recs] : mobs) {
        for (int i = 1; i <= N; ++i) {
            const Rec& r = (*recs)[i];
            // The entry under the name column stays 0; the name itself travels in Texts.
            std::vector<unsigned> numbers(first + cols.size(), 0);
            if (byMob)
                numbers[0] = unsigned(mob);
            numbers[first] = unsigned(i);
            for (size_t c = 1; c < cols.size(); ++c)
                if (!cols[c].Field->IsName())
                    numbers[first + c] = cols[c].Field->Get(r, cols[c].Element);
            t.Numbers.push_back(std::move(numbers));
            t.Texts.push_back(NameToUtf8(r.Name));
        }
    }
    return t;
}

// ---------------------------------------------------------------- reading

std::string At(long long row, size_t column)
{
    return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

// A value as written, for messages.
std::string Shown(const std::string& s)
{
    // A text of 41 bytes is cut to its first 37 plus three dots, so at most 40 bytes stand between
    // the quotes.
    std::string t = s.size() > 40 ? s.substr(0, 37) + "..." : s;
    return "\"" + t + "\"";
}

// The text of a cell that should hold a number: a number cell's value as a whole
// number where it is one ("12.0" is 12), else as the file has it.
std::string NumberText(const TCell& cell)
{
    // A cell of another kind is handed on unchanged, so digits typed as text are still taken as a
    // number by the callers' own digit test.
    if (cell.Kind != TCellKind::Number)
        return cell.Text;
    double v = 0;
    const std::string& s = cell.Value;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must parse, and the value must be finite, whole and below 1e15, where a
    // double holds whole numbers exactly and the cast to long long is defined. "12.5" fails the
    // test and is returned as written, so the caller's message shows what the file holds.
    if (r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v) && v == std::floor(v) &&
        std::fabs(v) < 1e15)
        return std::to_string((long long)v == 0 ? 0LL : (long long)v);
    return s;
}

// Takes digits only, so a sign, a space or a decimal point is refused before the range is looked
// at; leading zeros are allowed, and "007" is 7.
unsigned ReadValue(const std::string& text, unsigned max, const std::string& where)
{
    const std::string range = "0.." + std::to_string(max);
    if (text.empty())
        FailTable(where + ": empty, expected a whole number " + range);
    // Nine digits are at most 999999999, which fits an unsigned long on any platform, so
    // std::stoul below can neither throw nor overflow.
    if (text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        FailTable(where + ": " + Shown(text) + " is not a whole number " + range);
    const unsigned long v = std::stoul(text);
    if (v > max)
        FailTable(where + ": " + text + " is out of range " + range);
    return unsigned(v);
}

// A name: UTF-8 text of characters U+0001..U+00FF, at most 15 of them.
TMobName ReadName(const std::string& text, const std::string& where)
{
    // Collects one Latin-1 byte per decoded character, so its size is the name's length in
    // characters, whatever the length of the UTF-8 text.
    std::string bytes;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        // A sequence must end inside the text: a two-byte lead at the last position gives i + 1
        // equal to the size and is refused. The added 1 keeps a single-byte character at the end
        // from failing the same test.
        if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0))
            FailTable(where + ": not valid UTF-8 text");
        // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // further bytes. For C3 A9, 0xC3 & 0x1F is 3, and the loop makes (3 << 6) | 0x29, which is
        // 0xE9.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((cont & 0xC0) != 0x80)
                FailTable(where + ": not valid UTF-8 text");
            cp = (cp << 6) | (cont & 0x3F);
        }
        i += size_t(extra) + 1;
        if (cp == 0)
            FailTable(where + ": holds a NUL character");
        // Must come before the cast to char below, which would silently drop the upper bits of a
        // larger code point.
        if (cp > 0xFF) {
            char u[16];
            std::snprintf(u, sizeof u, "U+%04X", unsigned(cp));
            FailTable(where + ": character " + u + " is not in Latin-1 (U+0001..U+00FF)");
        }
        bytes.push_back(char(cp));
        // Leaving early is harmless to the result, since the length test after the loop refuses
        // what was gathered; the message then says "thousands" because the full count is not
        // known.
        if (bytes.size() > 4096) // far past any name: say so without reading on
            break;
    }
    if (bytes.size() > size_t(TMobName::MaxLen))
        FailTable(where + ": " + Shown(text) + " is longer than 15 characters (" +
                  (bytes.size() > 4096 ? std::string("thousands") : std::to_string(bytes.size())) + ")");
    return TMobName(bytes);
}

// A header cell that is not a column name but holds them separated by a semicolon
// or a tab: the file was saved with another separator than the comma.
void CheckSeparator(const std::string& cell, const std::vector<std::string>& names, long long row)
{
    // Runs only for a header cell that matched no column. With "Number;Name;Cost" in one cell, the
    // part before the first semicolon is "Number", a known name, so the separator is blamed. If
    // that part is not a column name the function returns, and the caller reports an unknown
    // column.
    for (const char sep : {';', '\t'}) {
        if (cell.find(sep) == std::string::npos)
            continue;
        const std::string part = cell.substr(0, cell.find(sep));
        for (const std::string& n : names)
            if (n == part)
                FailTable("row " + std::to_string(row) + ": the table's columns are separated by " +
                          (sep == ';' ? "semicolons (;)" : "tabs") +
                          ", not commas: save it as CSV with the comma as separator, or use an .ods table");
    }
}

// The records of one kind of each mob to patch, with its number.
template<typename Rec, int N>
using TTargets = std::vector<std::pair<int, TOneBased<Rec, N>*>>;

// Patches the targets from the table; returns the number of records changed in each.
template<typename Rec, int N>
std::vector<int> ReadTable(TRowSource& source, const TTargets<Rec, N>& targets, bool byMob,
                           const TTableReadOptions& options)
{
    // Works in three stages: match the header to the columns, check and apply each row to copies,
    // then count the changes and store the copies.
    const auto cols = ColumnsOf<Rec>();
    // The table's columns: "Mob" first when byMob, then the kind's; field k of the
    // kind is table column k + first.
    const size_t first = byMob ? 1 : 0;
    std::vector<std::string> names;
    if (byMob)
        names.push_back("Mob");
    for (const auto& c : cols)
        names.push_back(c.Name);
    const size_t width = names.size();

    // The header: every column exactly once, in any order.
    TRow header;
    // Blank rows above the header are skipped; the first row with content is taken as the header.
    bool found = false;
    while (!found && source.Next(header, width))
        found = !header.Blank();
    if (!found)
        FailTable("no header row");
    // Holds, for each cell position, an index into names. A header of width cells passes the
    // checks below only when this is a permutation of 0..width-1, so the row loops use the entries
    // without testing for -1.
    std::vector<int> columnOf(width, -1); // the table column of each cell
    std::vector<bool> seen(width, false);
    {
        std::vector<std::pair<size_t, const TCell*>> cells;
        for (size_t c = 0; c < header.Cells.size(); ++c)
            cells.emplace_back(c + 1, &header.Cells[c]);
        // A cell past the expected width goes through the same checks, so it is reported as an
        // unknown or repeated column at its own position.
        if (header.Extra)
            cells.emplace_back(header.Extra->first, &header.Extra->second);
        for (const auto& [column, cell] : cells) {
            const std::string& name = cell->Text;
            int k = -1;
            // Names are compared exactly, letter case included.
            for (size_t j = 0; j < width; ++j)
                if (names[j] == name)
                    k = int(j);
            if (k < 0) {
                CheckSeparator(name, names, header.Number);
                FailTable(At(header.Number, column) + ": unknown column " + Shown(name));
            }
            if (seen[size_t(k)])
                FailTable(At(header.Number, column) + ": column " + Shown(name) + " comes twice");
            seen[size_t(k)] = true;
            // An extra cell lies beyond columnOf and has no entry there.
            if (column <= width)
                columnOf[column - 1] = k;
        }
        for (size_t k = 0; k < width; ++k)
            if (!seen[k])
                FailTable("row " + std::to_string(header.Number) + ": missing column " + Shown(names[k]));
    }

    // Working copies: rows change these alone, so an error in a late row leaves every target as it
    // was, for all mobs at once.
    std::vector<std::unique_ptr<TOneBased<Rec, N>>> recs;
    std::vector<std::vector<long long>> rowOf; // the row that gave each record
    // Maps a mob number to its index in targets, with -1 for a mob that was not passed in. Target
    // numbers must lie in 0..MaxMobNumber, as they index this list unchecked.
    std::vector<int> slotOf(MaxMobNumber + 1, -1); // a mob's place in targets
    for (size_t t = 0; t < targets.size(); ++t) {
        recs.push_back(std::make_unique<TOneBased<Rec, N>>(*targets[t].second));
        // One entry more than N because record numbers count from 1; 0 means that no row has given
        // the record yet.
        rowOf.emplace_back(static_cast<size_t>(N) + 1, 0);
        slotOf[size_t(targets[t].first)] = int(t);
    }
    TRow row;
    while (source.Next(row, width)) {
        if (row.Blank())
            continue;
        if (row.Extra)
            FailTable(At(row.Number, row.Extra->first) + ": more columns than the header's " + std::to_string(width));
        // A source that says it is Padded may drop empty cells at a row's end, so they are put
        // back as empty cells, and a number missing there still fails as empty. For other sources
        // a short row is an error naming the first absent column: a row of 5 cells is reported at
        // column 6.
        if (row.Cells.size() < width) {
            if (source.Padded())
                row.Cells.resize(width);
            else
                FailTable(At(row.Number, row.Cells.size() + 1) + " (" + names[size_t(columnOf[row.Cells.size()])] +
                          "): missing; the row has " + std::to_string(row.Cells.size()) + " of " +
                          std::to_string(width) + " columns");
        }
        // The mob and the record number first, so that the other messages can trust them.
        size_t slot = 0;
        // Finds the cell under Mob, which is index 0 in names. Without byMob the loop does not
        // run, and slot stays 0, the first target.
        for (size_t c = 0; byMob && c < width; ++c) {
            if (columnOf[c] != 0)
                continue;
            const std::string where = At(row.Number, c + 1) + " (Mob)";
            const std::string t = NumberText(row.Cells[c]);
            // The length and digit tests come first, so std::stoi sees only one or two digits and
            // cannot throw.
            if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(t) > MaxMobNumber)
                FailTable(where + ": " + Shown(t) + " is not a mob number 0.." + std::to_string(MaxMobNumber));
            if (slotOf[size_t(std::stoi(t))] < 0)
                FailTable(where + ": mob " + t + " is not in the folder");
            slot = size_t(slotOf[size_t(std::stoi(t))]);
        }
        const std::string ofMob = byMob ? " of mob " + std::to_string(targets[slot].first) : std::string();
        int number = 0;
        for (size_t c = 0; c < width; ++c) {
            // Number has the index first: 0 in a one-mob table, 1 after Mob.
            if (size_t(columnOf[c]) != first)
                continue;
            const std::string where = At(row.Number, c + 1) + " (Number)";
            const std::string t = NumberText(row.Cells[c]);
            // As with the mob number, std::stoul runs only once the text is known to be one to
            // nine digits.
            if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos ||
                std::stoul(t) < 1 || std::stoul(t) > unsigned(N))
                FailTable(where + ": " + Shown(t) + " is not a record number 1.." + std::to_string(N));
            number = int(std::stoul(t));
            // A reference, so that storing the row number below marks the record as taken for this
            // mob; the same number may still appear under another mob.
            long long& before = rowOf[slot][size_t(number)];
            if (before != 0)
                FailTable(where + ": record " + std::to_string(number) + ofMob + " is also in row " +
                          std::to_string(before));
            before = row.Number;
        }
        Rec rec = (*recs[slot])[number];
        for (size_t c = 0; c < width; ++c) {
            // Skips index 0 alone, or 0 and 1 when byMob; from there on, taking first away gives
            // the index in cols, where Field is not null.
            if (size_t(columnOf[c]) < first + 1)
                continue; // Mob, Number
            const TColumn<Rec>& col = cols[size_t(columnOf[c]) - first];
            const std::string where = At(row.Number, c + 1) + " (" + col.Name + ")";
            const TCell& cell = row.Cells[c];
            if (col.Field->IsName()) {
                // The old name comes from the untouched target and the new one is the cell's raw
                // text, before decoding. A text cell is exempt, since a spreadsheet does not
                // reinterpret it.
                if (!options.AcceptNames && cell.Kind != TCellKind::Text)
                    if (const auto why = SpreadsheetChange(NameToUtf8((*targets[slot].second)[number].Name), cell.Text))
                        FailTable(where + ": " + *why + " (--accept-names takes the names as they are)");
                rec.Name = ReadName(cell.Text, where);
            } else {
                col.Field->Set(rec, col.Element, ReadValue(NumberText(cell), col.Field->Max, where));
            }
        }
        (*recs[slot])[number] = rec;
    }
    // Counted before the copies are stored, since afterwards each pair would be equal. A row that
    // repeats what the record already holds is not counted.
    std::vector<int> changed;
    for (size_t t = 0; t < targets.size(); ++t) {
        int n = 0;
        for (int i = 1; i <= N; ++i)
            n += (*recs[t])[i] == (*targets[t].second)[i] ? 0 : 1;
        changed.push_back(n);
    }
    // Reached only when every row was accepted; nothing after this point can refuse the table.
    for (size_t t = 0; t < targets.size(); ++t)
        *targets[t].second = *recs[t];
    return changed;
}

// The member pointer picks the array by kind, and its type fixes Rec and N. The result points into
// the callers' documents, which must stay in place until ReadTable returns.
template<typename Rec, int N>
TTargets<Rec, N> TargetsOf(const std::vector<TTableMob>& mobs, TOneBased<Rec, N> TMobData::*records)
{
    TTargets<Rec, N> t;
    for (const TTableMob& m : mobs)
        t.emplace_back(m.Number, &(m.Doc->*records));
    return t;
}

// Turns the run-time kind into the record type and size that ReadTable needs at compile time. Any
// kind other than Unit and Weapon ends at the formations.
std::vector<int> Read(TRowSource& source, TRecordKind kind, const std::vector<TTableMob>& mobs, bool byMob,
                      const TTableReadOptions& options)
{
    switch (kind) {
    case TRecordKind::Unit: return ReadTable(source, TargetsOf(mobs, &TMobData::Units), byMob, options);
    case TRecordKind::Weapon: return ReadTable(source, TargetsOf(mobs, &TMobData::Weapons), byMob, options);
    case TRecordKind::Formation: break;
    }
    return ReadTable(source, TargetsOf(mobs, &TMobData::Formations), byMob, options);
}

// The read-only twin of TargetsOf, for writing.
template<typename Rec, int N>
TKindOf<Rec, N> KindOf(const std::vector<TTableMobOut>& mobs, TOneBased<Rec, N> TMobData::*records)
{
    TKindOf<Rec, N> k;
    for (const TTableMobOut& m : mobs)
        k.emplace_back(m.Number, &(m.Doc->*records));
    return k;
}

// The sheet of a kind is named as the kind is spelled on the command line.
const char* SheetName(TRecordKind kind)
{
    // The same name is given to the sheet on writing and passed to the spreadsheet readers, so
    // changing it affects files written earlier.
    switch (kind) {
    case TRecordKind::Unit: return "units";
    case TRecordKind::Weapon: return "weapons";
    case TRecordKind::Formation: break;
    }
    return "formations";
}

bool EndsWith(const QString& path, const char* ending)
{
    return path.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

} // namespace

TTableFormat TableFormatOfName(const QString& path)
{
    return EndsWith(path, ".ods") ? TTableFormat::Ods
        : EndsWith(path, ".xlsx") ? TTableFormat::Xlsx
                                  : TTableFormat::Csv;
}

TTableFormat TableFormatOfBytes(const QByteArray& bytes)
{
    switch (SheetKindOf(bytes)) {
    case TSheetKind::Ods: return TTableFormat::Ods;
    case TSheetKind::Xlsx: return TTableFormat::Xlsx;
    case TSheetKind::None: break;
    }
    return TTableFormat::Csv;
}

// Without byMob the rows carry no mob number, so the list should then hold a single mob.
std::string TablesToCsv(const std::vector<TTableMobOut>& mobs, TRecordKind kind, bool byMob)
{
    switch (kind) {
    case TRecordKind::Unit: return WriteCsv(KindOf(mobs, &TMobData::Units), byMob);
    case TRecordKind::Weapon: return WriteCsv(KindOf(mobs, &TMobData::Weapons), byMob);
    case TRecordKind::Formation: break;
    }
    return WriteCsv(KindOf(mobs, &TMobData::Formations), byMob);
}

QByteArray TablesToBytes(const std::vector<TTableMobOut>& mobs, TRecordKind kind, TTableFormat format, bool byMob,
                         QString* error)
{
    if (format == TTableFormat::Csv) {
        const std::string text = TablesToCsv(mobs, kind, byMob);
        // QByteArray copies the characters here, so the local text may go out of scope.
        return QByteArray(text.data(), qsizetype(text.size()));
    }
    const char* name = SheetName(kind);
    // SheetOf returns the same type for each kind, so only the choice of array differs between the
    // branches.
    const TSheetTable sheet = kind == TRecordKind::Unit ? SheetOf(KindOf(mobs, &TMobData::Units), byMob, name)
        : kind == TRecordKind::Weapon                   ? SheetOf(KindOf(mobs, &TMobData::Weapons), byMob, name)
                                                        : SheetOf(KindOf(mobs, &TMobData::Formations), byMob, name);
    return format == TTableFormat::Ods ? OdsFromTable(sheet, error) : XlsxFromTable(sheet, error);
}

bool TablesFromBytes(const QByteArray& bytes, TTableFormat format, TRecordKind kind, const std::vector<TTableMob>& mobs,
                     bool byMob, std::vector<int>* changed, QString* error, const TTableReadOptions& options)
{
    // The row source is made inside the try block, so a file refused while it is being opened is
    // reported in the same way as a bad cell.
    try {
        std::unique_ptr<TRowSource> rows;
        if (format == TTableFormat::Csv)
            rows = std::make_unique<TCsvRows>(std::string_view(bytes.constData(), size_t(bytes.size())));
        else
            rows = format == TTableFormat::Ods ? OdsRows(bytes, SheetName(kind)) : XlsxRows(bytes, SheetName(kind));
        const std::vector<int> n = Read(*rows, kind, mobs, byMob, options);
        // Set only on success; on failure the caller's list keeps what it held.
        if (changed)
            *changed = n;
        return true;
    } catch (const TTableError& e) {
        // Only TTableError is caught; any other exception passes on to the caller.
        if (error)
            *error = QString::fromStdString(e.Text);
    }
    return false;
}

// The mob number 0 is only a filler: with byMob false it is not written.
std::string TableToCsv(const TMobData& doc, TRecordKind kind) { return TablesToCsv({{0, &doc}}, kind, false); }

QByteArray TableToBytes(const TMobData& doc, TRecordKind kind, TTableFormat format, QString* error)
{
    return TablesToBytes({{0, &doc}}, kind, format, false, error);
}

bool TableFromCsv(std::string_view text, TRecordKind kind, TMobData& doc, int* changed, QString* error,
                  const TTableReadOptions& options)
{
    // fromRawData does not copy, which is fine here because text outlives the call.
    return TableFromBytes(QByteArray::fromRawData(text.data(), qsizetype(text.size())), TTableFormat::Csv, kind, doc,
                          changed, error, options);
}

bool TableFromBytes(const QByteArray& bytes, TTableFormat format, TRecordKind kind, TMobData& doc, int* changed,
                    QString* error, const TTableReadOptions& options)
{
    std::vector<int> n;
    if (!TablesFromBytes(bytes, format, kind, {{0, &doc}}, false, &n, error, options))
        return false;
    // One mob went in, so on success n holds exactly one count.
    if (changed)
        *changed = n[0];
    return true;
}

} // namespace vz::mobtool
