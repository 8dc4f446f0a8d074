// The editor frame on the unit editor: set-up, navigation, the field-exit rule,
// Dirty, Commit, Restore and read-only mode.
#include "Unitvwr_test_fixture.h"

#include "Modalanswer.h"

#include "Helpwin.h"
#include "Helpwinseam.h"
#include "Hints.h"
#include "Reftables.h"

#include <QApplication>

using namespace vz;
using vztest::UnitEditorTest;

// Checks the window as the fixture opened it, before any record is edited: its title, flags, hints
// and focus rules, which the later tests depend on.
TEST_F(UnitEditorTest, SetUpWindow)
{
    EXPECT_EQ(ed->objectName(), QStringLiteral("TUnitViewerDlg"));
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Units: /data/MOB05 - Germany"));
    EXPECT_FALSE(ed->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(ed->isModal());
    // The editor has the mob window as its parent and is still a window of its own, not a child
    // drawn inside it.
    EXPECT_TRUE(ed->isWindow());
    EXPECT_EQ(ed->parentWidget(), &owner);
    EXPECT_TRUE(WindowHintsOn(ed));
    // ClickFocus keeps the buttons out of the Tab order, while a click still takes focus from the
    // field and so runs its exit rule. With autoDefault off, Enter in a field does not press a
    // button.
    for (QPushButton* b : ed->findChildren<QPushButton*>()) {
        EXPECT_EQ(b->focusPolicy(), Qt::ClickFocus) << b->objectName().toStdString();
        EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
    }
    // Unlike the push buttons, these must leave focus where it is, so that the field being edited
    // stays the current one.
    for (const char* t : {"CutBtn", "CopyBtn", "PasteBtn"})
        EXPECT_EQ(Tool(t)->focusPolicy(), Qt::NoFocus) << t;
    for (const TUnitFieldDef& d : UnitFieldDefs()) {
        // Stops at a missing field, since the next lines use the pointer.
        ASSERT_NE(F(d.Name), nullptr) << d.Name;
        EXPECT_EQ(F(d.Name)->toolTip(), QLatin1String(d.Hint)) << d.Name;
        EXPECT_FALSE(F(d.Name)->accessibleName().isEmpty()) << d.Name;
    }
    EXPECT_EQ(F("UnitCost")->toolTip(), QStringLiteral("Unit Cost in buy points"));
    EXPECT_EQ(Button("CommitBtn")->toolTip(),
              QStringLiteral("Click to save your edits (Ctrl+Z undoes a commit, Ctrl+Shift+Z or Ctrl+Y redoes it)"));
    EXPECT_EQ(Button("WpnSelectBtn3")->toolTip(), QStringLiteral("press to change wpn 3 (F4 in the field)"));
    EXPECT_EQ(ed->findChild<QLabel*>(QStringLiteral("Image1"))->size(), QSize(160, 80));

    ed->SetHints(false);
    EXPECT_FALSE(WindowHintsOn(ed));

    // The hook refers to this local variable, so it is removed again straight after the click.
    int topic = 0;
    SetHelpHook([&](int t) { topic = t; });
    QTest::mouseClick(Button("HelpBtn"), Qt::LeftButton);
    SetHelpHook(nullptr);
    EXPECT_EQ(topic, 3100);
}

TEST_F(UnitEditorTest, ShowRecordFillsFieldsAndLabels)
{
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(Name()->text(), QStringLiteral("Tiger I"));
    EXPECT_EQ(Text("Unitcrew"), QStringLiteral("150")); // more digits than the mask: shown whole
    EXPECT_EQ(Text("UnitGraphic"), QStringLiteral("1000"));
    // 40000 is above 32767, so the picture number has to be handled as unsigned all the way to the
    // field.
    EXPECT_EQ(Text("UnitPicture"), QStringLiteral("40000"));
    EXPECT_EQ(Text("UnitAvailable"), QStringLiteral("42"));
    EXPECT_EQ(Label("UnitTypeStr"), UnitClassName(12));
    EXPECT_EQ(Label("NationStr"), NationName(7));
    EXPECT_EQ(Label("MoveClassStr"), MoveClassName(2));
    EXPECT_EQ(Label("Wpn1Str"), QStringLiteral("Wpn3"));
    EXPECT_EQ(Label("Wpn4Str"), QStringLiteral("Wpn12"));
    EXPECT_EQ(Label("AirText"), QString());
    // Filling the fields must not look like typing, because held typing counts as a change to the
    // mob.
    for (const TUnitFieldDef& d : UnitFieldDefs())
        EXPECT_FALSE(F(d.Name)->isModified()) << d.Name;

    // Classes 44, 47 and 50 show the aircraft texts and 45 does not, although it lies between
    // them. It comes last so that the texts must also be cleared after an aircraft was shown.
    for (int cls : {44, 47, 50, 45}) {
        // The record is changed before ShowRecord, which reads it from the document again.
        doc.Change([cls](TMobData& d) { d.Units[9].ClassId = uint8_t(cls); });
        ed->ShowRecord(9);
        const bool air = cls != 45;
        EXPECT_EQ(Label("AirText"), air ? QStringLiteral("For Aircraft, AP Value = No. of Cannon ") : QString()) << cls;
        EXPECT_EQ(Label("AirText2"),
                  air ? QStringLiteral("Front Armour = Durability, Side armour = Armour") : QString())
            << cls;
    }
    // Numbers outside 1 to 249 are moved to the nearest end: 0 shows record 1 and 400 shows record
    // 249.
    ed->ShowRecord(0);
    EXPECT_EQ(Shown(), 1);
    ed->ShowRecord(400);
    EXPECT_EQ(Shown(), 249);
}

// Left clicks step by one or jump to an end. Right presses step by 5 on Back and Fwd and by 10 on
// ToStart and ToEnd.
TEST_F(UnitEditorTest, NavigationStopsAtTheEndsAndRightButtonStepsOnPress)
{
    struct Case {
        int from;
        const char* button;
        Qt::MouseButton mouse;
        int to;
    };
    // Steps that would overshoot stop at the end: 247 + 5 and 245 + 10 both give 249, and 7 - 10
    // gives 1.
    const Case cases[] = {
        {1, "BackButton", Qt::LeftButton, 1},       {1, "ToStartBtn", Qt::RightButton, 1},
        {247, "FwdButton", Qt::RightButton, 249},   {5, "ToEndButton", Qt::LeftButton, 249},
        {100, "ToEndButton", Qt::RightButton, 110}, {100, "BackButton", Qt::RightButton, 95},
        {100, "FwdButton", Qt::LeftButton, 101},    {100, "ToStartBtn", Qt::LeftButton, 1},
        {7, "ToStartBtn", Qt::RightButton, 1},      {245, "ToEndButton", Qt::RightButton, 249},
        {249, "FwdButton", Qt::LeftButton, 249},    {12, "BackButton", Qt::LeftButton, 11},
    };
    for (const Case& c : cases) {
        ed->ShowRecord(c.from);
        // Focus starts in another field, so finding it in the name field afterwards shows that the
        // navigation moved it there.
        F("UnitCost")->setFocus();
        if (c.mouse == Qt::RightButton)
            QTest::mousePress(Button(c.button), Qt::RightButton); // acts on the press alone
        else
            QTest::mouseClick(Button(c.button), Qt::LeftButton);
        EXPECT_EQ(Shown(), c.to) << c.button << " from " << c.from;
        EXPECT_EQ(Name()->text(), doc.Data().Units[c.to].Name.ToQString());
        EXPECT_TRUE(Name()->hasFocus()) << c.button;
        // Sent only after the checks, which proves that the step came from the press, and it
        // leaves no button held down for the next case.
        if (c.mouse == Qt::RightButton)
            QTest::mouseRelease(Button(c.button), Qt::RightButton);
    }
    EXPECT_FALSE(doc.Dirty());
}

// Each case types a value, leaves the field and checks the corrected text, the label beside it and
// whether the exit itself marked the mob.
TEST_F(UnitEditorTest, ExitRuleCorrectsTypedValues)
{
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
        bool dirty;
        const char* label;
        QString labelText;
    };
    // Values above a field's limit are lowered to it: 300 becomes 255 for a cost and 249 for a
    // weapon, and 99999 becomes 65535 for a picture. UnitAvailable has a floor instead, so 7 and
    // 49 both become 50. UnitGraphic is held to 255 here, while Commit on its own takes up to
    // 65535.
    const Case cases[] = {
        {"UnitCost", "300", "255", true, nullptr, {}},
        {"UnitCost", "", "0", true, nullptr, {}},
        {"UnitSpeed", "255", "255", true, nullptr, {}},
        {"Unitcrew", "99", "99", true, nullptr, {}},
        {"UnitGraphic", "999", "255", true, nullptr, {}},
        {"UnitAvailable", "49", "50", true, nullptr, {}},
        {"UnitAvailable", "7", "50", true, nullptr, {}},
        {"UnitUnAvailable", "50", "50", true, nullptr, {}},
        {"UnitUnAvailable", "99", "99", true, nullptr, {}},
        {"UnitUnAvailable", "", "50", true, nullptr, {}},
        {"UnitWpn1", "300", "249", true, "Wpn1Str", QStringLiteral("Wpn249")},
        {"UnitWpn2", "0", "0", true, "Wpn2Str", QString()},
        {"UnitWpn3", "17", "17", true, "Wpn3Str", QStringLiteral("Wpn17")},
        {"UnitTypeNo", "44", "44", true, "UnitTypeStr", UnitClassName(44)},
        {"UnitTypeNo", "47", "47", true, "AirText", QStringLiteral("For Aircraft, AP Value = No. of Cannon ")},
        {"UnitNation", "9", "9", true, "NationStr", NationName(9)},
        {"UnitNation", "", "", true, "NationStr", NationName(0)}, // not rewritten
        {"UnitMoveClass", "3", "3", false, "MoveClassStr", MoveClassName(3)},
        {"UnitPicture", "99999", "65535", true, nullptr, {}},
        {"UnitPicture", "00012", "00012", true, nullptr, {}},
        {"UnitReactTop", "256", "255", true, nullptr, {}},
    };
    for (const Case& c : cases) {
        // Every case starts from the stored record with Dirty cleared, so nothing carries over
        // from the case before.
        ed->ShowRecord(3);
        doc.Clean();
        TypeAndLeave(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(Text(c.field), QString::fromLatin1(c.shown)) << c.field << " typed " << c.typed;
        EXPECT_TRUE(doc.Dirty()) << c.field; // typing held counts as a change
        if (c.label) {
            EXPECT_EQ(Label(c.label), c.labelText) << c.field;
        }
        // Whether the exit itself marked the mob shows once the typing is dropped.
        ed->RestoreBtnClick();
        // UnitMoveClass is the exception in the table: leaving it updates its label but does not
        // mark the mob, so Dirty falls back once the typing is dropped.
        EXPECT_EQ(doc.Dirty(), c.dirty) << c.field;
    }
    EXPECT_EQ(doc.Data().Units[3], vztest::SampleUnit()); // nothing reaches the document before Commit
}

TEST_F(UnitEditorTest, LeavingUntouchedFieldsChangesNothing)
{
    // Crew 150 is above the exit max of 99; passing through every field leaves all as shown.
    Name()->setFocus(Qt::TabFocusReason);
    for (const TUnitFieldDef& d : UnitFieldDefs())
        F(d.Name)->setFocus(Qt::TabFocusReason);
    // Going back to the name makes the last field in the loop be left as well.
    Name()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Text("Unitcrew"), QStringLiteral("150"));
    EXPECT_FALSE(doc.Dirty());
    // Commit accepts the crew of 150 because its own limit for a byte field is 255, not the exit
    // limit of 99.
    ed->CommitBtnClick();
    EXPECT_EQ(doc.Data().Units[3], vztest::SampleUnit()); // written back unchanged
    EXPECT_TRUE(doc.Dirty()); // Commit always sets it
}

