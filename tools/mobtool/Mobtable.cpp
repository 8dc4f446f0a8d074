#include "Mobtable.h"

#include "Mobfields.h"
#include "Mobjson.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace vz::mobtool {

namespace {

struct TTableError {
    std::string Text;
};

[[noreturn]] void Fail(std::string text) { throw TTableError {std::move(text)}; }

// One column of a kind's table: a field and, for an array, its element.
template<typename Rec>
struct TColumn {
    const TFieldDef<Rec>* Field = nullptr; // null for "Number"
    int Element = 1;
    std::string Name;
};

template<typename Rec>
std::vector<TColumn<Rec>> ColumnsOf()
{
    std::vector<TColumn<Rec>> cols {{nullptr, 1, "Number"}};
    for (const TFieldDef<Rec>& f : FieldsOf<Rec>()) {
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
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + '"';
}

template<typename Rec, int N>
std::string WriteTable(const TOneBased<Rec, N>& recs)
{
    const auto cols = ColumnsOf<Rec>();
    std::string out;
    for (size_t c = 0; c < cols.size(); ++c)
        out += (c ? "," : "") + cols[c].Name;
    out += "\r\n";
    for (int i = 1; i <= N; ++i) {
        const Rec& r = recs[i];
        out += std::to_string(i);
        for (size_t c = 1; c < cols.size(); ++c) {
            const TFieldDef<Rec>& f = *cols[c].Field;
            out += ',';
            out += f.IsName() ? Quoted(NameToUtf8(r.Name)) : std::to_string(f.Get(r, cols[c].Element));
        }
        out += "\r\n";
    }
    return out;
}

// ---------------------------------------------------------------- reading

struct TCell {
    std::string Text;
    bool Quoted = false;
};

struct TRow {
    int Number; // 1-based, as a spreadsheet numbers its rows
    std::vector<TCell> Cells;
};

std::string At(int row, size_t column) { return "row " + std::to_string(row) + ", column " + std::to_string(column); }

// Splits the text into rows of cells (RFC 4180, with LF accepted for CR LF).
std::vector<TRow> SplitRows(std::string_view text)
{
    std::vector<TRow> rows;
    TRow row {1, {}};
    TCell cell;
    size_t i = 0;
    const auto endRow = [&] {
        row.Cells.push_back(std::move(cell));
        cell = {};
        rows.push_back(std::move(row));
        row = {int(rows.size()) + 1, {}};
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' && cell.Text.empty() && !cell.Quoted) {
            // A quoted cell: up to the closing quote, "" for a quote.
            cell.Quoted = true;
            ++i;
            for (;;) {
                if (i >= text.size())
                    Fail(At(row.Number, row.Cells.size() + 1) + ": a quoted value has no closing quote");
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell.Text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell.Text += text[i++];
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                Fail(At(row.Number, row.Cells.size() + 1) + ": text after the closing quote");
            continue;
        }
        if (c == ',') {
            row.Cells.push_back(std::move(cell));
            cell = {};
            ++i;
        } else if (c == '\n') {
            endRow();
            ++i;
        } else if (c == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n')
                Fail(At(row.Number, row.Cells.size() + 1) + ": a CR without LF outside quotes");
            endRow();
            i += 2;
        } else if (c == '"' || cell.Quoted) {
            Fail(At(row.Number, row.Cells.size() + 1) + ": a quote inside a value that is not quoted");
        } else {
            cell.Text += c;
            ++i;
        }
    }
    if (!cell.Text.empty() || cell.Quoted || !row.Cells.empty())
        endRow();
    return rows;
}

bool IsBlank(const TRow& row)
{
    for (const TCell& c : row.Cells)
        if (!c.Text.empty() || c.Quoted)
            return false;
    return true;
}

// A value as written, for messages.
std::string Shown(const std::string& s)
{
    std::string t = s.size() > 40 ? s.substr(0, 37) + "..." : s;
    return "\"" + t + "\"";
}

unsigned ReadValue(const std::string& text, unsigned max, const std::string& where)
{
    const std::string range = "0.." + std::to_string(max);
    if (text.empty())
        Fail(where + ": empty, expected a whole number " + range);
    if (text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        Fail(where + ": " + Shown(text) + " is not a whole number " + range);
    const unsigned long v = std::stoul(text);
    if (v > max)
        Fail(where + ": " + text + " is out of range " + range);
    return unsigned(v);
}

// A name: UTF-8 text of characters U+0001..U+00FF, at most 15 of them.
TMobName ReadName(const std::string& text, const std::string& where)
{
    std::string bytes;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0))
            Fail(where + ": not valid UTF-8 text");
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((cont & 0xC0) != 0x80)
                Fail(where + ": not valid UTF-8 text");
            cp = (cp << 6) | (cont & 0x3F);
        }
        i += size_t(extra) + 1;
        if (cp == 0)
            Fail(where + ": holds a NUL character");
        if (cp > 0xFF) {
            char u[16];
            std::snprintf(u, sizeof u, "U+%04X", unsigned(cp));
            Fail(where + ": character " + u + " is not in Latin-1 (U+0001..U+00FF)");
        }
        bytes.push_back(char(cp));
    }
    if (bytes.size() > size_t(TMobName::MaxLen))
        Fail(where + ": " + Shown(text) + " is longer than 15 characters (" + std::to_string(bytes.size()) + ")");
    return TMobName(bytes);
}

