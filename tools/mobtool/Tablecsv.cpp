/*
 * Reads CSV text straight out of a view the caller keeps, with a position that moves forward by
 * one row per call. The constructor first turns away input that is recognisably something else.
 * Next then skips blank lines, parses one row cell by cell and leaves the position at the start of
 * the following row. Every complaint leaves through FailTable as an exception, so a row that is
 * returned has been checked to its end, including cells beyond the width asked for.
 */
#include "Tablecsv.h"

namespace vz::mobtool {

namespace {

std::string At(long long row, size_t column)
{
    return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

// The encoding a text of another kind than UTF-8 shows in its first bytes: a byte
// order mark, or the zero bytes that ASCII letters have in UTF-16 and UTF-32.
const char* WideEncoding(std::string_view t)
{
    const auto b = [&](size_t i) { return i < t.size() ? static_cast<unsigned char>(t[i]) : -1; };
    // The length 4 is given because the literal holds zero bytes, at which a plain conversion
    // would stop. This test must come before the UTF-16 one: FF FE 00 00 also starts with the
    // UTF-16 mark FF FE.
    if (t.substr(0, 4) == std::string_view("\xFF\xFE\0\0", 4))
        return "UTF-32 (little-endian)";
    if (t.substr(0, 4) == std::string_view("\0\0\xFE\xFF", 4))
        return "UTF-32 (big-endian)";
    if (t.substr(0, 2) == "\xFF\xFE")
        return "UTF-16 (little-endian)";
    if (t.substr(0, 2) == "\xFE\xFF")
        return "UTF-16 (big-endian)";
    // Without a mark the guess needs four bytes. "ab" in UTF-16 little-endian is 61 00 62 00,
    // while "a" in UTF-32 little-endian is 61 00 00 00, so the third byte tells the two apart.
    if (t.size() < 4)
        return nullptr;
    if (b(0) != 0 && b(1) == 0 && b(2) == 0 && b(3) == 0)
        return "UTF-32 (little-endian)";
    if (b(0) == 0 && b(1) == 0 && b(2) == 0 && b(3) != 0)
        return "UTF-32 (big-endian)";
    if (b(0) != 0 && b(1) == 0 && b(2) != 0 && b(3) == 0)
        return "UTF-16 (little-endian)";
    if (b(0) == 0 && b(1) != 0 && b(2) == 0 && b(3) != 0)
        return "UTF-16 (big-endian)";
    return nullptr;
}

} // namespace

// Keeps a view, not a copy, so the text must outlive this object. The UTF-8 mark has to go before
// parsing: left in place, it would make a quoted first cell look like a quote inside an unquoted
// value.
TCsvRows::TCsvRows(std::string_view text) : text_(text)
{
    if (text_.substr(0, 3) == "\xEF\xBB\xBF")
        text_.remove_prefix(3);
    else if (const char* wide = WideEncoding(text_))
        FailTable(std::string("the table is ") + wide +
                  " text, not UTF-8: save it as CSV in UTF-8 (Unicode), or use an .ods table");
    else if (text_.substr(0, 4) == "PK\x03\x04")
        FailTable("this is a zip file, not CSV text: a spreadsheet file is read when its name ends in .ods or .xlsx");
}

bool TCsvRows::Next(TRow& row, size_t width)
{
    // Empty lines are blank rows, which every reader of rows passes over: counted, not given.
    for (;;) {
        if (pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
        else if (pos_ + 1 < text_.size() && text_[pos_] == '\r' && text_[pos_ + 1] == '\n')
            pos_ += 2;
        else
            break;
        ++number_;
    }
    if (pos_ >= text_.size())
        return false;
    // Numbers count rows, blank ones included, not lines of text: "a", an empty line and "c" give
    // rows 1 and 3. A line break inside a quoted cell does not raise the number.
    row.Number = number_++;
    row.Cells.clear();
    row.Extra.reset();
    size_t column = 1;
    const std::string_view t = text_;
    // A reference, so each step in the row also moves pos_, and the next call continues where this
    // one ends.
    size_t& i = pos_;
    for (;;) {
        // One cell. Past the width only the first cell is kept, the rest is checked.
        TCell cell;
        // With width 2, cells 1 and 2 go to Cells, cell 3 goes to Extra, and later ones are parsed
        // for errors without storing their text.
        const bool keep = column <= width + 1;
        if (i < t.size() && t[i] == '"') {
            // A quoted cell: up to the closing quote, "" for a quote.
            cell.Quoted = true;
            ++i;
            for (;;) {
                if (i >= t.size())
                    FailTable(At(row.Number, column) + ": a quoted value has no closing quote");
                if (t[i] == '"') {
                    if (i + 1 < t.size() && t[i + 1] == '"') {
                        if (keep)
                            cell.Text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                // Copies the whole run up to the next quote at once; commas and line breaks in it
                // are plain text. With no quote left, i lands on the end and the next pass reports
                // the missing closing quote.
                const size_t end = t.find('"', i);
                const size_t stop = end == std::string_view::npos ? t.size() : end;
                if (keep)
                    cell.Text.append(t.substr(i, stop - i));
                i = stop;
            }
            if (i < t.size() && t[i] != ',' && t[i] != '\n' && t[i] != '\r')
                FailTable(At(row.Number, column) + ": text after the closing quote");
        } else {
            const size_t stop = std::min(t.find_first_of(",\n\r\"", i), t.size());
            if (stop < t.size() && t[stop] == '"')
                FailTable(At(row.Number, column) + ": a quote inside a value that is not quoted");
            if (keep)
                cell.Text.assign(t.substr(i, stop - i));
            i = stop;
        }
        if (column <= width)
            row.Cells.push_back(std::move(cell));
        else if (column == width + 1)
            row.Extra.emplace(column, std::move(cell));

        // A last row without a line break is still delivered; the next call then finds the end and
        // returns false.
        if (i >= t.size())
            return true;
        const char c = t[i];
        if (c == ',') {
            ++i;
            ++column;
            if (i >= t.size()) { // a last empty cell after a final comma
                if (column <= width)
                    row.Cells.emplace_back();
                else if (column == width + 1)
                    row.Extra.emplace(column, TCell {});
                return true;
            }
            continue;
        }
        if (c == '\n') {
            ++i;
            return true;
        }
        // c == '\r'
        if (i + 1 >= t.size() || t[i + 1] != '\n')
            FailTable(At(row.Number, column) + ": a CR without LF outside quotes");
        i += 2;
        return true;
    }
}

} // namespace vz::mobtool
