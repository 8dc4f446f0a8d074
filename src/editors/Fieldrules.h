#pragma once
// Text rules behind every numeric edit field of the record editors. No widgets here.
#include <QString>

namespace vz {

// The decimal digits of text in their order; "0" when text holds no digit.
QString DigitsOnly(const QString& text);

// text unchanged unless the number its digits spell exceeds max; then the text of max.
// Any length of digits is handled: a long run of digits counts as above max.
QString ClampDigits(const QString& text, unsigned max);

// The value of a field wherever a field is read as a number: the number that
// DigitsOnly(text) spells, limited to max (never overflows on long input).
unsigned FieldValue(const QString& text, unsigned max);

// Kinds of masked numeric field. Right-aligned kinds hold up to their digit count,
// the left-aligned kind likewise; the five-digit kind needs all five digits.
enum class TMaskKind {
    Right2, // "!99;1; "
    Right3, // "!999;1; "
    Right4, // "!9999;1; " (formation slots)
    Left3, // "999;1; "
    Fixed5, // "00000;1; " (unit picture number)
};

int MaskDigits(TMaskKind kind);
bool MaskRightAligned(TMaskKind kind);
bool MaskNeedsAllDigits(TMaskKind kind);

// The digits a program-set text needs room for: the mask's count, or more when a
// stored value has more digits than the mask holds (it is shown whole, not cut).
int DigitRoom(TMaskKind kind, const QString& programText);

// Keeps only the digits of text (what a digits-only field lets through, typed or pasted).
QString StripNonDigits(const QString& text);

// A five-digit field is complete when it holds exactly five digits.
bool FieldComplete(TMaskKind kind, const QString& text);

// Names are typed through Latin-1: characters above U+00FF and NUL are dropped.
QString StripNonLatin1(const QString& text);

} // namespace vz
