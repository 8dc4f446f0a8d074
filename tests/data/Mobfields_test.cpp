// The field tables: names as the JSON text form has always written them, the
// file offsets of the mob format, and every column byte reached exactly once.
#include "Mobfields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vz;

namespace {

// One field as the file format gives it: its first byte (record 1, element 1)
// and its last byte (last record, last element), with count, width and range.
struct TExpect {
    // The field name, also used as the key for the lookup check.
    const char* Name;
    char Kind; // 'S' name, 'N' number, 'C' code, 'R' reference
    int Count, Width;
    // Highest value of one element: 255 for one byte, 65535 for two, and 0 for a name.
    unsigned Max;
    int FirstByte, LastByte;
};

// Compares a record type's field table with the expected rows position by position, so the order
// of the fields counts too. Records are numbered from 1, which makes records the number of the
// last one.
template<typename Rec>
void CheckTable(const std::vector<TExpect>& expected, int records)
{
    const auto fields = FieldsOf<Rec>();
    // A size mismatch leaves the function here, before the loop can index fields past its end.
    ASSERT_EQ(fields.size(), expected.size());
    for (size_t n = 0; n < expected.size(); ++n) {
        const TFieldDef<Rec>& f = fields[n];
        const TExpect& e = expected[n];
        SCOPED_TRACE(e.Name);
        EXPECT_EQ(std::string(f.Name), e.Name);
        const char kind = f.Kind == TFieldKind::Name ? 'S'
            : f.Kind == TFieldKind::Code             ? 'C'
            : f.Kind == TFieldKind::Reference        ? 'R'
                                                     : 'N';
        EXPECT_EQ(kind, e.Kind);
        EXPECT_EQ(f.Count, e.Count);
        EXPECT_EQ(f.Width, e.Width);
        EXPECT_EQ(f.Max, e.Max);
        EXPECT_EQ(f.Offset(1, 1), e.FirstByte);
        // Offset gives the first byte of an element, so Width - 1 leads to its last. For Wpn the
        // last record is 249 and the last element 4: 14004 + 248 * 4 + 3 = 14999.
        EXPECT_EQ(f.Offset(records, f.Count) + f.Width - 1, e.LastByte);
        // Pointers are compared, not contents: the lookup has to return the very entry that
        // FieldsOf lists.
        EXPECT_EQ(FindField<Rec>(e.Name), &f);
    }
}

// Adds one to uses for every byte that a field of Rec covers. Counts add up over several calls,
// and the index is unchecked, so uses must reach past the highest offset.
template<typename Rec>
void CountUses(std::vector<int>& uses, int records)
{
    for (const TFieldDef<Rec>& f : FieldsOf<Rec>())
        for (int i = 1; i <= records; ++i)
            for (int k = 1; k <= f.Count; ++k)
                for (int b = 0; b < f.Width; ++b)
                    ++uses[size_t(f.Offset(i, k) + b)];
}

} // namespace

