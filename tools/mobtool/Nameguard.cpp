/*
 * Decides whether a name that changed from one text to another was probably changed by a
 * spreadsheet, and words the explanation. SpreadsheetChange first tests for a formula result, then
 * tries the number, date, time and encoding readings in turn; the first that fits gives the
 * message, and no message means that none did. The number, date and time readings parse both names
 * into values and compare those, taking the old name loosely; numbers and dates also require the
 * new name to have a form that a spreadsheet displays. The encoding reading instead garbles the
 * old name and compares bytes. Nothing is kept between calls but constant tables and patterns.
 */
#include "Nameguard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>
#include <vector>

namespace vz::mobtool {

namespace {

const char* const KeepAsText = ": import the column as text, or use an .ods table";

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Strips spaces only, not tabs. The result is a view into the caller's text, which must outlive
// it.
std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Changes s only on a match. A text shorter than p is no error: substr clips it and it compares
// unequal.
bool TakePrefix(std::string_view& s, std::string_view p)
{
    if (s.substr(0, p.size()) != p)
        return false;
    s.remove_prefix(p.size());
    return true;
}

bool TakeSuffix(std::string_view& s, std::string_view p)
{
    // The length test must come first: with a shorter s the subtraction would wrap round and
    // substr would throw.
    if (s.size() < p.size() || s.substr(s.size() - p.size()) != p)
        return false;
    s.remove_suffix(p.size());
    return true;
}

// The tolerance is relative, so a long number matches the copy a spreadsheet rounds to 15 digits,
// while zero matches only zero.
bool Near(double a, double b) { return a == b || std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

// ---------------------------------------------------------------- numbers

struct TNumber {
    // Signed, and for a percentage already divided by 100: "50%" is held as 0.5.
    double Value = 0;
    enum { Plain, Percent, Currency } Kind = Plain;
};

// A number as a spreadsheet reads one in a cell: a sign or brackets for a negative,
// thousands separators, a fraction, an exponent, a percent sign, a currency symbol.
std::optional<TNumber> LooseNumber(std::string_view s)
{
    TNumber n;
    s = Trimmed(s);
    bool negative = false;
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = Trimmed(s.substr(1, s.size() - 2));
    }
    // Brackets already stand for the sign, so "(5)" is -5 while "(-5)" keeps its inner sign and
    // fails the pattern below.
    if (!negative) {
        if (TakePrefix(s, "-"))
            negative = true;
        else
            TakePrefix(s, "+");
    }
    // The symbols are UTF-8 bytes and may stand before or after the amount. The loop stops at the
    // first one found, so a second symbol fails the pattern.
    for (const char* symbol : {"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5"}) {
        if (TakePrefix(s, symbol) || TakeSuffix(s, symbol)) {
            n.Kind = TNumber::Currency;
            s = Trimmed(s);
            break;
        }
    }
    // The sign may also follow the symbol: "-$5" was handled above, "$-5" is handled here.
    if (!negative && n.Kind == TNumber::Currency && TakePrefix(s, "-"))
        negative = true;
    if (n.Kind == TNumber::Plain && TakeSuffix(s, "%")) {
        n.Kind = TNumber::Percent;
        s = Trimmed(s);
    }
    // Commas count only between full groups of three: "1,234" passes, "12,34" does not. Every part
    // is optional, so the tests below must refuse a text that is empty or has no digit, such as
    // "." or "e5".
    static const std::regex shape(R"((\d{1,3}(,\d{3})+|\d*)(\.\d*)?([eE][+-]?\d+)?)");
    std::cmatch m;
    if (s.empty() || !std::regex_match(s.data(), s.data() + s.size(), m, shape))
        return std::nullopt;
    if (m[1].str().find_first_of("0123456789") == std::string::npos && (!m[3].matched || m[3].length() < 2))
        return std::nullopt; // no digit before the exponent
    std::string clean;
    for (char c : s)
        if (c != ',')
            clean += c;
    if (clean.front() == '.')
        clean.insert(clean.begin(), '0');
    // from_chars ignores the locale, so the point is the decimal sign everywhere. A value out of
    // range, such as "1E999", is refused as no number.
    const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), n.Value);
    if (r.ec != std::errc() || r.ptr != clean.data() + clean.size() || !std::isfinite(n.Value))
        return std::nullopt;
    if (negative)
        n.Value = -n.Value;
    if (n.Kind == TNumber::Percent)
        n.Value /= 100;
    return n;
}

