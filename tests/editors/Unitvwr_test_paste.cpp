// The unit editor's pick buttons, Cut / Copy / Paste and the unit picture.
#include "Unitvwr_test_fixture.h"

#include "Claslist.h"
#include "Modalanswer.h"
#include "Reftables.h"
#include "Resguard.h"
#include "Resguardseam.h"
#include "Wpnlist.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

using namespace vz;
using vztest::AnswerNextModal;
using vztest::ChooseEntry;
using vztest::UnitEditorTest;

TEST_F(UnitEditorTest, PickButtonsFillFieldAndLabel)
{
    struct Case {
        const char* button;
        // The dialog's result code is the choice plus 1000: 1047 picks class 47 and 1000 picks
        // entry 0, which stays distinct from QDialog::Rejected, itself 0.
        int result;
        const char* field;
        const char* text;
        const char* label;
        QString labelText;
        // False for the class pick alone, which fills its field and label but leaves the document
        // clean.
        bool dirty;
        const char* dialog;
    };
    const Case cases[] = {
        {"ClassListBtn", 1047, "UnitTypeNo", "47", "UnitTypeStr", UnitClassName(47), false, "vz::TClassLstDlg"},
        {"NationListBtn", 1007, "UnitNation", "7", "NationStr", NationName(7), true, "vz::TSelNationDlg"},
        {"NationListBtn", 1000, "UnitNation", "0", "NationStr", NationName(0), true, "vz::TSelNationDlg"},
        {"MoveClassBtn", 1004, "UnitMoveClass", "4", "MoveClassStr", MoveClassName(4), true, "vz::TMCSelDlg"},
        {"WpnSelectBtn2", 1033, "UnitWpn2", "33", "Wpn2Str", QStringLiteral("Wpn33"), true, "vz::TWpnListDlg"},
        {"WpnSelectBtn4", 1000, "UnitWpn4", "0", "Wpn4Str", QString(), true, "vz::TWpnListDlg"},
    };
    for (const Case& c : cases) {
        // Showing record 1 again and cleaning the document make the dirty flag below the result of
        // this pick and not of the one before.
        ed->ShowRecord(1);
        doc.Clean();
        // The answer is armed before the click, because the click does not return until the modal
        // dialog has closed.
        auto seen = AnswerNextModal(c.result);
        QTest::mouseClick(Button(c.button), Qt::LeftButton);
        ASSERT_TRUE(seen->Seen) << c.button;
        EXPECT_EQ(seen->ClassName, QLatin1String(c.dialog));
        EXPECT_EQ(Text(c.field), QLatin1String(c.text)) << c.button;
        EXPECT_EQ(Label(c.label), c.labelText) << c.button;
        EXPECT_EQ(doc.Dirty(), c.dirty) << c.button;
    }
    EXPECT_EQ(Label("AirText2"), QString()); // class 47 was followed by record 1's class 0
    EXPECT_TRUE(ed->findChildren<TWpnListDlg*>().isEmpty()); // the weapon list is gone after each pick
}

TEST_F(UnitEditorTest, ClassPickShowsAircraftNotesWithoutDirty)
{
    auto seen = AnswerNextModal(1050);
    // OnClick is the handler that opens the class list; 1050 makes it pick class 50.
    ed->OnClick();
    EXPECT_EQ(Label("AirText"), QStringLiteral("For Aircraft, AP Value = No. of Cannon "));
    EXPECT_FALSE(doc.Dirty());
}

TEST_F(UnitEditorTest, NoChoiceReadOnlyOrNoResourcesChangeNothing)
{
    auto seen = AnswerNextModal(QDialog::Rejected);
    ed->NationListBtnClick();
    EXPECT_TRUE(seen->Seen);
    EXPECT_EQ(Text("UnitNation"), QStringLiteral("7"));
    EXPECT_FALSE(doc.Dirty());

    // The failure is injected just before the handler runs, so the handler reports it in a message
    // box and the weapon field keeps its 3.
    InjectResourceFailure(TResourceFailure::Memory);
    ed->WpnSelectBtnClick(1);
    // An assertion that stops the test, since boxes[0] is read next and must exist.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Close some windows"));
    EXPECT_EQ(boxes[0].Caption, QStringLiteral("Insufficient Memory!"));
    EXPECT_FALSE(boxes[0].HasOwner);
    InjectResourceFailure(TResourceFailure::Resources);
    ed->OnClick();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].Caption, QStringLiteral("Insufficient resources!"));
    EXPECT_EQ(Text("UnitWpn1"), QStringLiteral("3"));
    EXPECT_EQ(Text("UnitTypeNo"), QStringLiteral("12"));

    Open(true);
    // 1020 would put 20 into the field. In a read-only editor the list still opens, but the choice
    // is dropped and the field keeps 2.
    seen = AnswerNextModal(1020);
    ed->MoveClassBtnClick();
    EXPECT_TRUE(seen->Seen);
    EXPECT_EQ(Text("UnitMoveClass"), QStringLiteral("2"));
    EXPECT_FALSE(doc.Dirty());
}

