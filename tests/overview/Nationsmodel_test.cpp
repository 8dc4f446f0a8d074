// The Nations tables without widgets: columns and texts, sorts, filters, following
// the index, and the comparison of chosen records.
#include "Nationsmodel.h"

#include "Modalanswer.h"
#include "Nationsfix.h"
#include "Reftables.h"

#include <QFont>
#include <gtest/gtest.h>

using namespace vz;

namespace {

class Nationsmodel : public testing::Test {
protected:
    void SetUp() override
    {
        vztest::WriteNationsFolder(dir);
        index.SetFolder(dir.Path());
    }
    QString Cell(const TNationsModel& m, int row, const char* column) const
    {
        return m.data(m.index(row, NationsColumnOf(m.Kind(), QString::fromLatin1(column)))).toString();
    }
    QStringList Names(const TNationsModel& m) const
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << Cell(m, r, "Name");
        return out;
    }
    vztest::TestDir dir;
    TFolderIndex index;
};

TEST_F(Nationsmodel, RowsAndColumnsOfEachKind)
{
    TNationsModel units(index, TRecordKind::Unit);
    ASSERT_EQ(units.rowCount(), 4);
    EXPECT_EQ(units.CountText(), "4 records of 2 mobs shown");
    // The first columns, then every field element with the arrays numbered.
    QStringList titles;
    for (int c = 0; c < units.columnCount(); ++c)
        titles << units.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles.mid(0, 4), (QStringList {"Mob", "Number", "Name", "ClassId"}));
    for (const char* t :
         {"Wpn1", "Wpn4", "WpnHE4", "SteelArmour1", "SteelArmour7", "ReactiveArmour7", "AvailFrom", "Cost"})
        EXPECT_TRUE(titles.contains(t)) << t;
    EXPECT_FALSE(titles.contains("Wpn5"));
    EXPECT_EQ(units.headerData(NationsColumnOf(TRecordKind::Unit, "SteelArmour1"), Qt::Horizontal, Qt::ToolTipRole),
              "Hull Front");
    EXPECT_EQ(units.headerData(NationsColumnOf(TRecordKind::Unit, "SteelArmour7"), Qt::Horizontal, Qt::ToolTipRole),
              "Top");

    // Row 0 is MOB11's unit 1: codes as texts, years as years, weapons by name.
    EXPECT_EQ(Cell(units, 0, "Mob"), "MOB11 - " + NationName(11));
    EXPECT_EQ(Cell(units, 0, "Number"), "001");
    EXPECT_EQ(Cell(units, 0, "Name"), "T-72A");
    EXPECT_EQ(Cell(units, 0, "ClassId"), UnitClassName(3));
    EXPECT_EQ(Cell(units, 0, "AvailFrom"), "1972");
    EXPECT_EQ(Cell(units, 0, "Cost"), "40");
    EXPECT_EQ(Cell(units, 0, "Wpn1"), "125mm D-81");
    EXPECT_EQ(Cell(units, 0, "Wpn2"), "");
    EXPECT_EQ(Cell(units, 0, "Nation"), NationName(0));

    TNationsModel weapons(index, TRecordKind::Weapon);
    EXPECT_EQ(weapons.rowCount(), 5);
    EXPECT_EQ(Cell(weapons, 0, "WpnClass"), WeaponClassName(1));
    EXPECT_EQ(Cell(weapons, 2, "Name"), QString::fromLatin1("\xC4rger"));

    TNationsModel formations(index, TRecordKind::Formation);
    ASSERT_EQ(formations.rowCount(), 2);
    EXPECT_EQ(formations.columnCount(), 3 + 5 + 10);
    EXPECT_EQ(Cell(formations, 0, "Slots1"), "unit 001 - T-72A");
    EXPECT_EQ(Cell(formations, 0, "Slots2"), "");
    EXPECT_EQ(Cell(formations, 1, "Category"), FormationPageName(1));
}

