/*
 * Checks how a formation's slot values are turned into names, lamps, years, a unit count and
 * preview lines. A value of 0 is an empty slot, 1 to 249 names a unit, and 1001 to 1199 names
 * formation value minus 1000; other values name nothing. SummarizeSlots takes the document and the
 * slot values, expands each formation one level deep, and returns the count, error text, times and
 * preview together. Each test builds its own document, so changes to formations do not carry over.
 */
#include "Formslots.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// Units are named "U<n>", formations "F<n>", so every line tells where it came from.
TMobData NamedDoc()
{
    TMobData doc;
    // Records are numbered from 1. Entry 0 stays unnamed, since slot value 0 stands for an empty
    // slot.
    for (int i = 1; i <= MaxUnits; ++i)
        doc.Units[i].Name = TMobName::FromQString(QStringLiteral("U%1").arg(i));
    for (int i = 1; i <= MaxFormations; ++i)
        doc.Formations[i].Name = TMobName::FromQString(QStringLiteral("F%1").arg(i));
    return doc;
}

// Fills from Slots[1] upward and leaves index 0 alone; the caller keeps the list within the
// record's slots.
void SetSlots(TFormationRec& f, std::initializer_list<unsigned> values)
{
    int i = 1;
    for (unsigned v : values)
        f.Slots[i++] = uint16_t(v);
}

// Unlike a record's Slots, this array starts at 0, so the first value is slot 1. Places not listed
// stay 0, meaning empty.
TSlotValues Values(std::initializer_list<unsigned> values)
{
    TSlotValues out {};
    size_t i = 0;
    for (unsigned v : values)
        out[i++] = v;
    return out;
}

} // namespace

