#pragma once
// A mob as JSON text, and back, without loss: every field of every record (empty
// records too) and the file bytes that lie outside the columns.
//
// Layout: one object with "Format", "Version", "Units", "Weapons", "Formations" and
// "Outside". Each record is an object whose keys follow the record's field order,
// "Number" (its place in its array, checked on reading) first, one field per line;
// arrays of numbers stand on one line. So a change to one field changes one line
// of the text. The reader takes any layout and key order, but every field must be
// present exactly once and within its range.
//
// Names: each byte is the character of the same Latin-1 code point (byte 0xE9 is
// U+00E9). The text written is plain ASCII: bytes outside 0x20..0x7E, the quote
// and the backslash are written as JSON escapes ("\u00e9", "\u0001", "\\"). On
// reading, any JSON spelling of a character U+0001..U+00FF is accepted.
//
// Outside bytes: a list of {"Offset": n, "Bytes": "hex"} runs holding every
// non-zero byte outside the columns; bytes not listed are 0.
#include "Mobrecords.h"

#include <QString>
#include <string>
#include <string_view>

namespace vz::mobtool {

// The JSON text of doc, ending with a newline.
std::string MobToJson(const TMobData& doc);

// Reads text into doc. On any error returns false with the reason in *error
// (naming the line and column of malformed JSON, or the record and field of a bad
// value) and leaves doc untouched.
bool MobFromJson(std::string_view text, TMobData& doc, QString* error);

// A name's bytes as UTF-8 text of the same Latin-1 code points.
std::string NameToUtf8(const TMobName& name);

// A name as a quoted JSON string in the escaping above ("T-72", "Br\u00e8guet").
std::string NameToJsonText(const TMobName& name);

} // namespace vz::mobtool
