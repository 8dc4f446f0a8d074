// What a spreadsheet makes of names, told from renames.
#include "Nameguard.h"

#include <gtest/gtest.h>

using vz::mobtool::SpreadsheetChange;

// SpreadsheetChange gets the old and the new name and returns a message only if the new one is
// what a spreadsheet would make of the old one. Both must fit: "007" turning into "7" is told, but
// turning into "008" is a rename.
TEST(Nameguard, ASpreadsheetsReadingIsToldWithWhatHappened)
{
    // One old name can have several readings: "3/4" may come back as month and day in either
    // order, or as 46085, the day number of 4 March 2026. A time may come back as a fraction of a
    // day, so "6:00" gives 0.25. In the encoding cases each UTF-8 byte became a character of its
    // own: byte 0x84 turns into a quote mark under Windows-1252 but into U+0084 under Latin-1,
    // which tells the two apart.
    const struct {
        const char* Old;
        const char* New;
        const char* Said; // a part of the message
    } cases[] = {
        // Numbers: leading zeros, exponent, trailing zeros, thousands, "+", brackets.
        {"007", "7", "read the name \"007\" as the number 7: import the column as text, or use an .ods table"},
        {"1E5", "100000", "as the number 100000"},
        {"1E5", "1.00E+05", "as the number 1.00E+05"},
        {"2e20", "2E+20", "as the number 2E+20"},
        {"0.10", "0.1", "as the number 0.1"},
        {"1,000", "1000", "as the number 1000"},
        {"+44", "44", "as the number 44"},
        {"(5)", "-5", "as the number -5"},
        {".5", "0.5", "as the number 0.5"},
        {"12345678901234567", "1.23456789012346E+16", "as the number"},
        {"50%", "0.5", "as the percentage 0.5"},
        {"50%", "50.00%", "as the percentage 50.00%"},
        {"$5", "5", "as the amount 5"},
        {"$5", "$5.00", "as the amount $5.00"},
        {"\xE2\x82\xAC"
         "12",
         "12", "as the amount 12"},
        // Dates, as shown or as a day number, and times.
        {"3/4", "03/04/26", "read the name \"3/4\" as the date 03/04/26"},
        {"3/4", "4/3/2026", "as the date"},
        {"1-2", "2026-01-02", "as the date"},
        {"12/25/99", "12/25/1999", "as the date"},
        {"2024-01-05", "1/5/2024", "as the date"},
        {"Jan 5", "05-Jan", "as the date"},
        {"5 March", "03/05/26", "as the date"},
        {"3/4", "46085", "as the date 46085"},
        {"10:30", "10:30:00", "as the time 10:30:00"},
        {"10:30", "10:30:00 AM", "as the time 10:30:00 AM"},
        {"3/4", "2026/03/04", "as the date 2026/03/04"},
        {"1:05 PM", "13:05:00", "as the time"},
        {"6:00", "0.25", "as the time 0.25"},
        // Formulas give their result.
        {"=1+2", "3", "took the name \"=1+2\" for a formula and kept its result \"3\""},
        {"=A1", "#NAME?", "for a formula"},
        {"=x", "", "for a formula"},
        {"=1=1", "TRUE", "for a formula"},
        {"=\"abc\"", "abc", "for a formula"},
        {"=1/0", "Err:532", "for a formula"},
        // UTF-8 read one byte a character.
        {"Caf\xC3\xA9", "Caf\xC3\x83\xC2\xA9",
         "read the name \"Caf\xC3\xA9\" as Windows-1252 text, which gave \"Caf\xC3\x83\xC2\xA9\": open the file as "
         "UTF-8"},
        {"M\xC3\xBCller", "M\xC3\x83\xC2\xBCller", "as Windows-1252 text"},
        {"\xC3\x84rger", "\xC3\x83\xE2\x80\x9Erger", "as Windows-1252 text"}, // 0x84 is a quote mark there
        {"\xC3\x84rger", "\xC3\x83\xC2\x84rger", "as Latin-1 text"},
        {"\xC3\x84\xC3\x96\xC3\x9C \xC3\x9F",
         "\xC3\x83\xE2\x80\x9E\xC3\x83\xE2\x80\x93\xC3\x83\xC5\x93 \xC3\x83\xC5\xB8", "as Windows-1252 text"},
    };
    for (const auto& c : cases) {
        const auto why = SpreadsheetChange(c.Old, c.New);
        // This assertion must be the fatal kind, because the lines after it read the message.
        ASSERT_TRUE(why) << c.Old << " -> " << c.New;
        EXPECT_NE(why->find(c.Said), std::string::npos) << c.Old << " -> " << c.New << ": " << *why;
        EXPECT_EQ(why.value().find("looks like a spreadsheet "), 0u) << *why;
    }
}

TEST(Nameguard, RenamesAndOtherTextsPass)
{
    // Many of these are near misses: "(5)" would become -5, not 5, and "50%" would become 0.5, not
    // 50. Direction matters too, since a spreadsheet drops leading zeros but does not add them, so
    // "7" to "007" passes. "3/4" to "3/5/26" names another day, and "Bn 1-2" only contains
    // something like a date.
    const struct {
        const char* Old;
        const char* New;
    } cases[] = {
        {"T-72", "T-80"},
        {"HQ Team", "HQ Squad"},
        {"007", "008"},
        {"007", "7a"},
        {"7", "007"},
        {"7", "7.0"},
        {"1,000", "1,001"},
        {"3/4", "3/5/26"},
        {"10:30", "10:31:00"},
        {"=1+2", "=1+3"},
        {"=1+2", "Gun Crew"},
        {"Caf\xC3\xA9", "Cafe"},
        {"Cafe", "Caf\xC3\xA9"},
        {"", "7"},
        {"Jan", "1"},
        {"Bn 1-2", "Bn 1"},
        {"1-2", "1-3"},
        {"12:00", "12:00 noon"},
        {"(5)", "5"},
        {"50%", "50"},
        {"same", "same"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(SpreadsheetChange(c.Old, c.New))
            << c.Old << " -> " << c.New << ": " << SpreadsheetChange(c.Old, c.New).value_or("");
}
