// The find rule of the mob window's lists.
#include "Listfilter.h"

#include <gtest/gtest.h>

namespace {

// The numbers 1..249 that a digits-only text leaves shown.
std::vector<int> Shown(const QString& filter)
{
    std::vector<int> out;
    for (int n = 1; n <= 249; ++n)
        if (vz::FilterMatches(filter, n, vz::TMobName()))
            out.push_back(n);
    return out;
}

TEST(Listfilter, DigitsMatchTheBeginningOfTheNumber)
{
    EXPECT_EQ(Shown("12"), (std::vector<int> {12, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129}));
    EXPECT_EQ(Shown("249"), std::vector<int> {249});
    EXPECT_EQ(Shown("01"), (std::vector<int> {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(Shown("007"), std::vector<int> {7});
    EXPECT_TRUE(Shown("250").empty());
    EXPECT_TRUE(Shown("0000").empty());
    EXPECT_EQ(Shown("").size(), 249u);
}

TEST(Listfilter, OtherTextMatchesAPartOfTheNameWithoutRegardToCase)
{
    const vz::TMobName latin("Pz\xC4nder \xE9t\xE9"); // "PzÄnder été" in Latin-1
    struct Case {
        const char* Name;
        QString Filter;
        bool Shown;
    } cases[] = {
        {"Heavy MBT", "mbt", true}, {"M60 MBT", "60 m", true}, {"M60 MBT", "M70", false}, {"M-60 MBT", "M60", false},
        {"", "a", false},           {"M1A1", "1a1", true}, // digits with a letter are a name part, not a number
    };
    for (const Case& c : cases)
        EXPECT_EQ(vz::FilterMatches(c.Filter, 5, vz::TMobName(c.Name)), c.Shown)
            << c.Name << " / " << c.Filter.toStdString();
    EXPECT_TRUE(vz::FilterMatches(QString::fromUtf8("ÄNDER"), 5, latin));
    EXPECT_TRUE(vz::FilterMatches(QString::fromUtf8("ÉTÉ"), 5, latin));
    EXPECT_FALSE(vz::FilterMatches(QString::fromUtf8("ete"), 5, latin));
}

} // namespace
