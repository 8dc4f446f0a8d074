#pragma once
// The rows of a CSV table (RFC 4180, with LF accepted for CR LF), read one at a time
// from the text, so that a file of millions of empty rows or cells costs no more
// memory than its text. A UTF-8 byte order mark is skipped; a file in UTF-16 or
// UTF-32, or a zip file, is refused as what it is before any row is read.
#include "Tablerows.h"

#include <string_view>

namespace vz::mobtool {

class TCsvRows final : public TRowSource {
public:
    // Throws TTableError for a text that is no CSV text at all.
    explicit TCsvRows(std::string_view text);
    bool Next(TRow& row, size_t width) override;
    bool Padded() const override { return false; }

private:
    std::string_view text_;
    size_t pos_ = 0;
    long long number_ = 1;
};

} // namespace vz::mobtool