TEST_F(Nationsmodel, SortsNumbersAsNumbersAndNamesInLatin1Order)
{
    struct Case {
        TRecordKind Kind;
        const char* Column;
        Qt::SortOrder Order;
        QStringList Names;
    };
    const Case cases[] = {
        {TRecordKind::Unit, "Cost", Qt::AscendingOrder, {"BMP-2", "T-72A", "M60A3", "abrams"}},
        {TRecordKind::Unit, "Cost", Qt::DescendingOrder, {"abrams", "M60A3", "T-72A", "BMP-2"}},
        // Byte order: capitals before small letters.
        {TRecordKind::Unit, "Name", Qt::AscendingOrder, {"BMP-2", "M60A3", "T-72A", "abrams"}},
        // Equal years keep mob then number order.
        {TRecordKind::Unit, "AvailFrom", Qt::AscendingOrder, {"M60A3", "T-72A", "BMP-2", "abrams"}},
        {TRecordKind::Unit, "Mob", Qt::DescendingOrder, {"M60A3", "abrams", "T-72A", "BMP-2"}},
        // A-umlaut (0xC4) after Z, as Latin-1 has it; equal names keep the mob order.
        {TRecordKind::Weapon,
         "Name",
         Qt::AscendingOrder,
         {"105mm M68", "125mm D-81", "125mm D-81", "Zulu", QString::fromLatin1("\xC4rger")}},
        {TRecordKind::Weapon,
         "Range",
         Qt::AscendingOrder,
         {"Zulu", QString::fromLatin1("\xC4rger"), "105mm M68", "125mm D-81", "125mm D-81"}},
    };
    for (const Case& c : cases) {
        TNationsModel m(index, c.Kind);
        m.sort(NationsColumnOf(c.Kind, c.Column), c.Order);
        EXPECT_EQ(Names(m), c.Names) << c.Column << " " << int(c.Order);
    }
    // Among the two 125mm guns the mob order holds: MOB11's first.
    TNationsModel w(index, TRecordKind::Weapon);
    w.sort(NationsColumnOf(TRecordKind::Weapon, "Name"));
    EXPECT_EQ(w.KeyAt(1), (TRecordKey {11, 1}));
    EXPECT_EQ(w.KeyAt(2), (TRecordKey {12, 3}));
}

TEST_F(Nationsmodel, FiltersAloneAndCombined)
{
    struct Case {
        TRecordKind Kind;
        TNationsFilter Filter;
        QStringList Names;
    };
    const Case cases[] = {
        {TRecordKind::Unit, {}, {"T-72A", "BMP-2", "M60A3", "abrams"}},
        {TRecordKind::Unit, {"t-7"}, {"T-72A"}}, // a name part, any case
        {TRecordKind::Unit, {"1"}, {"T-72A", "BMP-2", "M60A3"}}, // numbers 1 and 12
        {TRecordKind::Unit, {"012"}, {"BMP-2"}},
        {TRecordKind::Unit, {"", 1975}, {"T-72A", "M60A3"}},
        {TRecordKind::Unit, {"", 1999}, {"BMP-2", "abrams"}},
        {TRecordKind::Unit, {"", 0, 3}, {"T-72A", "M60A3"}},
        {TRecordKind::Unit, {"", 0, -1, 12}, {"M60A3", "abrams"}},
        {TRecordKind::Unit, {"", 1982, -1, 12}, {"M60A3", "abrams"}},
        {TRecordKind::Unit, {"", 1982, 5}, {"abrams"}},
        {TRecordKind::Unit, {"a", 0, -1, 11}, {"T-72A"}},
        {TRecordKind::Unit, {"zzz"}, {}},
        // Weapons in a year: carried by a unit of their mob available then.
        {TRecordKind::Weapon, {"", 1975}, {"125mm D-81", "125mm D-81"}},
        {TRecordKind::Weapon, {"", 1990}, {"125mm D-81", "Zulu", "105mm M68"}},
        {TRecordKind::Weapon, {QString::fromLatin1("\xE4")}, {QString::fromLatin1("\xC4rger")}},
        {TRecordKind::Weapon, {"", 0, 2}, {"Zulu", QString::fromLatin1("\xC4rger")}},
        {TRecordKind::Formation, {"", 0, 1}, {"Armd Bn"}},
        {TRecordKind::Formation, {"", 1965}, {"Armd Bn"}},
    };
    for (const Case& c : cases) {
        TNationsModel m(index, c.Kind);
        m.SetFilter(c.Filter);
        EXPECT_EQ(Names(m), c.Names) << c.Filter.Find.toStdString() << " " << c.Filter.Year << " " << c.Filter.Class
                                     << " " << c.Filter.Mob;
    }
    TNationsModel m(index, TRecordKind::Unit);
    m.SetFilter({"", 0, -1, 12});
    EXPECT_EQ(m.CountText(), "2 records of 1 mob shown");
    // A sort stays through a filter change.
    m.sort(NationsColumnOf(TRecordKind::Unit, "Cost"), Qt::DescendingOrder);
    m.SetFilter({});
    EXPECT_EQ(Names(m), (QStringList {"abrams", "M60A3", "T-72A", "BMP-2"}));
}