TEST_F(UnitEditorTest, NameExitSetsDirty)
{
    // The text is typed but the field is not left, so only the held typing can make the mob dirty
    // here.
    Type(Name(), QStringLiteral("King Tiger"));
    EXPECT_TRUE(doc.Dirty()); // typing held counts as a change
    ed->RestoreBtnClick();
    EXPECT_FALSE(doc.Dirty()); // and is dropped with the typing
    Type(Name(), QStringLiteral("King Tiger"));
    Leave();
    // Restore puts the old name back in the field, but it does not take away the mark set when the
    // field was left.
    ed->RestoreBtnClick();
    EXPECT_TRUE(doc.Dirty()); // leaving the name marked the mob
    EXPECT_EQ(doc.Data().Units[3].Name.ToQString(), QStringLiteral("Tiger I"));
}

TEST_F(UnitEditorTest, CommitWritesEveryFieldWithItsLimit)
{
    // Every field gets a distinct value: a crossed or missing field shows up.
    const auto& defs = UnitFieldDefs();
    // setText avoids both typing and the exit rule, so what reaches the record is decided by
    // Commit alone. The picture field needs its value as a full set of digits.
    for (size_t i = 0; i < defs.size(); ++i)
        F(defs[i].Name)
            ->setText(defs[i].Kind == TMaskKind::Fixed5 ? PictureDigits(unsigned(i + 1)) : QString::number(i + 1));
    // The text has 16 characters and the record keeps 15, so the final s is cut off.
    Name()->setText(QStringLiteral("Name of 16 chars"));
    ed->CommitBtnClick();
    const TUnitRec& r = doc.Data().Units[3];
    for (size_t i = 0; i < defs.size(); ++i)
        EXPECT_EQ(defs[i].Get(r), unsigned(i + 1)) << defs[i].Name;
    EXPECT_EQ(r.Name.ToQString(), QStringLiteral("Name of 16 char"));
    EXPECT_TRUE(Name()->hasFocus());

    // Commit limits: 255 for bytes, 249 for weapons, 16 bits for graphic and picture.
    for (const TUnitFieldDef& d : defs)
        F(d.Name)->setText(QStringLiteral("99999"));
    ed->CommitBtnClick();
    for (const TUnitFieldDef& d : defs) {
        const QString n = QLatin1String(d.Name);
        // A weapon number field is "UnitWpn" plus one digit, 8 characters in all. The length test
        // keeps longer names such as UnitWpn1HE out, which have the byte limit of 255.
        const unsigned want = n == QLatin1String("UnitGraphic") || n == QLatin1String("UnitPicture") ? 65535u
            : n.startsWith(QLatin1String("UnitWpn")) && n.size() == 8                                ? 249u
                                                                                                     : 255u;
        EXPECT_EQ(d.Get(doc.Data().Units[3]), want) << d.Name;
    }
    // Independent spot checks of the record fields behind the names.
    EXPECT_EQ(doc.Data().Units[3].Wpn[4], 249);
    EXPECT_EQ(doc.Data().Units[3].ReactiveArmour[7], 255);
    EXPECT_EQ(doc.Data().Units[3].Graphic, 65535);
    // The expected neighbour comes from a newly built mob, so it cannot have been touched by the
    // commits above.
    EXPECT_EQ(doc.Data().Units[2], (vztest::MakeMob("Wpn")->Units[2])); // only the shown record changes
}

