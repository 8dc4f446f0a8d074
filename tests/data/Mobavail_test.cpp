// Years of records, members of formations missing in their years, records of a year.
#include "Mobavail.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vz;

namespace {

struct YearsCase {
    int From, Until; // as stored (year - 1900)
    bool Reversed, OutOfRange;
    const char* Problem;
    int Inside, Outside; // a year in it (0: none) and one not in it
};

TEST(MobavailYears, OfARecord)
{
    const YearsCase cases[] = {
        {72, 90, false, false, "", 1972, 1971},
        {72, 72, false, false, "", 1972, 1973},
        {90, 72, true, false, "years reversed (1990 to 1972)", 0, 1980},
        {40, 60, false, true, "years 1940 to 1960 outside 1950 to 1999", 1945, 1961},
        {50, 255, false, true, "years 1950 to 2155 outside 1950 to 1999", 2155, 1949},
        {255, 255, false, true, "years 2155 to 2155 outside 1950 to 1999", 2155, 1999},
        {255, 50, true, true, "years 2155 to 1950 outside 1950 to 1999", 0, 1999},
        {0, 0, false, true, "years 1900 to 1900 outside 1950 to 1999", 1900, 1950},
    };
    for (const YearsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << ".." << c.Until);
        TUnitRec u;
        u.AvailFrom = uint8_t(c.From);
        u.AvailUntil = uint8_t(c.Until);
        TFormationRec f;
        f.AvailFrom = uint8_t(c.From);
        f.AvailUntil = uint8_t(c.Until);
        const TYears y = UnitYears(u);
        EXPECT_EQ(y, FormationYears(f));
        EXPECT_EQ(y.From, c.From + 1900);
        EXPECT_EQ(y.Until, c.Until + 1900);
        EXPECT_EQ(y.Reversed(), c.Reversed);
        EXPECT_EQ(y.OutOfRange(), c.OutOfRange);
        EXPECT_EQ(y.Sound(), !c.Reversed && !c.OutOfRange);
        EXPECT_EQ(y.Problem(), QString::fromLatin1(c.Problem));
        if (c.Inside) {
            EXPECT_TRUE(y.Contains(c.Inside));
        }
        EXPECT_FALSE(y.Contains(c.Outside));
    }
}

// A mob of named units and formations with the given years.
class MobFixture : public testing::Test {
protected:
    void SetUp() override { doc = std::make_unique<TMobData>(); }
    void Unit(int n, int from, int until, std::initializer_list<int> weapons = {})
    {
        TUnitRec& u = doc->Units[n];
        u.Name = ("U" + std::to_string(n)).c_str();
        u.AvailFrom = uint8_t(from);
        u.AvailUntil = uint8_t(until);
        int s = 1;
        for (int w : weapons)
            u.Wpn[s++] = uint8_t(w);
    }
    void Weapon(int n) { doc->Weapons[n].Name = ("W" + std::to_string(n)).c_str(); }
    void Form(int n, int from, int until, std::initializer_list<int> members)
    {
        TFormationRec& f = doc->Formations[n];
        f.Name = ("F" + std::to_string(n)).c_str();
        f.AvailFrom = uint8_t(from);
        f.AvailUntil = uint8_t(until);
        int s = 1;
        for (int v : members)
            f.Slots[s++] = uint16_t(v);
    }
    std::unique_ptr<TMobData> doc;
};

using Mobavail = MobFixture;

// The gaps of a formation as "slot path: missing years" lines.
std::vector<std::string> GapLines(const TFormationAvail& a)
{
    std::vector<std::string> out;
    for (const TMemberGap& g : a.Gaps) {
        std::string line;
        for (const TSlotStep& s : g.Path)
            line += std::to_string(s.Slot) + (s.Kind == TSlotKind::Unit ? "u" : "f") + std::to_string(s.Number) + " ";
        out.push_back(line + YearRangesText(g.Missing).toStdString());
    }
    return out;
}

TEST_F(Mobavail, MembersMissingInTheFormationsYears)
{
    Unit(1, 60, 90); // whole
    Unit(2, 70, 90); // missing at the start
    Unit(3, 60, 80); // missing at the end
    Unit(4, 70, 75); // only in the middle
    Unit(5, 85, 60); // reversed: never
    Unit(6, 50, 55); // over before the formation starts
    Unit(7, 95, 99); // starts after it ends
    Form(1, 60, 90, {1, 2, 3, 4, 5, 0, 250, 6, 7, 8}); // 250 names nothing, unit 8 is empty
    const TFormationAvail a = FormationAvailability(*doc, 1);
    EXPECT_EQ(a.Years, (TYears {1960, 1990}));
    EXPECT_EQ(GapLines(a),
              (std::vector<std::string> {
                  "2u2 1960 to 1969",
                  "3u3 1981 to 1990",
                  "4u4 1960 to 1969, 1976 to 1990",
                  "5u5 1960 to 1990",
                  "8u6 1960 to 1990",
                  "9u7 1960 to 1990",
              }));
    EXPECT_EQ(a.Missing, (std::vector<TYearRange> {{1960, 1990}}));
    EXPECT_TRUE(a.Cycles.empty());

    Form(2, 60, 90, {1, 2, 3});
    EXPECT_EQ(FormationAvailability(*doc, 2).Missing, (std::vector<TYearRange> {{1960, 1969}, {1981, 1990}}));
    Form(3, 70, 75, {1, 2, 4});
    EXPECT_TRUE(FormationAvailability(*doc, 3).Gaps.empty());
}

