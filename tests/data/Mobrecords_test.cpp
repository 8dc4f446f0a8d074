/*
 * Checks the in-memory records and the helpers around them: 15-byte names, file names and path
 * joining, and the meaning of a slot value. One test encodes a document and decodes it into a
 * second one, so the values compared have passed through the file bytes. The tests share no state.
 */
#include "Mobcodec.h"
#include "Mobpaths.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace vz;

TEST(MobRecords, NamesKeepFifteenBytesExactly)
{
    TUnitRec u;
    u.Name = "ABCDEFGHIJKLMNO";
    EXPECT_EQ(u.Name.Str(), "ABCDEFGHIJKLMNO");
    u.Name = "ABCDEFGHIJKLMNOP";
    EXPECT_EQ(u.Name.Str(), "ABCDEFGHIJKLMNO");
    // Every byte but NUL survives the display form.
    std::string all;
    for (int b = 1; b <= 15; ++b)
        all.push_back(char(b * 17));
    const TMobName n(all);
    EXPECT_EQ(TMobName::FromQString(n.ToQString()), n);
    // The euro sign is dropped on the way into a name. The literal is split because \xACb would be
    // read as a single escape.
    EXPECT_EQ(TMobName::FromQString(QString::fromUtf8("a\xE2\x82\xAC"
                                                      "b"))
                  .Str(),
              "ab");
}

TEST(MobRecords, EmptyRecordsKeepTheirFieldsThroughTheFile)
{
    auto doc = std::make_unique<TMobData>();
    doc->Units[4].Cost = 120;
    doc->Units[4].Graphic = 300;
    doc->Units[4].Picture = 65535;
    auto back = std::make_unique<TMobData>();
    DecodeMob(EncodeMob(*doc), *back);
    // A unit without a name counts as empty even with these fields set.
    EXPECT_TRUE(back->Units[4].IsEmpty());
    EXPECT_EQ(back->Units[4].Cost, 120);
    EXPECT_EQ(back->Units[4].Graphic, 300);
    EXPECT_EQ(back->Units[4].Picture, 65535);
}

TEST(MobPaths, NamesAndJoins)
{
    EXPECT_EQ(MobFileName(0), "mob00");
    EXPECT_EQ(MobFileName(7), "mob07");
    EXPECT_EQ(MobFileName(42), "mob42");
    EXPECT_EQ(MobShortName(5), "MOB05");
    const QString sep = QDir::separator();
    EXPECT_EQ(JoinPath("a", "mob05"), "a" + sep + "mob05");
    EXPECT_EQ(JoinPath("a" + sep, "mob05"), "a" + sep + "mob05");
    EXPECT_EQ(JoinPath(QDir::rootPath(), "mob05"), QDir::rootPath() + "mob05");
}

TEST(SlotKinds, ValuesAndTheirMeaning)
{
    // Both sides of each boundary are covered: 249 and 250, 1000 and 1001, 1199 and 1200.
    const std::pair<unsigned, TSlotKind> cases[] = {{0, TSlotKind::Empty},        {1, TSlotKind::Unit},
                                                    {249, TSlotKind::Unit},       {250, TSlotKind::Nothing},
                                                    {1000, TSlotKind::Nothing},   {1001, TSlotKind::Formation},
                                                    {1005, TSlotKind::Formation}, {1199, TSlotKind::Formation},
                                                    {1200, TSlotKind::Nothing},   {65535, TSlotKind::Nothing}};
    for (auto [v, kind] : cases)
        EXPECT_EQ(SlotKind(v), kind) << v;
}
