/*
 * Table-driven checks of the free functions that turn raw field text into digits, limited numbers
 * and names. DigitsOnly extracts digits, ClampDigits limits text, and FieldValue gives the limited
 * result as a number. DigitRoom and FieldComplete also depend on the mask kind, while
 * StripNonLatin1 serves name text. The tests share no state and can run in any order.
 */
#include "Fieldrules.h"

#include <gtest/gtest.h>

using namespace vz;

TEST(Fieldrules, DigitsOnlyKeepsDigitsInOrder)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // The superscript two and the 5 are separate literals because a hex escape swallows the hex
    // digits after it: "\xb25" would be one escape.
    const Case cases[] = {
        {"", "0"},
        {"   ", "0"},
        {"abc", "0"},
        {" 12", "12"},
        {"1 2 3", "123"},
        {"007", "007"},
        {"x9y8", "98"},
        {"\xc2\xb2"
         "5",
         "5"}, // a superscript two is not a digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(DigitsOnly(QString::fromUtf8(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(Fieldrules, ClampDigitsOnlyRewritesValuesAboveMax)
{
    struct Case {
        const char* in;
        unsigned max;
        const char* out;
    };
    // Text within the limit comes back unchanged, blanks and leading zeros included: "007" stays
    // for max 7 but turns into "6" for max 6.
    const Case cases[] = {
        {"300", 255, "255"},
        {"255", 255, "255"},
        {"256", 255, "255"},
        {" 12", 255, " 12"},
        {"007", 7, "007"},
        {"007", 6, "6"},
        {"249", 249, "249"},
        {"250", 249, "249"},
        {"99", 99, "99"},
        {"100", 99, "99"},
        {"99999", 65535, "65535"},
        {"65535", 65535, "65535"},
        {"123456789012345678901234567890", 255, "255"}, // no overflow on long input
        {"", 255, ""},
        {"abc", 255, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampDigits(QString::fromLatin1(c.in), c.max), QString::fromLatin1(c.out))
            << c.in << " max " << c.max;
}

TEST(Fieldrules, FieldValueIsDigitsLimitedToMax)
{
    struct Case {
        const char* in;
        unsigned max;
        unsigned out;
    };
    // Twenty nines do not fit in 64 bits, so the limit must hold without an overflowing
    // conversion.
    const Case cases[] = {
        {"", 255, 0},      {"  ", 255, 0},       {"150", 255, 150},       {"300", 255, 255},
        {"300", 249, 249}, {"00012", 65535, 12}, {"70000", 65535, 65535}, {"99999999999999999999", 65535, 65535},
        {" 4", 99, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldValue(QString::fromLatin1(c.in), c.max), c.out) << c.in;
}

TEST(Fieldrules, DigitRoomGrowsForLongerStoredValues)
{
    // Room is the larger of the mask's width and the stored length: "7" gets 2, "150" gets 3.
    EXPECT_EQ(DigitRoom(TMaskKind::Right2, QStringLiteral("7")), 2);
    EXPECT_EQ(DigitRoom(TMaskKind::Right2, QStringLiteral("150")), 3);
    EXPECT_EQ(DigitRoom(TMaskKind::Left3, QStringLiteral("1000")), 4);
    EXPECT_EQ(DigitRoom(TMaskKind::Right4, QStringLiteral("1199")), 4);
    EXPECT_EQ(DigitRoom(TMaskKind::Fixed5, QStringLiteral("00012")), 5);
}

TEST(Fieldrules, FiveDigitFieldIsCompleteOnlyWithFiveDigits)
{
    EXPECT_TRUE(FieldComplete(TMaskKind::Fixed5, QStringLiteral("00012")));
    EXPECT_FALSE(FieldComplete(TMaskKind::Fixed5, QStringLiteral("12")));
    EXPECT_FALSE(FieldComplete(TMaskKind::Fixed5, QString()));
    // Five characters but only four digits, so length alone does not decide.
    EXPECT_FALSE(FieldComplete(TMaskKind::Fixed5, QStringLiteral("1234 ")));
    EXPECT_TRUE(FieldComplete(TMaskKind::Right3, QString()));
}

TEST(Fieldrules, NamesKeepOnlyLatin1WithoutNul)
{
    // NUL lies inside the Latin-1 range and is still dropped; 0x00E9 stays and 0x20AC is beyond
    // the range.
    const QString in = QStringLiteral("Pz") + QChar(0) + QStringLiteral("IV") + QChar(0x00E9) + QChar(0x20AC);
    EXPECT_EQ(StripNonLatin1(in), QStringLiteral("PzIV") + QChar(0x00E9));
}
