// The lines of the list of where a record is used.
#include "Useslines.h"

#include <gtest/gtest.h>

namespace {

// Weapon 12 held twice by unit 3 and once by the nameless unit 200; unit 3 in two
// formations; formation 7 a platoon of formation 20 and of itself.
vz::TMobData Fixture()
{
    vz::TMobData doc;
    doc.Weapons[12].Name = "75mm L70";
    doc.Units[3].Name = "Panther";
    doc.Units[3].Wpn[1] = 12;
    doc.Units[3].Wpn[3] = 12;
    doc.Units[200].Wpn[4] = 12;
    // A neighbouring weapon number that must not turn up among the users of weapon 12.
    doc.Units[9].Wpn[1] = 13;
    doc.Formations[7].Name = "Tank Plt";
    doc.Formations[7].Slots[1] = 3;
    // A slot value above 1000 names a formation, so 1007 is formation 7, here holding itself; a
    // plain 3 is unit 3.
    doc.Formations[7].Slots[4] = 1007;
    doc.Formations[20].Name = "Tank Coy";
    doc.Formations[20].Slots[2] = 1007;
    doc.Formations[20].Slots[3] = 1007;
    doc.Formations[20].Slots[5] = 3;
    return doc;
}

// A user appears once however many slots it fills, with those slots gathered on its line: unit 3
// gives "(slots 1, 3)". Numbers are padded to three digits. A heading leaves out the dash when the
// record has no name, as in "unit 200", while a line keeps it.
TEST(Useslines, EachKindListsItsUsersByNumberWithTheirSlots)
{
    const vz::TMobData doc = Fixture();
    struct Case {
        vz::TUsesKind Kind;
        int Record;
        QString Heading;
        std::vector<int> Records;
        QStringList Lines;
        // Follows the kind of user listed, 0 for units and 2 for formations, and is set even when
        // the list is empty.
        int Page;
    } cases[] = {
        {vz::TUsesKind::UnitsOfWeapon,
         12,
         "Units that carry weapon 012 - 75mm L70:",
         {3, 200},
         {"003 - Panther  (slots 1, 3)", "200 -   (slot 4)"},
         0},
        {vz::TUsesKind::FormationsOfUnit,
         3,
         "Formations that hold unit 003 - Panther:",
         {7, 20},
         {"007 - Tank Plt  (slot 1)", "020 - Tank Coy  (slot 5)"},
         2},
        {vz::TUsesKind::FormationsOfFormation,
         7,
         "Formations that hold formation 007 - Tank Plt as a platoon:",
         {7, 20},
         {"007 - Tank Plt  (slot 4)", "020 - Tank Coy  (slots 2, 3)"},
         2},
        {vz::TUsesKind::UnitsOfWeapon, 14, "No unit carries weapon 014.", {}, {}, 0},
        {vz::TUsesKind::FormationsOfUnit, 200, "No formation holds unit 200.", {}, {}, 2},
        {vz::TUsesKind::FormationsOfFormation,
         20,
         "No formation holds formation 020 - Tank Coy as a platoon.",
         {},
         {},
         2},
    };
    for (const Case& c : cases) {
        const vz::TUsesList uses = vz::UsesList(doc, c.Kind, c.Record);
        EXPECT_EQ(uses.Heading, c.Heading);
        // The heading is streamed to tell which row of the table failed.
        EXPECT_EQ(uses.Records, c.Records) << c.Heading.toStdString();
        EXPECT_EQ(uses.Lines, c.Lines) << c.Heading.toStdString();
        EXPECT_EQ(uses.TargetPage, c.Page) << c.Heading.toStdString();
    }
}

} // namespace