TEST_F(UnitEditorTest, SampleFieldsLandInTheirRecordFields)
{
    // A record built field by field travels through the window unchanged, so each
    // field is wired to the record field of its name.
    doc.Change([](TMobData& d) {
        // An empty record means that any value found in it later must have come through the
        // window.
        d.Units[5] = TUnitRec {};
        d.Units[5].Name = "X";
    });
    ed->ShowRecord(5);
    struct Case {
        const char* field;
        const char* text;
    };
    // The lower-case u in unitWpn1HEAT is intended, because object names are matched by case.
    const Case cases[] = {{"Unitcrew", "4"},      {"UnitSwim", "6"},    {"UnitEW", "8"},        {"UnitRF", "9"},
                          {"UnitSteelTR", "11"},  {"UnitHeatHS", "12"}, {"UnitReactTop", "13"}, {"UnitWpn1sabot", "14"},
                          {"unitWpn1HEAT", "15"}, {"UnitWpn3AP", "16"}};
    for (const Case& c : cases)
        F(c.field)->setText(QLatin1String(c.text));
    ed->CommitBtnClick();
    const TUnitRec& r = doc.Data().Units[5];
    EXPECT_EQ(r.Men, 4);
    EXPECT_EQ(r.SwimSpeed, 6);
    EXPECT_EQ(r.EW, 8);
    EXPECT_EQ(r.Rangefinder, 9);
    EXPECT_EQ(r.SteelArmour[TurretRear], 11);
    EXPECT_EQ(r.HeatArmour[HullSide], 12);
    EXPECT_EQ(r.ReactiveArmour[Top], 13);
    EXPECT_EQ(r.SabotAmmo, 14);
    EXPECT_EQ(r.HeatAmmo, 15);
    // WpnAP is indexed by weapon number, so UnitWpn3AP lands in element 3, not element 2.
    EXPECT_EQ(r.WpnAP[3], 16);
}

