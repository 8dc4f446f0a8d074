#include "Mobuses.h"

#include <gtest/gtest.h>

namespace vz {
namespace {

using TUses = std::vector<TRecordUse>;

// A small mob: weapon 12 in two units (twice in one), unit 7 in two formations,
// formation 3 as a platoon of formation 5 and of itself.
TMobData UsesFixture()
{
    TMobData doc;
    doc.Units[4].Wpn[2] = 12;
    doc.Units[9].Wpn[1] = 12;
    doc.Units[9].Wpn[4] = 12;
    doc.Units[9].Wpn[3] = 13;
    doc.Units[249].Wpn[1] = 249;
    doc.Formations[1].Slots[1] = 7;
    doc.Formations[2].Slots[3] = 7;
    doc.Formations[2].Slots[10] = 7;
    doc.Formations[5].Slots[2] = 1003;
    doc.Formations[3].Slots[1] = 1003;
    doc.Formations[6].Slots[1] = 3; // unit 3, not formation 3
    doc.Formations[199].Slots[1] = 1199;
    return doc;
}

TEST(Mobuses, EachKindListsItsUsersWithTheirSlots)
{
    const TMobData doc = UsesFixture();
    EXPECT_EQ(UnitsUsingWeapon(doc, 12), (TUses {{4, {2}}, {9, {1, 4}}}));
    EXPECT_EQ(UnitsUsingWeapon(doc, 249), (TUses {{249, {1}}}));
    EXPECT_EQ(FormationsUsingUnit(doc, 7), (TUses {{1, {1}}, {2, {3, 10}}}));
    EXPECT_EQ(FormationsUsingUnit(doc, 3), (TUses {{6, {1}}}));
    EXPECT_EQ(FormationsUsingFormation(doc, 3), (TUses {{3, {1}}, {5, {2}}}));
    EXPECT_EQ(FormationsUsingFormation(doc, 199), (TUses {{199, {1}}}));
}

TEST(Mobuses, UnusedAndOutOfRangeRecordsHaveNoUsers)
{
    const TMobData doc = UsesFixture();
    EXPECT_TRUE(UnitsUsingWeapon(doc, 1).empty());
    EXPECT_TRUE(FormationsUsingFormation(doc, 7).empty()); // 7 is only used as a unit
    for (int bad : {0, -1, 250})
        EXPECT_TRUE(UnitsUsingWeapon(doc, bad).empty() && FormationsUsingUnit(doc, bad).empty());
    EXPECT_TRUE(FormationsUsingFormation(doc, 200).empty());
}

} // namespace
} // namespace vz
