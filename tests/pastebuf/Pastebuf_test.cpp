// The paste-buffer store: entry lines, headings and the chooser's operations.
#include "Pastebuf.h"
#include "Reftables.h"

#include <gtest/gtest.h>

using namespace vz;

namespace {

// The buffers are global and outlive a test, so they are reset on both sides of each one. Without
// that, a result would depend on which tests ran before.
class PasteStore : public ::testing::Test {
protected:
    void SetUp() override { ResetPasteBuffers(); }
    void TearDown() override { ResetPasteBuffers(); }
};

TEST_F(PasteStore, EntryLinesArePutTogetherPieceByPiece)
{
    // "*Unused*" takes 8 columns and 8 spaces fill it up to 16, the width a short name is padded
    // to. Dots stand where a used entry shows its source mob.
    const QString free7 = "07: *Unused*" + QString(8, ' ') + " [..] " + " " + "No Nationaliy";
    // Names of up to 14 characters are padded to 16 columns and a space follows: "Tiger" gets 11 +
    // 1. The name of 15 characters is followed by one space, so its bracket stands a column
    // further left.
    const struct {
        int Entry;
        const char* Name;
        int16_t Source;
        bool Used;
        QString Line;
    } cases[] = {
        {7, "", 0, false, free7},
        {7, "Ignored", 12, false, free7}, // a free entry shows nothing of its record
        {3, "Tiger", 5, true, "03: Tiger" + QString(11, ' ') + " [05] " + " " + NationName(5)},
        {24, "Fifteen chars!!", 12, true, "24: Fifteen chars!! [12] " + QString(" ") + NationName(12)},
        {10, "Fourteen chars", 0, true, "10: Fourteen chars   [00] " + QString(" ") + NationName(0)},
        {1, "", 9, true, "01: " + QString(16, ' ') + " [09] " + " " + NationName(9)},
        {9, "X", 50, true, "09: X" + QString(15, ' ') + " [50] " + " " + NationName(50)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasteEntryLine(c.Entry, TMobName(c.Name), c.Source, c.Used), c.Line) << c.Entry << c.Name;

    // Names are bytes, shown one byte one character.
    EXPECT_TRUE(PasteEntryLine(2, TMobName("Sch\xfctze"), 1, true).startsWith(QString::fromUtf8("02: Sch\u00fctze ")));
}

TEST_F(PasteStore, AtStartEveryLineOfEveryKindIsFree)
{
    // Entries count from 1 and lines from 0, so line i belongs to entry i + 1.
    for (TRecordKind kind : {TRecordKind::Unit, TRecordKind::Weapon, TRecordKind::Formation}) {
        const QStringList lines = PasteEntryLines(kind);
        ASSERT_EQ(lines.size(), PasteBufCount);
        for (int i = 0; i < PasteBufCount; ++i)
            EXPECT_EQ(lines.at(i), PasteEntryLine(i + 1, TMobName(), 0, false));
    }
    EXPECT_EQ(UnitPasteBuf[1], TUnitPaste {});
    EXPECT_EQ(FormationPasteBuf[24], TFormationPaste {});
}

TEST_F(PasteStore, HeadingsNameKindAndOperation)
{
    // The space at the end of this heading is part of the expected text; the other two have none.
    EXPECT_EQ(PasteHeading(TRecordKind::Unit, PasteCut), "Select unit buffer to CUT to ");
    EXPECT_EQ(PasteHeading(TRecordKind::Weapon, PastePaste), "Select weapon buffer to PASTE from");
    EXPECT_EQ(PasteHeading(TRecordKind::Formation, PasteCopy), "Select formation buffer to COPY to");
    EXPECT_EQ(PasteHeading(TRecordKind::Unit, 3), "");
}

TEST_F(PasteStore, CutThenPasteIntoAnotherMobCarriesTheWholeRecordOnly)
{
    TUnitPaste cut;
    cut.Rec.Name = "Panzer IV H";
    cut.Rec.Nation = 17;
    cut.Rec.Cost = 99;
    cut.Rec.Wpn[2] = 44;
    cut.SourceMob = 5;
    // The entry receives the record and its source mob and becomes used, although the Used field
    // of the transfer record was never set.
    ApplyPasteOp(PasteCut, 24, cut);
    EXPECT_TRUE(UnitPasteBuf[24].Used);
    EXPECT_EQ(UnitPasteBuf[24].SourceMob, 5);
    EXPECT_EQ(UnitPasteBuf[24].Rec, cut.Rec);
    EXPECT_EQ(PasteEntryLines(TRecordKind::Unit).at(23),
              "24: Panzer IV H" + QString(5, ' ') + " [05] " + " " + NationName(5));

    TUnitPaste other; // an editor of mob 30
    other.SourceMob = 30;
    // Pasting copies only the record out of the entry. The source mob and the Used flag of the
    // receiver describe the receiver, so they are left alone.
    ApplyPasteOp(PastePaste, 24, other);
    EXPECT_EQ(other.Rec, cut.Rec); // name, nation field and every other field
    EXPECT_EQ(other.SourceMob, 30); // stays the caller's own
    EXPECT_FALSE(other.Used);
    EXPECT_TRUE(UnitPasteBuf[24].Used); // pasting does not empty the entry

    TUnitPaste again;
    ApplyPasteOp(PastePaste, 24, again);
    EXPECT_EQ(again.Rec, cut.Rec);
}

TEST_F(PasteStore, CopyOverwritesAnEntryInUse)
{
    TWeaponPaste first;
    first.Rec.Name = "88mm";
    first.SourceMob = 2;
    ApplyPasteOp(PasteCopy, 4, first);
    TWeaponPaste second;
    second.Rec.Name = "75mm";
    second.Rec.Range = 40;
    second.SourceMob = 11;
    // The second copy replaces the entry as a whole, source mob included, without regard to its
    // being in use.
    ApplyPasteOp(PasteCopy, 4, second);
    EXPECT_EQ(WeaponPasteBuf[4].Rec, second.Rec);
    EXPECT_EQ(WeaponPasteBuf[4].SourceMob, 11);
    EXPECT_TRUE(WeaponPasteBuf[4].Used);
}

TEST_F(PasteStore, PasteFromAFreeEntryAndBadArgumentsChangeNothing)
{
    TFormationPaste xfer;
    xfer.Rec.Name = "Kept";
    xfer.Rec.Slots[3] = 1012;
    xfer.SourceMob = 8;
    const TFormationPaste before = xfer;
    ApplyPasteOp(PastePaste, 1, xfer);
    EXPECT_EQ(xfer, before);

    const TFormationPasteBuf empty = FormationPasteBuf;
    // 0 and 25 lie just outside the valid entries 1 to 24. The call after the loop does the
    // reverse, with a valid entry and an unknown operation.
    for (int n : {0, 25, -1})
        ApplyPasteOp(PasteCut, n, xfer);
    ApplyPasteOp(7, 1, xfer);
    EXPECT_EQ(FormationPasteBuf, empty);
    EXPECT_EQ(xfer, before);
}

TEST_F(PasteStore, EmptyingAnEntryFreesItAndMarksSource99)
{
    TUnitPaste u;
    u.Rec.Name = "Gone";
    u.SourceMob = 3;
    ApplyPasteOp(PasteCut, 6, u);
    EmptyPasteEntry(TRecordKind::Unit, 6);
    EXPECT_FALSE(UnitPasteBuf[6].Used);
    // The 99 stays in the store and does not reach the list, since a free entry's line shows dots
    // for its source.
    EXPECT_EQ(UnitPasteBuf[6].SourceMob, 99);
    EXPECT_EQ(PasteEntryLines(TRecordKind::Unit).at(5), PasteEntryLine(6, TMobName(), 0, false));

    TUnitPaste xfer;
    // The entry was freed, so the name "Gone" must not come back through a paste.
    ApplyPasteOp(PastePaste, 6, xfer); // a freed entry pastes nothing
    EXPECT_EQ(xfer, TUnitPaste {});
    EmptyPasteEntry(TRecordKind::Weapon, 0); // outside 1..24: ignored
}

} // namespace