TEST_F(UnitEditorTest, RestoreAndNavigationDropTypedValuesButKeepDirty)
{
    // Leaving the field is what marks the mob, and that mark has to outlast everything done below.
    TypeAndLeave("UnitCost", QStringLiteral("17"));
    EXPECT_TRUE(doc.Dirty());
    QTest::mouseClick(Button("RestoreBtn"), Qt::LeftButton);
    EXPECT_EQ(Text("UnitCost"), QStringLiteral("200"));
    EXPECT_TRUE(Name()->hasFocus());
    TypeAndLeave("UnitCost", QStringLiteral("18"));
    // Going one record forward and back reads record 3 again, so the typed 18 is lost without any
    // question.
    QTest::mouseClick(Button("FwdButton"), Qt::LeftButton);
    QTest::mouseClick(Button("BackButton"), Qt::LeftButton);
    EXPECT_EQ(Text("UnitCost"), QStringLiteral("200"));
    EXPECT_TRUE(doc.Dirty());
    // Dirty is set although the record is unchanged: it says that an edit was made, not that the
    // data differs.
    EXPECT_EQ(doc.Data().Units[3], vztest::SampleUnit());
}

// Guards the order of two steps in one click: the button takes focus, which makes the field
// correct itself, and only then does Commit read the fields.
TEST_F(UnitEditorTest, TypingThenClickingCommitRunsTheExitRuleFirst)
{
    // The field is deliberately not left here, so the click on Commit has to cause the exit.
    Type("UnitCost", QStringLiteral("300"));
    QTest::mouseClick(Button("CommitBtn"), Qt::LeftButton);
    EXPECT_EQ(Text("UnitCost"), QStringLiteral("255"));
    EXPECT_EQ(doc.Data().Units[3].Cost, 255);
}