// Cut copies the record into the chosen buffer and blanks the fields, but leaves the document's
// own record alone until a commit. That is why Restore can bring the old values back.
TEST_F(UnitEditorTest, CutThenRestore)
{
    auto seen = AnswerNextModal([](QWidget* w) { ChooseEntry(w, 24); });
    QTest::mouseClick(Tool("CutBtn"), Qt::LeftButton);
    ASSERT_TRUE(seen->Seen);
    EXPECT_TRUE(doc.Dirty());
    EXPECT_EQ(Text("UnitPicture"), QStringLiteral("00000"));
    EXPECT_EQ(Name()->text(), QString());
    EXPECT_EQ(Text("UnitCost"), QStringLiteral("0"));
    EXPECT_EQ(Label("UnitTypeStr"), UnitClassName(0));
    EXPECT_EQ(Label("NationStr"), NationName(0));
    EXPECT_EQ(Label("Wpn1Str"), QString());
    // Blanking the fields does not touch the record number, so a commit would still go to unit 3.
    EXPECT_EQ(Shown(), 3);
    EXPECT_TRUE(UnitPasteBuf[24].Used);
    EXPECT_EQ(UnitPasteBuf[24].Rec, vztest::SampleUnit());
    EXPECT_EQ(UnitPasteBuf[24].SourceMob, 5);
    EXPECT_EQ(doc.Data().Units[3], vztest::SampleUnit());

    QTest::mouseClick(Button("RestoreBtn"), Qt::LeftButton);
    EXPECT_EQ(Name()->text(), QStringLiteral("Tiger I"));
    EXPECT_EQ(Text("UnitPicture"), QStringLiteral("40000"));
}

TEST_F(UnitEditorTest, CancelledCutKeepsTheFields)
{
    auto seen = AnswerNextModal(QDialog::Rejected);
    ed->CutBtnClick();
    EXPECT_TRUE(seen->Seen);
    EXPECT_FALSE(doc.Dirty());
    EXPECT_EQ(Name()->text(), QStringLiteral("Tiger I"));
    // SetUp emptied the buffers, so a set flag here could only come from the cancelled cut.
    EXPECT_FALSE(UnitPasteBuf[1].Used);
}

TEST_F(UnitEditorTest, CutTakesTypedTextWithCommitLimits)
{
    Type("UnitWpn1", QStringLiteral("300")); // the tool button does not take the focus
    auto seen = AnswerNextModal([](QWidget* w) { ChooseEntry(w, 1); });
    QTest::mouseClick(Tool("CutBtn"), Qt::LeftButton);
    // Cut applies the field's limit although the field was never left: 300 becomes 249. Merely
    // narrowing 300 to a byte would have given 44.
    EXPECT_EQ(UnitPasteBuf[1].Rec.Wpn[1], 249);
}

TEST_F(UnitEditorTest, PasteFromAnotherMobKeepsWeaponNumbers)
{
    vztest::TTestDoc other(*vztest::MakeMob("Gun"), 7);
    // Declared before otherEd, which is handed its address; locals are destroyed in reverse order,
    // so the editor goes before the widget and the document it was opened on.
    QWidget otherOwner;
    TUnitViewerDlg otherEd(&otherOwner);
    otherEd.InitViewer(other.Document, QStringLiteral("/x/MOB07"), true, &otherOwner, true);
    otherEd.ShowRecord(3);
    // Cleared first, so that the image found on the clipboard afterwards must come from Copy.
    QGuiApplication::clipboard()->clear();
    auto seen = AnswerNextModal([](QWidget* w) { ChooseEntry(w, 2); });
    otherEd.CopyBtnClick(); // Copy works read-only
    ASSERT_TRUE(seen->Seen);
    EXPECT_FALSE(other.Dirty());
    EXPECT_EQ(UnitPasteBuf[2].SourceMob, 7);
    EXPECT_EQ(UnitPasteBuf[2].Rec, vztest::SampleUnit());
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    // Record 10 holds just the name "U10", so each sample value seen after the paste was brought
    // by it.
    ed->ShowRecord(10);
    seen = AnswerNextModal([](QWidget* w) { ChooseEntry(w, 2); });
    QTest::mouseClick(Tool("PasteBtn"), Qt::LeftButton);
    ASSERT_TRUE(seen->Seen);
    EXPECT_TRUE(doc.Dirty());
    // Paste replaces the field contents and not the position: the editor stays on record 10, which
    // is where a commit will write.
    EXPECT_EQ(Shown(), 10);
    EXPECT_EQ(Name()->text(), QStringLiteral("Tiger I"));
    EXPECT_EQ(Text("UnitWpn1"), QStringLiteral("3"));
    EXPECT_EQ(Label("Wpn1Str"), QStringLiteral("Wpn3")); // this mob's weapon 3, not "Gun3"
    EXPECT_EQ(Label("MoveClassStr"), MoveClassName(2));
    EXPECT_EQ(Text("Unitcrew"), QStringLiteral("150"));

    QTest::mouseClick(Button("ExitBtn"), Qt::LeftButton); // Paste then Exit: nothing written
    EXPECT_EQ(doc.Data().Units[10], vztest::MakeMob("Wpn")->Units[10]);

    // Exit closed the window but the editor object lives on, so it can be shown again and the
    // paste repeated, this time with a commit.
    ed->show();
    seen = AnswerNextModal([](QWidget* w) { ChooseEntry(w, 2); });
    ed->PasteBtnClick();
    ed->CommitBtnClick();
    EXPECT_EQ(doc.Data().Units[10], vztest::SampleUnit());
}

