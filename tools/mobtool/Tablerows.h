#pragma once
// The rows of a table as its readers deliver them, one at a time, so that a table is
// checked row by row and never held whole: the CSV reader and the spreadsheet readers
// give the same cells, and one table reader (Mobtable) makes records of them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vz::mobtool {

// A reader's complaint; the table reader turns it into the message.
struct TTableError {
    std::string Text;
};

[[noreturn]] inline void FailTable(std::string text) { throw TTableError {std::move(text)}; }

// How a spreadsheet typed a cell. CSV cells are Plain: nothing says whether the
// program that saved them took them for text.
enum class TCellKind { Plain, Text, Number, Other };

struct TCell {
    std::string Text; // UTF-8: the cell's text as shown
    TCellKind Kind = TCellKind::Plain;
    bool Quoted = false; // CSV: written in quotes
    // Number cells: the stored value as written ("12", "12.5", "1E+300"), which the
    // shown text may round or format.
    std::string Value;

    bool Empty() const { return Text.empty() && Value.empty() && !Quoted; }
};

struct TRow {
    int Number = 0; // 1-based, as a spreadsheet numbers its rows
    std::vector<TCell> Cells; // at most the width asked for
    // The first cell past that width that holds something (CSV: any cell there), and
    // its 1-based column; the rest of the row is read but not kept.
    std::optional<std::pair<size_t, TCell>> Extra;

    bool Blank() const
    {
        for (const TCell& c : Cells)
            if (!c.Empty())
                return false;
        return !Extra;
    }
};

class TRowSource {
public:
    virtual ~TRowSource() = default;
    // The next row, keeping at most width cells; false at the end. A file that cannot
    // be read further throws TTableError.
    virtual bool Next(TRow& row, size_t width) = 0;
    // Whether a row's missing cells at its end are empty cells (a spreadsheet drops
    // them) rather than missing values (a CSV row that is too short).
    virtual bool Padded() const = 0;
};

} // namespace vz::mobtool
