// Row texts and results of the pick lists, without windows.
#include "Pickrows.h"
#include "Reftables.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// One list that needs no mob data. Rows is a plain function pointer, so the table can hold the row
// builders themselves.
struct CodeListCase {
    const char* Name;
    QStringList (*Rows)();
    int Count;
    QString First;
    QString Last;
};

TEST(PickRows, CodeAndFixedListsHaveTheirRowsAndEnds)
{
    // The end rows pin down both count and numbering: 60 unit classes run from 00 to 59, while the
    // 18 weapon classes start at 01 and so end at 18.
    const CodeListCase cases[] = {
        {"unit classes", UnitClassRows, 60, "00  " + UnitClassName(0), "59  " + UnitClassName(59)},
        {"nations", NationRows, 51, "00  " + NationName(0), "50  " + NationName(50)},
        {"move classes", MoveClassRows, 5, "0  " + MoveClassName(0), "4  " + MoveClassName(4)},
        {"weapon classes", WeaponClassRows, 18, "01  " + WeaponClassName(1), "18  " + WeaponClassName(18)},
        {"types", FormationTypeRows, 4, " 1 - Platoon", " 5 - Bn HQ"},
        {"pages", FormationPageRows, 6, " 0 - Default", "10 - Bn HQ"},
    };
    for (const auto& c : cases) {
        const QStringList rows = c.Rows();
        // A wrong count stops the test, because first and last must not be called on an empty
        // list.
        ASSERT_EQ(rows.size(), c.Count) << c.Name;
        EXPECT_EQ(rows.first(), c.First) << c.Name;
        EXPECT_EQ(rows.last(), c.Last) << c.Name;
    }
    // Two-digit codes are padded, move classes are not.
    EXPECT_EQ(NationRows().at(7), "07  " + NationName(7));
    EXPECT_EQ(UnitClassRows().at(10), "10  " + UnitClassName(10));
    EXPECT_EQ(MoveClassRows().at(3), "3  " + MoveClassName(3));
    // Code 3 is not offered, so row 2 shows 4.
    EXPECT_EQ(FormationTypeRows().at(2), " 4 - Naval");
}

TEST(PickRows, RecordRowsNumberEveryRecordAfterTheNothingRow)
{
    TMobData doc;
    doc.Weapons[7].Name = "Gun";
    doc.Weapons[100].Name = "Long Name 15chr";
    doc.Units[9].Name = "Caf\xe9"; // a Latin-1 byte shows as its character
    doc.Units[249].Name = "Last";

    const QStringList weapons = WeaponRows(doc);
    ASSERT_EQ(weapons.size(), 250);
    EXPECT_EQ(weapons.at(0), "000 - NO WEAPON");
    // A record without a name still gets its row, with number and spaces only. Leaving it out
    // would shift the rows after it away from their record numbers.
    EXPECT_EQ(weapons.at(1), "001  ");
    EXPECT_EQ(weapons.at(7), "007  Gun");
    EXPECT_EQ(weapons.at(100), "100  Long Name 15chr");

    const QStringList units = UnitRows(doc);
    ASSERT_EQ(units.size(), 250);
    EXPECT_EQ(units.at(0), "000 - NO UNIT");
    EXPECT_EQ(units.at(9), QString::fromUtf8("009  Caf\u00e9"));
    EXPECT_EQ(units.at(249), "249  Last");
}

TEST(PickRows, FormationListOffersOnlyPlatoonsAndNavalFormationsInRecordOrder)
{
    // Types 1 and 4 should be listed, and 0, 2 and 5 left out.
    TMobData doc;
    const struct {
        int Number;
        uint8_t Type;
        const char* Name;
    } forms[] = {
        {3, 2, "Company"}, {5, 4, "Flotilla"}, {12, 1, "Platoon"}, {40, 5, "HQ"}, {41, 0, "None"}, {199, 1, "End"},
    };
    for (const auto& f : forms) {
        doc.Formations[f.Number].Name = f.Name;
        doc.Formations[f.Number].FormType = f.Type;
    }
    // Row and record number part here: formation 12 stands on row 2, so a result cannot be worked
    // out from the row index.
    EXPECT_EQ(FormationRows(doc), QStringList({"000 - NO FORMATION", "005  Flotilla", "012  Platoon", "199  End"}));

    TMobData single;
    single.Formations[12].FormType = 1;
    single.Formations[12].Name = "Only";
    const QStringList rows = FormationRows(single);
    ASSERT_EQ(rows.size(), 2);
    // The number is read back from the row text: "012  Only" gives 1000 + 12.
    EXPECT_EQ(FormationRowResult(rows.at(1)), 1012);
    // The nothing row is a real choice with number 0, so it gives 1000 and not a value below it.
    EXPECT_EQ(FormationRowResult(rows.at(0)), 1000);
}

TEST(PickRows, ResultsOfRowsAndOfNoRow)
{
    // The second argument is the number of rows. With 51 rows, 0 to 50 are valid and give 1000
    // plus the row.
    EXPECT_EQ(CodeListResult(0, 51), 1000);
    EXPECT_EQ(CodeListResult(50, 51), 1050);
    // The expected values follow the code printed in each row, so they skip 1003.
    const int typeResults[] = {1001, 1002, 1004, 1005};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(FormationTypeResult(r), typeResults[r]);
    const int pageResults[] = {1000, 1001, 1002, 1003, 1004, 1010};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(FormationPageResult(r), pageResults[r]);

    // No row, or a row that is not there, is never a choice.
    EXPECT_LT(CodeListResult(-1, 51), 1000);
    // Row 51 is one past the end of 51 rows, which catches a bound tested with <= instead of <.
    EXPECT_LT(CodeListResult(51, 51), 1000);
    EXPECT_LT(FormationTypeResult(-1), 1000);
    EXPECT_LT(FormationTypeResult(4), 1000);
    EXPECT_LT(FormationPageResult(6), 1000);
    EXPECT_LT(FormationRowResult(""), 1000);
    // A parser that accepted hexadecimal would read 1 here and return 1001.
    EXPECT_LT(FormationRowResult("0x1  bad"), 1000);
}

} // namespace