// A number as a spreadsheet shows one in its general format: "7", "-5", "0.1",
// "1E+20", "1.00E+05".
bool ShownAsNumber(std::string_view s)
{
    // The plain form allows no needless zeros, so "007" and "1.50" fail; the exponent form has one
    // digit before the point and may keep zeros after it.
    static const std::regex general(R"(-?(0|[1-9]\d*)(\.\d*[1-9])?|-?\d(\.\d+)?[eE][+-]?\d+)");
    return std::regex_match(s.data(), s.data() + s.size(), general);
}

// The check has a direction: "007" turned into "7" is reported, as both are 7 and "7" is a
// displayed form, but "7" turned into "007" is not.
std::optional<std::string> NumberReading(std::string_view oldName, std::string_view newName)
{
    const auto before = LooseNumber(oldName);
    const auto after = LooseNumber(newName);
    if (!before || !after || !Near(before->Value, after->Value))
        return std::nullopt;
    // The new text must be what a spreadsheet shows: a general number, or a format
    // it keeps from the old text (an amount, a percentage).
    const bool shown = ShownAsNumber(newName) || (after->Kind == before->Kind && after->Kind != TNumber::Plain);
    if (!shown)
        return std::nullopt;
    const char* what = before->Kind == TNumber::Percent ? "the percentage "
        : before->Kind == TNumber::Currency             ? "the amount "
                                                        : "the number ";
    return "looks like a spreadsheet read the name " + Quote(oldName) + " as " + what + std::string(newName) +
        KeepAsText;
}

// ---------------------------------------------------------------- dates and times

struct TDate {
    int Month, Day, Year; // Year -1: none
};

bool ValidDate(int m, int d)
{
    // 29 February passes whatever the year, since the year may be unknown. The month is tested
    // before it indexes the table, which also drops the 0 that MonthOf gives for an unknown word.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m >= 1 && m <= 12 && d >= 1 && d <= days[m - 1];
}

int MonthOf(std::string word)
{
    static const char* const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    std::transform(word.begin(), word.end(), word.begin(), [](char c) { return char(std::tolower(c)); });
    // Any beginning of a month's name from three letters on will do ("sep", "sept"); three letters
    // already tell all twelve apart.
    if (word.size() < 3)
        return 0;
    for (int i = 0; i < 12; ++i)
        if (std::string_view(names[i]).substr(0, word.size()) == word)
            return i + 1;
    return 0;
}

// A group that did not take part gives -1, which TDate uses for no year. The patterns allow four
// digits at most, so stoi cannot overflow.
int Num(const std::csub_match& m) { return m.matched ? std::stoi(m.str()) : -1; }

// The dates a text can be read as, month and day either way round; shown: only the
// forms a spreadsheet shows a date in (with a year, or the month by name).
std::vector<TDate> DateReadings(std::string_view s, bool shown)
{
    std::vector<TDate> out;
    const auto add = [&](int m, int d, int y) {
        if (ValidDate(m, d))
            out.push_back({m, d, y});
    };
    s = Trimmed(s);
    // The \2 demands the same separator twice: "1/2/24" matches, "1/2-24" does not.
    static const std::regex numeric(R"((\d{1,4})([/.-])(\d{1,2})(?:\2(\d{1,4}))?)");
    static const std::regex dayMonth(R"((\d{1,2})[ -]([A-Za-z]{3,9})\.?(?:[ ,-]+(\d{2,4}))?)");
    static const std::regex monthDay(R"(([A-Za-z]{3,9})\.?[ -](\d{1,2})(?:,?[ -](\d{2,4}))?)");
    std::cmatch m;
    if (std::regex_match(s.data(), s.data() + s.size(), m, numeric)) {
        const int a = Num(m[1]), b = Num(m[3]), c = Num(m[4]);
        // Two numbers without a year, as in "1-2", give both 2 January and 1 February, but only
        // for an old name.
        if (c < 0) {
            if (m[1].length() <= 2 && !shown) {
                add(a, b, -1);
                add(b, a, -1);
            }
        } else if (m[1].length() >= 3) {
            // A first number of three or four digits is the year, and then the order is taken as
            // year, month, day.
            add(b, c, a);
        } else if (m[4].length() != 3) {
            // The order of day and month is unknown, so both are offered and add drops the
            // impossible one: "13/5/2024" leaves only 13 May.
            add(a, b, c);
            add(b, a, c);
        }
    } else if (std::regex_match(s.data(), s.data() + s.size(), m, dayMonth)) {
        add(MonthOf(m[2].str()), Num(m[1]), Num(m[3]));
    } else if (std::regex_match(s.data(), s.data() + s.size(), m, monthDay)) {
        add(MonthOf(m[1].str()), Num(m[2]), Num(m[3]));
    }
    return out;
}

