/*
 * Checks that DiffMobs turns the differences between two TMobData documents into lines of text.
 * Each test starts from two equal documents and compares the whole list, so a surplus line or a
 * changed order fails just as a missing line does. Lines come in the order units, weapons,
 * formations, outside bytes, and an optional third argument selects which of these kinds are
 * reported.
 */
#include "Mobdiff.h"

#include "Mobcodec.h"
#include "Randmob.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vz;
using namespace vz::mobtool;

namespace {

std::unique_ptr<TMobData> RandomDoc(uint32_t seed)
{
    auto doc = std::make_unique<TMobData>();
    DecodeMob(vztest::RandomMobImage(seed), *doc);
    return doc;
}

} // namespace

TEST(Mobdiff, MobEqualToItselfShowsNothing)
{
    const auto doc = RandomDoc(3);
    const auto copy = std::make_unique<TMobData>(*doc);
    EXPECT_TRUE(DiffMobs(*doc, *copy).isEmpty());
}

TEST(Mobdiff, OneChangedFieldIsOneLine)
{
    const struct {
        std::function<void(TMobData&)> Change;
        QStringList Lines;
    } cases[] = {
        {[](TMobData& d) { d.Units[12].Cost = 135; }, {"unit 12 Cost: 120 -> 135"}},
        {[](TMobData& d) { d.Units[2].SteelArmour[3] = 7; }, {"unit 2 SteelArmour[3]: 0 -> 7"}},
        {[](TMobData& d) { d.Units[249].Picture = 65535; }, {"unit 249 Picture: 0 -> 65535"}},
        {[](TMobData& d) { d.Weapons[7].Name = "AT gun \xE9"; }, {R"(weapon 7 Name: "" -> "AT gun \u00e9")"}},
        {[](TMobData& d) { d.Weapons[249].HEATPen = 9; }, {"weapon 249 HEATPen: 0 -> 9"}},
        {[](TMobData& d) { d.Formations[3].Slots[4] = 1017; }, {"formation 3 Slots[4]: 0 -> 1017"}},
        {[](TMobData& d) { d.Outside[7000] = 1; }, {"outside byte 7000 differs"}},
        {[](TMobData& d) {
             // Neighbouring bytes that differ join into one run whatever their values: 7000..7003
             // hold 1, 2, 3, 1 and give a single line. Byte 9000 stands apart, so it gets its own
             // line in the singular wording.
             d.Outside[7000] = d.Outside[7003] = d.Outside[9000] = 1;
             d.Outside[7001] = 2;
             d.Outside[7002] = 3;
         },
         {"outside bytes 7000..7003 differ", "outside byte 9000 differs"}},
        {[](TMobData& d) {
             d.Units[1].ClassId = 1;
             d.Weapons[1].Size = 2;
             d.Formations[1].Nation = 3;
         },
         {"unit 1 ClassId: 0 -> 1", "weapon 1 Size: 0 -> 2", "formation 1 Nation: 0 -> 3"}},
    };
    for (const auto& c : cases) {
        auto a = std::make_unique<TMobData>();
        // Cost is 120 on both sides before the change, so the first case shows an old value other
        // than 0, and in the other cases this equal nonzero field must stay silent.
        a->Units[12].Cost = 120;
        auto b = std::make_unique<TMobData>(*a);
        c.Change(*b);
        EXPECT_EQ(DiffMobs(*a, *b), c.Lines);
    }
}

TEST(Mobdiff, KindNarrowsTheLines)
{
    auto a = std::make_unique<TMobData>();
    auto b = std::make_unique<TMobData>();
    b->Units[1].Cost = 1;
    b->Weapons[2].Range = 2;
    b->Formations[3].FormType = 3;
    b->Outside[0] = 4;
    const struct {
        unsigned Kinds;
        QStringList Lines;
    } cases[] = {
        {DiffUnits, {"unit 1 Cost: 0 -> 1"}},
        {DiffWeapons, {"weapon 2 Range: 0 -> 2"}},
        {DiffFormations, {"formation 3 FormType: 0 -> 3"}},
        {DiffOutside, {"outside byte 0 differs"}},
        {DiffAll,
         {"unit 1 Cost: 0 -> 1", "weapon 2 Range: 0 -> 2", "formation 3 FormType: 0 -> 3", "outside byte 0 differs"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiffMobs(*a, *b, c.Kinds), c.Lines) << c.Kinds;
}