template<typename Rec, int N>
int ReadTable(std::string_view text, TOneBased<Rec, N>& target)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<TRow> rows = SplitRows(text);
    size_t h = 0;
    while (h < rows.size() && IsBlank(rows[h]))
        ++h;
    if (h == rows.size())
        Fail("no header row");

    // The header: every column of the kind exactly once, in any order.
    const auto cols = ColumnsOf<Rec>();
    const TRow& header = rows[h];
    std::vector<int> columnOf(header.Cells.size(), -1); // the table column of each cell
    std::vector<bool> seen(cols.size(), false);
    for (size_t c = 0; c < header.Cells.size(); ++c) {
        const std::string& name = header.Cells[c].Text;
        for (size_t k = 0; k < cols.size(); ++k)
            if (cols[k].Name == name)
                columnOf[c] = int(k);
        if (columnOf[c] < 0)
            Fail(At(header.Number, c + 1) + ": unknown column " + Shown(name));
        if (seen[size_t(columnOf[c])])
            Fail(At(header.Number, c + 1) + ": column " + Shown(name) + " comes twice");
        seen[size_t(columnOf[c])] = true;
    }
    for (size_t k = 0; k < cols.size(); ++k)
        if (!seen[k])
            Fail("row " + std::to_string(header.Number) + ": missing column " + Shown(cols[k].Name));

    auto recs = std::make_unique<TOneBased<Rec, N>>(target);
    std::vector<int> rowOf(static_cast<size_t>(N) + 1, 0); // the row that gave each record
    for (size_t r = h + 1; r < rows.size(); ++r) {
        const TRow& row = rows[r];
        if (IsBlank(row))
            continue;
        const size_t width = header.Cells.size();
        if (row.Cells.size() < width)
            Fail(At(row.Number, row.Cells.size() + 1) + " (" + cols[size_t(columnOf[row.Cells.size()])].Name +
                 "): missing; the row has " + std::to_string(row.Cells.size()) + " of " + std::to_string(width) +
                 " columns");
        if (row.Cells.size() > width)
            Fail(At(row.Number, width + 1) + ": more columns than the header's " + std::to_string(width));
        // The record number first, so that the other messages can trust it.
        int number = 0;
        for (size_t c = 0; c < width; ++c) {
            if (columnOf[c] != 0)
                continue;
            const std::string where = At(row.Number, c + 1) + " (Number)";
            const std::string& t = row.Cells[c].Text;
            if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos ||
                std::stoul(t) < 1 || std::stoul(t) > unsigned(N))
                Fail(where + ": " + Shown(t) + " is not a record number 1.." + std::to_string(N));
            number = int(std::stoul(t));
            if (rowOf[size_t(number)] != 0)
                Fail(where + ": record " + std::to_string(number) + " is also in row " +
                     std::to_string(rowOf[size_t(number)]));
            rowOf[size_t(number)] = row.Number;
        }
        Rec rec = (*recs)[number];
        for (size_t c = 0; c < width; ++c) {
            const TColumn<Rec>& col = cols[size_t(columnOf[c])];
            if (!col.Field)
                continue;
            const std::string where = At(row.Number, c + 1) + " (" + col.Name + ")";
            if (col.Field->IsName())
                rec.Name = ReadName(row.Cells[c].Text, where);
            else
                col.Field->Set(rec, col.Element, ReadValue(row.Cells[c].Text, col.Field->Max, where));
        }
        (*recs)[number] = rec;
    }
    int changed = 0;
    for (int i = 1; i <= N; ++i)
        changed += (*recs)[i] == target[i] ? 0 : 1;
    target = *recs;
    return changed;
}

} // namespace

std::string TableToCsv(const TMobData& doc, TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::Unit: return WriteTable(doc.Units);
    case TRecordKind::Weapon: return WriteTable(doc.Weapons);
    case TRecordKind::Formation: break;
    }
    return WriteTable(doc.Formations);
}

bool TableFromCsv(std::string_view text, TRecordKind kind, TMobData& doc, int* changed, QString* error)
{
    try {
        int n = 0;
        switch (kind) {
        case TRecordKind::Unit: n = ReadTable(text, doc.Units); break;
        case TRecordKind::Weapon: n = ReadTable(text, doc.Weapons); break;
        case TRecordKind::Formation: n = ReadTable(text, doc.Formations); break;
        }
        if (changed)
            *changed = n;
        return true;
    } catch (const TTableError& e) {
        if (error)
            *error = QString::fromStdString(e.Text);
    }
    return false;
}

} // namespace vz::mobtool
