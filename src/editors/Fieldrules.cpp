/*
 * Turns field text into bounded numbers and answers what each mask kind allows. Reading goes in
 * steps: non-digits are dropped, an empty result becomes "0", the digits are added up with
 * saturation, and the caller's maximum is applied last. The functions keep no state and need no
 * particular call order.
 */
#include "Fieldrules.h"

#include <algorithm>

namespace vz {

namespace {
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The number that a string of digits spells, saturated at a value above any max.
unsigned long long DigitsValue(const QString& digits)
{
    // One above the largest 32-bit unsigned value, so a saturated number exceeds whatever maximum
    // is passed. v is below it before each multiplication, which therefore cannot overflow 64
    // bits.
    constexpr unsigned long long Cap = 0xFFFFFFFFull + 1;
    unsigned long long v = 0;
    for (QChar c : digits) {
        v = v * 10 + static_cast<unsigned>(c.unicode() - '0');
        if (v >= Cap)
            return Cap;
    }
    return v;
}
} // namespace

QString StripNonDigits(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (IsDigit(c))
            out.append(c);
    return out;
}

QString DigitsOnly(const QString& text)
{
    QString d = StripNonDigits(text);
    return d.isEmpty() ? QStringLiteral("0") : d;
}

QString ClampDigits(const QString& text, unsigned max)
{
    // Text within range comes back untouched, blanks and leading zeros included: with max 99,
    // "007" stays and "120" becomes "99".
    if (DigitsValue(DigitsOnly(text)) > max)
        return QString::number(max);
    return text;
}

unsigned FieldValue(const QString& text, unsigned max)
{
    const unsigned long long v = DigitsValue(DigitsOnly(text));
    return v > max ? max : static_cast<unsigned>(v);
}

int MaskDigits(TMaskKind kind)
{
    switch (kind) {
    case TMaskKind::Right2: return 2;
    case TMaskKind::Right3: return 3;
    case TMaskKind::Right4: return 4;
    case TMaskKind::Left3: return 3;
    case TMaskKind::Fixed5: return 5;
    }
    return 3;
}

bool MaskRightAligned(TMaskKind kind)
{
    return kind == TMaskKind::Right2 || kind == TMaskKind::Right3 || kind == TMaskKind::Right4;
}

bool MaskNeedsAllDigits(TMaskKind kind) { return kind == TMaskKind::Fixed5; }

int DigitRoom(TMaskKind kind, const QString& programText)
{
    return std::max(MaskDigits(kind), static_cast<int>(StripNonDigits(programText).size()));
}

bool FieldComplete(TMaskKind kind, const QString& text)
{
    if (!MaskNeedsAllDigits(kind))
        return true;
    // The second test rejects blanks: " 1234" has five characters but four digits.
    return text.size() == MaskDigits(kind) && StripNonDigits(text).size() == text.size();
}

QString StripNonLatin1(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c.unicode() != 0 && c.unicode() <= 0xFF)
            out.append(c);
    return out;
}

} // namespace vz