TEST_F(Mobavail, NestedPlatoonsToAnyDepth)
{
    Unit(1, 60, 99);
    Unit(2, 75, 99);
    Unit(3, 60, 99);
    Form(10, 70, 90, {2}); // platoon missing in some company years, its unit in some of its own
    Form(11, 60, 99, {3, 1010}); // platoon over the company's years holding 10
    Form(12, 65, 99, {1, 1011, 1011}); // company: 11 twice adds nothing new the second time
    const TFormationAvail a = FormationAvailability(*doc, 12);
    EXPECT_EQ(GapLines(a),
              (std::vector<std::string> {
                  "2f11 2f10 1965 to 1969, 1991 to 1999",
                  "2f11 2f10 1u2 1970 to 1974", // only the platoon's own years count below it
              }));
    EXPECT_EQ(a.Missing, (std::vector<TYearRange> {{1965, 1974}, {1991, 1999}}));
    EXPECT_EQ(SlotStepText(*doc, a.Gaps[1].Path.back()), "unit 002 - U2");
    EXPECT_EQ(SlotStepText(*doc, a.Gaps[1].Path.front()), "formation 011 - F11");
}

TEST_F(Mobavail, CycleEndsTheWalkAndIsReported)
{
    Unit(1, 50, 99);
    Form(1, 50, 99, {1, 1002});
    Form(2, 50, 99, {1, 1003});
    Form(3, 50, 99, {1, 1001, 1003}); // back to the top, and to itself
    const TFormationAvail a = FormationAvailability(*doc, 1);
    ASSERT_EQ(a.Cycles.size(), 2u);
    EXPECT_EQ(a.Cycles[0].Path,
              (std::vector<TSlotStep> {
                  {2, TSlotKind::Formation, 2}, {2, TSlotKind::Formation, 3}, {2, TSlotKind::Formation, 1}}));
    EXPECT_EQ(a.Cycles[1].Path.back(), (TSlotStep {3, TSlotKind::Formation, 3}));
    EXPECT_TRUE(a.Gaps.empty());

    Form(4, 50, 99, {1, 1004}); // holds itself
    EXPECT_EQ(FormationAvailability(*doc, 4).Cycles.size(), 1u);
}

TEST_F(Mobavail, ManyPathsToTheSamePlatoonsAreWalkedOnce)
{
    // Each formation holds the next in nine slots: 9^198 paths, 199 formations.
    for (int f = 1; f < MaxFormations; ++f)
        Form(f, 50, 99,
             {1, 1000 + f + 1, 1000 + f + 1, 1000 + f + 1, 1000 + f + 1, 1000 + f + 1, 1000 + f + 1, 1000 + f + 1,
              1000 + f + 1, 1000 + f + 1});
    Unit(1, 60, 99);
    Form(MaxFormations, 50, 99, {1});
    const TFormationAvail a = FormationAvailability(*doc, 1);
    // Unit 1 in slot 1 of each formation, each formation reached once: the own slot's
    // gap and the first 100 further down are listed, the other 98 counted.
    EXPECT_EQ(a.Gaps.size(), 101u);
    EXPECT_EQ(a.Unlisted, MaxFormations - 101);
    EXPECT_EQ(a.Missing, (std::vector<TYearRange> {{1950, 1959}}));
}

TEST_F(Mobavail, ReversedFormationHasNoGaps)
{
    Unit(1, 70, 80);
    Form(1, 90, 60, {1, 1001});
    const TFormationAvail a = FormationAvailability(*doc, 1);
    EXPECT_TRUE(a.Gaps.empty());
    EXPECT_TRUE(a.Missing.empty());
    EXPECT_EQ(a.Cycles.size(), 1u);
}

TEST_F(Mobavail, RecordsOfAYear)
{
    Weapon(1);
    Weapon(2);
    Weapon(3);
    Unit(1, 60, 80, {1, 2});
    Unit(2, 81, 99, {3, 4}); // weapon 4 is empty
    Unit(3, 90, 70, {3}); // reversed: never
    Unit(4, 50, 255);
    doc->Units[5].AvailFrom = 50; // empty record: never
    doc->Units[5].AvailUntil = 99;
    doc->Units[5].Wpn[1] = 3;
    Form(1, 60, 80, {1});
    Form(2, 81, 99, {2});
    struct Case {
        int Year;
        std::vector<int> Units, Weapons, Formations;
    };
    const Case cases[] = {
        {1959, {4}, {}, {}},      {1960, {1, 4}, {1, 2}, {1}}, {1980, {1, 4}, {1, 2}, {1}},
        {1981, {2, 4}, {3}, {2}}, {2100, {4}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Year);
        const TAvailableRecords r = AvailableIn(*doc, c.Year);
        EXPECT_EQ(r.Units, c.Units);
        EXPECT_EQ(r.Weapons, c.Weapons);
        EXPECT_EQ(r.Formations, c.Formations);
    }
    EXPECT_EQ(LatestYear(*doc), 2155);
    EXPECT_EQ(LatestYear(TMobData {}), 1999);
}

TEST(MobavailYears, RangeTexts)
{
    EXPECT_EQ(YearRangeText({1970, 1970}), "1970");
    EXPECT_EQ(YearRangesText({{1960, 1969}, {1981, 1990}}), "1960 to 1969, 1981 to 1990");
}

} // namespace