// An entry that was never filled is not refused: the paste still replaces the fields and turns the
// document dirty.
TEST_F(UnitEditorTest, PasteFromFreeEntryShowsTheLastTransfer)
{
    auto seen = AnswerNextModal([](QWidget* w) { ChooseEntry(w, 9); });
    ed->PasteBtnClick();
    ASSERT_TRUE(seen->Seen);
    EXPECT_TRUE(doc.Dirty());
    EXPECT_EQ(Name()->text(), QString()); // the untouched transfer record: all zero
    EXPECT_EQ(Text("UnitPicture"), QStringLiteral("00000"));
}

TEST_F(UnitEditorTest, PictureFileOrDefault)
{
    QImage red(160, 80, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(pix.File(QStringLiteral("pm00012.bmp")), "BMP"));
    QImage blue(160, 80, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // The name is in capitals here and in small letters for picture 12; both must be found, also
    // where file names are case-sensitive.
    ASSERT_TRUE(blue.save(pix.File(QStringLiteral("PM00015.BMP")), "BMP"));
    // A file that exists but cannot be decoded has to end in the default picture, just as the
    // absent file for 13 does.
    pix.Write(QStringLiteral("pm00014.bmp"), QByteArray("not a bitmap"));
    auto* image = ed->findChild<QLabel*>(QStringLiteral("Image1"));
    const QImage fallback = TUnitViewerDlg::DefaultPicture().toImage();

    struct Case {
        unsigned n;
        const char* digits;
        QRgb pixel;
        bool isDefault;
    };
    const Case cases[] = {
        {12, "00012", qRgb(255, 0, 0), false},
        {15, "00015", qRgb(0, 0, 255), false},
        {13, "00013", 0, true},
        {14, "00014", 0, true},
        {0, "00000", 0, true},
    };
    for (const Case& c : cases) {
        ed->ShowPicture(c.n);
        EXPECT_EQ(Text("UnitPicture"), QLatin1String(c.digits));
        // Both sides are converted to one format because QImage treats images of different formats
        // as unequal.
        const QImage shown = image->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        if (c.isDefault) {
            EXPECT_EQ(shown, fallback.convertToFormat(QImage::Format_RGB32)) << c.n;
        } else {
            EXPECT_EQ(shown.pixel(5, 5), c.pixel) << c.n;
        }
    }
    // Falling back to the default picture is silent, even for the undecodable file.
    EXPECT_TRUE(boxes.empty());

    // All five digits are typed, since the field refuses to be left with fewer. Leaving it loads
    // the picture and marks the document dirty.
    TypeAndLeave("UnitPicture", QStringLiteral("00012"));
    EXPECT_EQ(image->pixmap().toImage().pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_TRUE(doc.Dirty());
}

TEST_F(UnitEditorTest, PictureFieldCannotBeLeftIncomplete)
{
    Type("UnitPicture", QStringLiteral("12"));
    Leave();
    // The box and the return of the focus are waited for, as neither need have happened when the
    // focus call returns.
    ASSERT_TRUE(vztest::WaitFor([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes[0].Text, QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
    EXPECT_TRUE(vztest::WaitFor([&] { return F("UnitPicture")->hasFocus(); }));
    QTest::keyClick(F("UnitPicture"), Qt::Key_Escape);
    EXPECT_EQ(Text("UnitPicture"), QStringLiteral("40000"));
    EXPECT_TRUE(ed->isVisible()); // Esc abandoned the change, it did not close the editor
    EXPECT_FALSE(doc.Dirty());
}