// Wpn keeps a unit's four elements together, while WpnHE and WpnAP alternate byte by byte: 15008
// and 15009, then 15010 and 15011. SteelArmour and HeatArmour alternate in runs of seven, 14 bytes
// per unit: 17264 + 248 * 14 + 6 = 20742.
TEST(MobFields, UnitFieldsKeepTheirNamesAndOffsets)
{
    CheckTable<TUnitRec>({{"Name", 'S', 1, 15, 0, 9265, 12999},
                          {"ClassId", 'C', 1, 1, 255, 13001, 13249},
                          {"Graphic", 'N', 1, 2, 65535, 28502, 28999},
                          {"Picture", 'N', 1, 2, 65535, 25252, 25749},
                          {"Size", 'N', 1, 1, 255, 13501, 13749},
                          {"Men", 'N', 1, 1, 255, 13751, 13999},
                          {"Wpn", 'R', 4, 1, 255, 14004, 14999},
                          {"WpnHE", 'N', 4, 1, 255, 15008, 16998},
                          {"WpnAP", 'N', 4, 1, 255, 15009, 16999},
                          {"Speed", 'N', 1, 1, 255, 17001, 17249},
                          {"SteelArmour", 'N', 7, 1, 255, 17264, 20742},
                          {"HeatArmour", 'N', 7, 1, 255, 17271, 20749},
                          {"ReactiveArmour", 'N', 7, 1, 255, 20757, 22499},
                          {"Radio", 'N', 1, 1, 255, 24001, 24249},
                          {"AvailFrom", 'N', 1, 1, 255, 24251, 24499},
                          {"AvailUntil", 'N', 1, 1, 255, 24501, 24749},
                          {"Cost", 'N', 1, 1, 255, 24751, 24999},
                          {"Nation", 'C', 1, 1, 255, 25001, 25249},
                          {"FireControl", 'N', 1, 1, 255, 26001, 26249},
                          {"SabotAmmo", 'N', 1, 1, 255, 26251, 26499},
                          {"HeatAmmo", 'N', 1, 1, 255, 26501, 26749},
                          {"Stabiliser", 'N', 1, 1, 255, 27001, 27249},
                          {"Survive", 'N', 1, 1, 255, 28001, 28249},
                          {"Vision", 'N', 1, 1, 255, 25751, 25999},
                          {"SwimSpeed", 'N', 1, 1, 255, 29001, 29249},
                          {"SmokeDischargers", 'N', 1, 1, 255, 29501, 29749},
                          {"RateOfFire", 'N', 1, 1, 255, 26751, 26999},
                          {"Lift", 'N', 1, 1, 255, 27751, 27999},
                          {"LoadCost", 'N', 1, 1, 255, 28251, 28499},
                          {"EW", 'N', 1, 1, 255, 27501, 27749},
                          {"Rangefinder", 'N', 1, 1, 255, 27251, 27499},
                          {"MoveClass", 'C', 1, 1, 255, 29251, 29499}},
                         MaxUnits);
}

// HEPen comes before APPen (4752, 4753), whereas APKill comes before HEKill (5251, 5252). Each of
// the four steps by two bytes per weapon, as in 4752 + 248 * 2 = 5248.
TEST(MobFields, WeaponFieldsKeepTheirNamesAndOffsets)
{
    CheckTable<TWeaponRec>({{"Name", 'S', 1, 15, 0, 15, 3749},
                            {"WpnClass", 'C', 1, 1, 255, 3751, 3999},
                            {"Size", 'N', 1, 1, 255, 4251, 4499},
                            {"ProjSize", 'N', 1, 1, 255, 4501, 4749},
                            {"HEPen", 'N', 1, 1, 255, 4752, 5248},
                            {"HEKill", 'N', 1, 1, 255, 5252, 5748},
                            {"APPen", 'N', 1, 1, 255, 4753, 5249},
                            {"APKill", 'N', 1, 1, 255, 5251, 5747},
                            {"Accuracy", 'N', 1, 1, 255, 5751, 5999},
                            {"Range", 'N', 1, 1, 255, 6001, 6249},
                            {"SabotRange", 'N', 1, 1, 255, 6251, 6499},
                            {"SabotPen", 'N', 1, 1, 255, 6501, 6749},
                            {"HEATPen", 'N', 1, 1, 255, 6751, 6999}},
                           MaxWeapons);
}

// Slots takes 20 bytes per formation, ten elements of two bytes, so its last byte is 38520 + 198 *
// 20 + 9 * 2 + 1 = 42499.
TEST(MobFields, FormationFieldsKeepTheirNamesAndOffsets)
{
    CheckTable<TFormationRec>({{"Name", 'S', 1, 15, 0, 32515, 35499},
                               {"Nation", 'C', 1, 1, 255, 35501, 35699},
                               {"AvailFrom", 'N', 1, 1, 255, 37701, 37899},
                               {"AvailUntil", 'N', 1, 1, 255, 37901, 38099},
                               {"Category", 'C', 1, 1, 255, 38101, 38299},
                               {"FormType", 'C', 1, 1, 255, 38301, 38499},
                               {"Slots", 'R', 10, 2, 65535, 38520, 42499}},
                              MaxFormations);
}