TEST(Formslots, SlotValueNamesLampAndTime)
{
    TMobData doc = NamedDoc();
    doc.Formations[1].AvailFrom = 55;
    doc.Formations[1].AvailUntil = 70;
    doc.Formations[199].AvailFrom = 80;
    doc.Formations[199].AvailUntil = 99;
    struct Case {
        unsigned v;
        const char* name;
        bool lamp;
        const char* time;
    };
    // The cases sit on both sides of each range end: 249 and 250, 1000 and 1001, 1199 and 1200.
    // Only formation values light the lamp and have a time.
    const Case cases[] = {
        {0, "", false, ""},      {1, "U1", false, ""},        {249, "U249", false, ""},      {250, "?", false, ""},
        {1000, "?", false, ""},  {1001, "F1", true, "55/70"}, {1199, "F199", true, "80/99"}, {1200, "?", false, ""},
        {65535, "?", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(SlotNameText(doc, c.v), QString::fromLatin1(c.name));
        EXPECT_EQ(SlotLampOn(c.v), c.lamp);
        EXPECT_EQ(SlotTimeText(doc, c.v), QString::fromLatin1(c.time));
    }
    // Slot 1 is capped at the last unit number, so a platoon cannot be entered there within the
    // limit.
    EXPECT_EQ(SlotMax(1), 249u);
    EXPECT_EQ(SlotMax(2), 1199u);
    EXPECT_EQ(SlotMax(10), 1199u);
}

TEST(Formslots, AllEmptyShowsNothing)
{
    TSlotSummary s = SummarizeSlots(NamedDoc(), TSlotValues {});
    EXPECT_EQ(s.CountText, "0");
    EXPECT_TRUE(s.ErrorText.isEmpty());
    for (const QString& t : s.Times)
        EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(s.Preview.isEmpty());
}

TEST(Formslots, SingleUnitsAreCountedAndLettered)
{
    TSlotSummary s = SummarizeSlots(NamedDoc(), Values({12, 30, 31, 32}));
    EXPECT_EQ(s.CountText, "4");
    EXPECT_EQ(s.Preview, QStringList({"A0>  U12", "A1>  U30", "A2>  U31", "A3>  U32"}));
}

TEST(Formslots, PlatoonCountsItsEntriesAndShowsItsYears)
{
    TMobData doc = NamedDoc();
    // The empty third entry takes neither a count nor a preview number: unit 5 plus four filled
    // entries gives 5, and U9 follows U8 as B2.
    SetSlots(doc.Formations[3], {7, 8, 0, 9, 10});
    doc.Formations[3].AvailFrom = 60;
    doc.Formations[3].AvailUntil = 75;
    TSlotSummary s = SummarizeSlots(doc, Values({5, 1003}));
    EXPECT_EQ(s.Count, 5);
    EXPECT_EQ(s.Times[1], "60/75");
    EXPECT_TRUE(s.Times[0].isEmpty());
    EXPECT_EQ(s.Preview, QStringList({"A0>  U5", "", "B0>  U7", "B1>  U8", "B2>  U9", "B3>  U10"}));
}

TEST(Formslots, FortyUnitsIsTheLimit)
{
    TMobData doc = NamedDoc();
    for (int f = 1; f <= 4; ++f)
        SetSlots(doc.Formations[f], {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // One entry short on purpose: 1 + 10 + 10 + 10 + 9 = 40, while formation 4 in its place gives
    // 41.
    SetSlots(doc.Formations[5], {1, 2, 3, 4, 5, 6, 7, 8, 9});

    TSlotSummary forty = SummarizeSlots(doc, Values({1, 1001, 1002, 1003, 1005}));
    EXPECT_EQ(forty.CountText, "40");
    EXPECT_TRUE(forty.ErrorText.isEmpty());

    TSlotSummary fortyOne = SummarizeSlots(doc, Values({1, 1001, 1002, 1003, 1004}));
    EXPECT_EQ(fortyOne.CountText, "41");
    EXPECT_EQ(fortyOne.ErrorText, " ERROR! > 40 Units ");
}

TEST(Formslots, PlatoonBeforeAnyUnitIsFlagged)
{
    TMobData doc = NamedDoc();
    SetSlots(doc.Formations[4], {20});
    TSlotSummary s = SummarizeSlots(doc, Values({0, 1004}));
    // The error line takes the place of the A group, so the platoon still starts at B and no blank
    // separator precedes it.
    EXPECT_EQ(s.Preview, QStringList({"ERROR - slot 1 not a unit!", "B0>  U20"}));
}

TEST(Formslots, NestedFormationEntryIsAnErrorCountedOnce)
{
    // Formation 4 names formation 2 and itself; one level deep they are single entries.
    TMobData doc = NamedDoc();
    // Expansion stops after one level, so a formation that names itself cannot loop. The count is
    // 1 + 3 = 4, with both nested entries shown as errors.
    SetSlots(doc.Formations[4], {21, 1002, 1004});
    TSlotSummary s = SummarizeSlots(doc, Values({5, 1004}));
    EXPECT_EQ(s.Count, 4);
    EXPECT_EQ(s.Preview, QStringList({"A0>  U5", "", "B0>  U21", "B1>  ERROR!", "B2>  ERROR!"}));
}

TEST(Formslots, UnitsAfterAPlatoonCarryOnItsLetter)
{
    TMobData doc = NamedDoc();
    SetSlots(doc.Formations[5], {20, 21});
    TSlotSummary s = SummarizeSlots(doc, Values({12, 1005, 13}));
    // A loose unit after a platoon opens no new letter; U13 takes the next number in group B.
    EXPECT_EQ(s.Preview, QStringList({"A0>  U12", "", "B0>  U20", "B1>  U21", "B2>  U13"}));
}

TEST(Formslots, ValuesNamingNothingCountAsOneEntry)
{
    TSlotSummary s = SummarizeSlots(NamedDoc(), Values({12, 250, 1000, 1200, 65535}));
    EXPECT_EQ(s.Count, 5);
    EXPECT_EQ(s.Preview, QStringList({"A0>  U12", "A1>  ERROR!", "A2>  ERROR!", "A3>  ERROR!", "A4>  ERROR!"}));
    for (const QString& t : s.Times)
        EXPECT_TRUE(t.isEmpty());
}

TEST(Formslots, PreviewStopsAtOneHundredLines)
{
    TMobData doc = NamedDoc();
    for (int f = 1; f <= 10; ++f)
        SetSlots(doc.Formations[f], {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    TSlotSummary full = SummarizeSlots(doc, Values({1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010}));
    // An assertion that ends the test here keeps the indexing below from running past a short
    // list.
    ASSERT_EQ(full.Preview.size(), PreviewRowCount);
    EXPECT_EQ(full.Preview.front(), "ERROR - slot 1 not a unit!");
    // After the error line each platoon takes ten lines, and from the second on a separator too.
    // Platoon k's entries therefore start at 11 * (k - 1) + 1, so the ninth fills 89 to 98.
    EXPECT_EQ(full.Preview[98], "J9>  U10"); // ninth platoon's last entry
    EXPECT_EQ(full.Preview[99], ""); // the tenth platoon gets only its separator
    EXPECT_EQ(full.Count, 100);
}