// The date of a spreadsheet's day number (day 1 is 31 Dec 1899 in its count, which
// takes 1900 for a leap year; days from 61 on are right).
std::optional<TDate> SerialDate(std::string_view s)
{
    long serial = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), serial);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || serial < 61 || serial > 2958465)
        return std::nullopt;
    // The civil date of a day count from 1 Jan 1970; 30 Dec 1899 is day -25569.
    const long z = serial - 25569 + 719468;
    // Days are counted from 1 March of year 0 and split into 400-year blocks of 146097 days. Since
    // serial is at least 61, z is positive and the truncating divisions hold. For 45352, z is
    // 739251, era 5, doe 8766, yoe 24 and doy 0, which gives 1 March 2024.
    const long era = z / 146097, doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    // The counted year starts in March, which puts the leap day last. January and February are
    // therefore months 10 and 11 of the count, and the next line moves them to the following civil
    // year.
    const int d = int(doy - (153 * mp + 2) / 5 + 1), mo = int(mp < 10 ? mp + 3 : mp - 9);
    const int y = int(yoe + era * 400 + (mo <= 2 ? 1 : 0));
    return TDate {mo, d, y};
}

// A missing year matches any year, and a year below 100 matches on its last two digits: 24 fits
// both 1924 and 2024, which do not fit each other.
bool SameYear(int a, int b) { return a < 0 || b < 0 || a == b || (a % 100 == b % 100 && (a < 100 || b < 100)); }

// One shared reading is enough. "MAR-1" matches "1-Mar", and also "45352", the day number of 1
// March 2024, because the old name gives no year.
std::optional<std::string> DateReading(std::string_view oldName, std::string_view newName)
{
    const std::vector<TDate> before = DateReadings(oldName, false);
    if (before.empty())
        return std::nullopt;
    std::vector<TDate> after = DateReadings(newName, true);
    if (const auto serial = SerialDate(newName))
        after.push_back(*serial);
    for (const TDate& b : before)
        for (const TDate& a : after)
            if (a.Month == b.Month && a.Day == b.Day && SameYear(a.Year, b.Year))
                return "looks like a spreadsheet read the name " + Quote(oldName) + " as the date " +
                    std::string(newName) + KeepAsText;
    return std::nullopt;
}

// Seconds since midnight of a time of day ("10:30", "1:02:03 PM"), if it is one.
std::optional<int> TimeOfDay(std::string_view s)
{
    s = Trimmed(s);
    // Fractions of a second are accepted but dropped, so the result is in whole seconds.
    static const std::regex shape(R"((\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d+)?)?(?: ?([AaPp])\.?[Mm]\.?)?)");
    std::cmatch m;
    if (!std::regex_match(s.data(), s.data() + s.size(), m, shape))
        return std::nullopt;
    int h = Num(m[1]);
    const int min = Num(m[2]), sec = m[3].matched ? Num(m[3]) : 0;
    if (min > 59 || sec > 59)
        return std::nullopt;
    if (m[4].matched) {
        if (h < 1 || h > 12)
            return std::nullopt;
        // The remainder turns hour 12 into 0 before the afternoon's 12 is added: 12 AM is 0, 12 PM
        // is 12 and 1 PM is 13.
        h = h % 12 + (std::tolower(m[4].str()[0]) == 'p' ? 12 : 0);
    } else if (h > 23) {
        return std::nullopt;
    }
    return h * 3600 + min * 60 + sec;
}