// All three record types count into the same vector, so an overlap between a unit column and a
// weapon column shows up too.
TEST(MobFields, EveryColumnByteBelongsToExactlyOneElement)
{
    std::vector<int> uses(MobFileSize, 0);
    CountUses<TUnitRec>(uses, MaxUnits);
    CountUses<TWeaponRec>(uses, MaxWeapons);
    CountUses<TFormationRec>(uses, MaxFormations);
    const auto& mask = ColumnByteMask();
    // A count of 2 means overlapping fields, 0 on a masked byte a column that no field reaches,
    // and 1 on an unmasked byte a field outside the columns. Byte 13000, between the unit Name and
    // ClassId, must stay at 0.
    for (int b = 0; b < MobFileSize; ++b)
        ASSERT_EQ(uses[size_t(b)], mask[size_t(b)] ? 1 : 0) << "byte " << b;
}

TEST(MobFields, AccessorsReachTheMemberOfTheirName)
{
    TUnitRec u;
    FindField<TUnitRec>("Wpn")->Set(u, 3, 7);
    FindField<TUnitRec>("WpnAP")->Set(u, 4, 8);
    FindField<TUnitRec>("HeatArmour")->Set(u, Top, 9);
    FindField<TUnitRec>("Picture")->Set(u, 1, 65535);
    FindField<TUnitRec>("Cost")->Set(u, 1, 120);
    TUnitRec expected;
    expected.Wpn[3] = 7;
    expected.WpnAP[4] = 8;
    expected.HeatArmour[Top] = 9;
    expected.Picture = 65535;
    expected.Cost = 120;
    // Comparing whole records also catches a setter that hits a neighbouring member, which reading
    // back through the same field would not.
    EXPECT_EQ(u, expected);
    EXPECT_EQ(FindField<TUnitRec>("WpnAP")->Get(u, 4), 8u);

    TFormationRec f;
    FindField<TFormationRec>("Slots")->Set(f, 10, 1199);
    EXPECT_EQ(f.Slots[10], 1199);
    TWeaponRec w;
    FindField<TWeaponRec>("HEKill")->Set(w, 1, 5);
    EXPECT_EQ(w.HEKill, 5);
    // Each record type has its own table: Wpn is a unit field, so the weapon lookup yields null.
    EXPECT_EQ(FindField<TWeaponRec>("Wpn"), nullptr);
}

TEST(MobFields, MeaningsOfCodesReferencesAndYears)
{
    EXPECT_EQ(FindField<TUnitRec>("ClassId")->Code, TCodeTable::UnitClass);
    EXPECT_EQ(FindField<TUnitRec>("MoveClass")->Code, TCodeTable::MoveClass);
    EXPECT_EQ(FindField<TWeaponRec>("WpnClass")->Code, TCodeTable::WeaponClass);
    EXPECT_EQ(FindField<TFormationRec>("Category")->Code, TCodeTable::FormationPage);
    EXPECT_EQ(FindField<TFormationRec>("FormType")->Code, TCodeTable::FormationType);
    EXPECT_EQ(FindField<TFormationRec>("Nation")->Code, TCodeTable::Nation);
    EXPECT_EQ(FindField<TUnitRec>("Wpn")->Ref, TRefTarget::Weapon);
    // A slot can name a unit (1 to 249) or a formation (1001 to 1199), hence a target of its own.
    EXPECT_EQ(FindField<TFormationRec>("Slots")->Ref, TRefTarget::Member);
    EXPECT_EQ(CodeText(TCodeTable::Nation, 5), QStringLiteral("Japan"));
    for (const char* y : {"AvailFrom", "AvailUntil"}) {
        EXPECT_TRUE(FindField<TUnitRec>(y)->IsYear()) << y;
        EXPECT_TRUE(FindField<TFormationRec>(y)->IsYear()) << y;
    }
    // The checks above show that the two named fields are years; the total shows that no other
    // unit field is.
    int years = 0, perSlot = 0;
    for (const TUnitField& f : UnitFields()) {
        years += f.IsYear();
        perSlot += (f.Flags & PerWeaponSlot) != 0;
    }
    EXPECT_EQ(years, 2);
    EXPECT_EQ(perSlot, 3);
}