TEST_F(UnitEditorTest, ShowingAgainRereadsTheDocument)
{
    Type("UnitCost", QStringLiteral("12"));
    QTest::keyClick(F("UnitCost"), Qt::Key_Escape); // Esc is Exit
    // Exit only hides the editor, so the same object can be shown again below.
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(doc.Data().Units[3].Cost, 200);
    EXPECT_FALSE(doc.Dirty()); // the typed field was not left
    // Changed while the editor is hidden, so the new cost can only appear if showing reads the
    // document again.
    doc.Change([](TMobData& d) { d.Units[3].Cost = 77; });
    ed->show();
    EXPECT_EQ(Text("UnitCost"), QStringLiteral("77"));
    ed->activateWindow();
    // A widget reports focus only while its window is active, so the focus check has to wait for
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ed));
    EXPECT_TRUE(Name()->hasFocus());
    QTest::mouseClick(Button("ExitBtn"), Qt::LeftButton);
    EXPECT_FALSE(ed->isVisible());
}

TEST_F(UnitEditorTest, ReadOnlyMode)
{
    // Opens the editor again in read-only mode, since the fixture starts with one that can edit.
    Open(true);
    for (QLineEdit* e : ed->findChildren<QLineEdit*>())
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    for (const char* b : {"CommitBtn", "RestoreBtn"})
        EXPECT_FALSE(Button(b)->isEnabled()) << b;
    EXPECT_FALSE(Tool("CutBtn")->isEnabled());
    EXPECT_FALSE(Tool("PasteBtn")->isEnabled());
    // Copy stays available because it does not change the record.
    EXPECT_TRUE(Tool("CopyBtn")->isEnabled());
    // Moving between records, help and the pick-list buttons work without write access, so they
    // stay enabled.
    for (const char* b : {"FwdButton", "HelpBtn", "ExitBtn", "ClassListBtn", "WpnSelectBtn1"})
        EXPECT_TRUE(Button(b)->isEnabled()) << b;
    QTest::keyClicks(F("UnitCost"), QStringLiteral("9"));
    EXPECT_EQ(Text("UnitCost"), QStringLiteral("200"));
    // Called directly because a disabled button would swallow the click, and the handlers
    // themselves must also refuse.
    ed->CutBtnClick(); // nothing happens, no chooser
    ed->PasteBtnClick();
    EXPECT_FALSE(doc.Dirty());
}