TEST_F(Nationsmodel, FollowsAnOpenDocumentWithoutReadingFiles)
{
    TNationsModel units(index, TRecordKind::Unit);
    TMobDocument doc(11, dir.Path());
    ASSERT_TRUE(doc.Load().Ok);
    index.AddDocument(&doc);
    vztest::WaitFor([&] { return units.rowCount() == 4; });
    const int reads = index.FilesRead();

    TUnitRec u = doc.Data().Units[1];
    u.Cost = 77;
    doc.CommitUnit(1, u);
    EXPECT_EQ(Cell(units, units.RowOf({11, 1}), "Cost"), "77");

    // A new record appears, a cleared one goes, an undo brings it back.
    doc.CommitUnit(30, vztest::Unit("T-80", 3, 60, 30, 76, 99, 0));
    ASSERT_TRUE(vztest::WaitFor([&] { return units.rowCount() == 5; }));
    doc.CommitUnit(12, TUnitRec {});
    ASSERT_TRUE(vztest::WaitFor([&] { return units.rowCount() == 4; }));
    EXPECT_EQ(units.RowOf({11, 12}), -1);
    doc.Undo();
    ASSERT_TRUE(vztest::WaitFor([&] { return units.RowOf({11, 12}) >= 0; }));

    // A weapon renamed shows in the units' weapon columns.
    TWeaponRec w = doc.Data().Weapons[1];
    w.Name = "125mm 2A46";
    doc.CommitWeapon(1, w);
    EXPECT_EQ(Cell(units, units.RowOf({11, 1}), "Wpn1"), "125mm 2A46");
    EXPECT_EQ(index.FilesRead(), reads);
}

TEST_F(Nationsmodel, CompareMarksTheDifferingRowsAndFollowsACommit)
{
    // T-72A of MOB11 against M60A3 of MOB12: both class 3, both with a gun named
    // "125mm D-81" (weapon 1 and weapon 3): those rows do not differ.
    const std::vector<TRecordKey> keys {{11, 1}, {12, 1}};
    TCompareModel m(index, TRecordKind::Unit, keys);
    ASSERT_EQ(m.columnCount(), 2);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "MOB11 001 - T-72A");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "MOB12 001 - M60A3");
    auto rowOf = [&](const QString& field) {
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.Rows()[size_t(r)].Field == field)
                return r;
        return -1;
    };
    QStringList differing;
    for (const TCompareRow& r : m.Rows())
        if (r.Differs)
            differing << r.Field;
    EXPECT_EQ(differing, (QStringList {"Mob", "Name", "SteelArmour1 (Hull Front)", "AvailFrom", "AvailUntil", "Cost"}));
    const int cost = rowOf("Cost"), cls = rowOf("ClassId"), wpn = rowOf("Wpn1 (Weapon slot 1)");
    ASSERT_GE(wpn, 0);
    EXPECT_EQ(m.data(m.index(wpn, 1)).toString(), "125mm D-81");
    // Marked by more than colour: bold, a mark, and words for a screen reader.
    EXPECT_TRUE(m.data(m.index(cost, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.data(m.index(cls, 0), Qt::FontRole).isValid());
    EXPECT_TRUE(m.headerData(cost, Qt::Vertical).toString().startsWith(TCompareModel::DiffersMark));
    EXPECT_EQ(m.headerData(cls, Qt::Vertical).toString(), "ClassId");
    EXPECT_EQ(m.data(m.index(cost, 0), Qt::AccessibleTextRole).toString(), "Cost: 40, differs");
    EXPECT_EQ(m.data(m.index(cls, 0), Qt::AccessibleTextRole).toString(), "ClassId: " + UnitClassName(3));

    // A commit in MOB11's open document that makes the costs equal shows at once.
    TMobDocument doc(11, dir.Path());
    ASSERT_TRUE(doc.Load().Ok);
    index.AddDocument(&doc);
    TUnitRec u = doc.Data().Units[1];
    u.Cost = 45;
    doc.CommitUnit(1, u);
    EXPECT_EQ(m.data(m.index(cost, 0)).toString(), "45");
    EXPECT_FALSE(m.Rows()[size_t(cost)].Differs);
    // A record cleared shows empty values under its number.
    doc.CommitUnit(1, TUnitRec {});
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "MOB11 001");
    EXPECT_EQ(m.data(m.index(cost, 0)).toString(), "");
}

} // namespace