std::optional<std::string> TimeReading(std::string_view oldName, std::string_view newName)
{
    const auto before = TimeOfDay(oldName);
    if (!before)
        return std::nullopt;
    auto after = TimeOfDay(newName);
    // A cell that lost its time format shows the time as a fraction of a day: "10:30" becomes
    // "0.4375", and 0.4375 * 86400 is 37800 seconds, the same as 10:30. Rounding makes up for
    // decimals that were cut off.
    if (!after && ShownAsNumber(newName)) {
        double v = 0;
        if (std::from_chars(newName.data(), newName.data() + newName.size(), v).ec == std::errc() && v >= 0 && v < 1)
            after = int(std::lround(v * 86400));
    }
    if (!after || *after != *before)
        return std::nullopt;
    return "looks like a spreadsheet read the name " + Quote(oldName) + " as the time " + std::string(newName) +
        KeepAsText;
}

// ---------------------------------------------------------------- text encodings

// Windows-1252's characters for the bytes 0x80..0x9F; its five unused bytes read as
// the Latin-1 control characters, as the spreadsheets read them.
constexpr char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes three bytes at most, which is enough for a single byte's value and for the characters of
// Cp1252High; cp must stay below 0x10000.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The UTF-8 bytes of text read one byte a character, as Windows-1252 or Latin-1.
std::string ReadAsSingleBytes(std::string_view utf8, bool windows)
{
    std::string out;
    for (char c : utf8) {
        // Where char is signed, a byte from 0x80 up would be negative without the cast and would
        // miss the table range.
        const auto b = static_cast<unsigned char>(c);
        // The two encodings differ only in 0x80..0x9F: byte 0x80 becomes U+20AC from the table, or
        // U+0080 as Latin-1.
        AppendUtf8(out, windows && b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char32_t(b));
    }
    return out;
}

std::optional<std::string> EncodingReading(std::string_view oldName, std::string_view newName)
{
    // ASCII bytes read the same in both encodings, so such a name cannot have been garbled this
    // way.
    if (std::all_of(oldName.begin(), oldName.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::nullopt;
    // Windows-1252 goes first and so names the cause when both give the same text, as for the
    // bytes C3 A9.
    for (const bool windows : {true, false})
        if (ReadAsSingleBytes(oldName, windows) == newName)
            return "looks like a spreadsheet read the name " + Quote(oldName) + " as " +
                (windows ? "Windows-1252" : "Latin-1") + " text, which gave " + Quote(newName) +
                ": open the file as UTF-8 (Unicode) text, or use an .ods table";
    return std::nullopt;
}

// ---------------------------------------------------------------- formulas

// Whether newName is what a formula oldName ("=1+2") gives: a number, a truth value,
// an error ("#NAME?", "Err:508"), nothing, or the text it quotes (="abc").
bool FormulaResult(std::string_view oldName, std::string_view newName)
{
    // The formula is not worked out: any number is accepted as its result, so "=1+2" turned into
    // "4" counts too.
    if (oldName.size() < 2 || oldName.front() != '=')
        return false;
    // The test for an empty name must stay ahead of front(), which needs at least one character.
    if (newName.empty() || LooseNumber(newName) || newName == "TRUE" || newName == "FALSE" || newName.front() == '#' ||
        newName.substr(0, 4) == "Err:")
        return true;
    const std::string_view body = Trimmed(oldName.substr(1));
    return body.size() >= 2 && body.front() == '"' && body.back() == '"' && body.substr(1, body.size() - 2) == newName;
}

} // namespace

std::optional<std::string> SpreadsheetChange(std::string_view oldName, std::string_view newName)
{
    if (oldName == newName)
        return std::nullopt;
    if (FormulaResult(oldName, newName))
        return "looks like a spreadsheet took the name " + Quote(oldName) + " for a formula and kept its result " +
            Quote(newName) + KeepAsText;
    // The readings share one signature, so another can be added to this list; its place decides
    // which explanation wins when several fit.
    for (const auto reading : {NumberReading, DateReading, TimeReading, EncodingReading})
        if (auto why = reading(oldName, newName))
            return why;
    return std::nullopt;
}

} // namespace vz::mobtool