TEST_F(UnitEditorTest, RightButtonOnBackgroundOrGroupBoxRaisesMobWindow)
{
    for (const char* target : {"", "GroupBox1", "GroupBox2"}) {
        // The previous pass ended with the mob window in front, so the editor must be active again
        // before each press.
        ed->activateWindow();
        ASSERT_TRUE(vztest::WaitFor([&] { return QApplication::activeWindow() == ed; }));
        // A named target is looked up among the children, and otherwise the press goes to the
        // editor window itself.
        QWidget* w = *target ? ed->findChild<QWidget*>(QLatin1String(target)) : static_cast<QWidget*>(ed);
        // The point lies close to the lower left corner, to hit bare background and not a control
        // placed on it.
        QTest::mousePress(w, Qt::RightButton, {}, QPoint(2, w->height() - 3));
        // Activation arrives through the event loop, so it is waited for. The button is still down
        // at this point, so the press alone has to raise the window.
        EXPECT_TRUE(vztest::WaitFor([&] { return QApplication::activeWindow() == &owner; })) << target;
        QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(2, w->height() - 3));
    }
}

TEST_F(UnitEditorTest, AcceleratorLeavesTheFieldFirst)
{
    // Alt+C leaves the field as a click on Commit does: the year floor comes first.
    Type("UnitAvailable", QStringLiteral("7"));
    QTest::keyClick(F("UnitAvailable"), Qt::Key_C, Qt::AltModifier);
    // The commit may come after the key event has returned, so the test waits until the stored 42
    // has changed.
    ASSERT_TRUE(vztest::WaitFor([&] { return doc.Data().Units[3].AvailFrom != 42; }));
    EXPECT_EQ(Text("UnitAvailable"), QStringLiteral("50"));
    EXPECT_EQ(doc.Data().Units[3].AvailFrom, 50);
    EXPECT_TRUE(Name()->hasFocus());

    // A picture field missing a digit refuses, and Commit does not act.
    doc.Change([](TMobData& d) { d.Units[3].AvailFrom = 42; });
    // Showing the record again drops the 50 left in the field by the first half of the test.
    ed->ShowRecord(3);
    Type("UnitPicture", QStringLiteral("12"));
    QTest::keyClick(F("UnitPicture"), Qt::Key_C, Qt::AltModifier);
    // The refusal shows a message, and waiting for it makes sure the exit rule has run before the
    // record is checked.
    ASSERT_TRUE(vztest::WaitFor([&] { return !boxes.empty(); }));
    EXPECT_TRUE(vztest::WaitFor([&] { return F("UnitPicture")->hasFocus(); }));
    // The whole record can be compared because AvailFrom was set back to 42 above.
    EXPECT_EQ(doc.Data().Units[3], vztest::SampleUnit());
}

TEST_F(UnitEditorTest, TabRunsAlongTheRows)
{
    // Each weapon's number is followed by its own values, and the armour follows by kind. UnitName
    // stands at both ends, so the run must also wrap from the last field to the first.
    const char* const order[] = {
        "UnitName",        "UnitTypeNo",   "UnitNation",    "UnitMoveClass", "UnitCost",     "Unitcrew",
        "UnitSize",        "UnitSpeed",    "UnitSwim",      "UnitGraphic",   "UnitPicture",  "UnitAvailable",
        "UnitUnAvailable", "UnitEW",       "UnitRadio",     "UnitLift",      "UnitLoadCost", "UnitVision",
        "UnitFC",          "UnitRF",       "UnitStabilise", "UnitROF",       "UnitSD",       "UnitWpn1",
        "UnitWpn1HE",      "UnitWpn1AP",   "UnitWpn1sabot", "unitWpn1HEAT",  "UnitWpn2",     "UnitWpn2HE",
        "UnitWpn2AP",      "UnitWpn3",     "UnitWpn3HE",    "UnitWpn3AP",    "UnitWpn4",     "UnitWpn4HE",
        "UnitWpn4AP",      "UnitSteelHF",  "UnitSteelHS",   "UnitSteelHR",   "UnitSteelTF",  "UnitSteelTS",
        "UnitSteelTR",     "UnitSteelTop", "UnitHeatHF",    "UnitHeatHS",    "UnitHeatHR",   "UnitHeatTF",
        "UnitHeatTS",      "UnitHeatTR",   "UnitHeatTop",   "UnitSurvive",   "UnitReactHF",  "UnitReactHS",
        "UnitReactHR",     "UnitReactTF",  "UnitReactTS",   "UnitReactTR",   "UnitReactTop", "UnitName",
    };
    Name()->setFocus(Qt::TabFocusReason);
    for (const char* name : order) {
        // Stops at the first wrong field, as every later name would be out of step too.
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(name));
        // The key goes to whatever has focus, so the next field is found by the window's own Tab
        // order and not by this table.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Every field has been entered and left by now, and leaving one untouched must not mark the
    // mob.
    EXPECT_FALSE(doc.Dirty());
}
