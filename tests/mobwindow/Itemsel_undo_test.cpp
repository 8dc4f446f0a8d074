// Undo and redo through the mob window and its editors: every kind of step taken
// back and taken again to the exact bytes, Dirty as the file stands, the keys in
// editor fields and in the window, and the buttons' hints.
#include "Editorframe.h"
#include "Formvwr.h"
#include "Itemsel.h"
#include "Unitvwr.h"
#include "Wpnvwr.h"

#include "Boxrecorder.h"
#include "Mobcodec.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Modalanswer.h"
#include "Msgbox.h"
#include "Pastebuf.h"
#include "Pastedlg.h"
#include "Testdir.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using vz::TMultPageDlg;

QListWidget* List(QWidget& w, const char* name) { return w.findChild<QListWidget*>(name); }
QPushButton* Button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
QLineEdit* Field(QWidget* editor, const char* name) { return editor->findChild<QLineEdit*>(name); }

void Activate(QWidget* w)
{
    w->activateWindow();
    EXPECT_TRUE(vztest::WaitFor([w] { return QApplication::activeWindow() == w; }));
}

// Mob 3 and mob 4 on disk, each open in its own window.
struct TwoMobs {
    vztest::TBoxRecorder Boxes; // every box answered Yes, or Save
    vztest::TestDir Dir;
    QWidget Main;
    QPointer<TMultPageDlg> A, B;
    TwoMobs()
    {
        vz::ResetPasteBuffers();
        A = Open(3, "Syria");
        B = Open(4, "Iraq");
    }
    ~TwoMobs()
    {
        delete A.data();
        delete B.data();
        vz::ResetPasteBuffers();
    }
    QPointer<TMultPageDlg> Open(int number, const char* nation)
    {
        vz::TMobData data;
        data.Units[12].Name = "MBT W";
        data.Units[12].Cost = 40;
        data.Weapons[3].Name = "Gun";
        data.Formations[5].Name = "Platoon";
        data.Formations[5].Slots[1] = 12;
        EXPECT_TRUE(vz::WriteMobFile(data, number, Dir.Path()).Ok);
        auto* w = new TMultPageDlg(&Main);
        EXPECT_TRUE(w->FormCreate());
        auto doc = std::make_unique<vz::TMobDocument>(number, Dir.Path());
        EXPECT_TRUE(doc->Load().Ok);
        w->InitMob(std::move(doc), vz::MobShortName(number) + " - " + nation, number, &Main, true, true);
        w->show();
        return w;
    }
    static QByteArray Bytes(TMultPageDlg* w) { return vz::EncodeMob(w->Document().Data()); }
};

vz::TEditorFrame* Editor(TMultPageDlg* w, int page)
{
    if (page == 0)
        return w->UnitEditor();
    if (page == 1)
        return w->WpnEditor();
    return w->FormEditor();
}

const char* NameField(int page) { return page == 0 ? "UnitName" : page == 1 ? "WeaponName" : "FormName"; }

// Shows record n in the page's editor, as Edit on its line does.
vz::TEditorFrame* Show(TMultPageDlg* w, int page, int n)
{
    w->findChild<QTabBar*>("TabSet")->setCurrentIndex(page);
    QListWidget* list = List(*w, page == 0 ? "ListBoxUnit" : page == 1 ? "ListBoxWpn" : "ListBoxForm");
    list->setCurrentRow(n - 1);
    w->EditBtnClick();
    return Editor(w, page);
}

void CommitName(TMultPageDlg* w, int page, int n, const QString& name)
{
    vz::TEditorFrame* e = Show(w, page, n);
    Field(e, NameField(page))->setText(name);
    e->CommitBtnClick();
}

// Ctrl+Z in field as long as the field has typing of its own to undo; returns how often.
int UndoFieldTyping(QLineEdit* field)
{
    int n = 0;
    while (field->isUndoAvailable() && n < 20) {
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        ++n;
    }
    return n;
}

void ChooseBuffer(QWidget* modal)
{
    auto* d = qobject_cast<vz::TPasterDlg*>(modal);
    ASSERT_NE(d, nullptr);
    d->ListBox1->setCurrentRow(0);
    d->OKBtnClick();
}

TEST(ItemselUndo, EveryKindOfStepIsUndoneAndRedoneToTheExactBytes)
{
    TwoMobs m;
    struct State {
        QByteArray Bytes;
        QString UndoHint; // the Undo button's hint in this state
    };
    std::vector<State> states {{TwoMobs::Bytes(m.A), "Nothing to undo (Ctrl+Z)"}};
    const auto took = [&](const char* hint) {
        states.push_back({TwoMobs::Bytes(m.A), QString::fromLatin1(hint) + " (Ctrl+Z)"});
    };

    CommitName(m.A, 0, 12, "MBT X");
    took("Undo commit of unit 12 MBT X");
    CommitName(m.A, 1, 3, "Gun X");
    ASSERT_TRUE(m.A->SaveMob());
    took("Undo commit of weapon 3 Gun X"); // state 2, saved

    Show(m.A, 2, 5)->CommitBtnClick(); // changes no byte: no step, but a commit marks the mob
    EXPECT_EQ(Button(*m.A, "UndoBtn")->toolTip(), states.back().UndoHint);
    EXPECT_TRUE(m.A->Dirty());
    CommitName(m.A, 2, 5, "Company");
    took("Undo commit of formation 5 Company");

    auto chooser = vztest::AnswerNextModal(ChooseBuffer);
    vz::TEditorFrame* units = Show(m.A, 0, 12);
    units->CutBtnClick();
    ASSERT_TRUE(chooser->Seen);
    units->CommitBtnClick();
    took("Undo commit of unit 12"); // the cut record has no name

    for (size_t i = states.size() - 1; i > 0; --i) {
        EXPECT_EQ(Button(*m.A, "UndoBtn")->toolTip(), states[i].UndoHint);
        QTest::mouseClick(Button(*m.A, "UndoBtn"), Qt::LeftButton);
        EXPECT_EQ(TwoMobs::Bytes(m.A), states[i - 1].Bytes) << "undo to state " << i - 1;
        // The saved state is clean; the state before it differs from the file now.
        const bool dirty = i - 1 != 2;
        EXPECT_EQ(m.A->Dirty(), dirty) << i - 1;
        EXPECT_EQ(m.A->windowTitle().endsWith(" *"), dirty) << "caption at once, " << i - 1;
        EXPECT_EQ(Button(*m.A, "SaveBtn")->isEnabled(), dirty) << i - 1;
    }
    EXPECT_FALSE(Button(*m.A, "UndoBtn")->isEnabled());
    EXPECT_EQ(List(*m.A, "ListBoxUnit")->item(11)->text(), "012 - MBT W"); // the lists at once
    EXPECT_EQ(Field(m.A->UnitEditor(), "UnitName")->text(), "MBT W"); // and the editor on unit 12
    EXPECT_EQ(Button(*m.A, "RedoBtn")->toolTip(), "Redo commit of unit 12 MBT X (Ctrl+Shift+Z or Ctrl+Y)");
    for (size_t i = 1; i < states.size(); ++i) {
        QTest::mouseClick(Button(*m.A, "RedoBtn"), Qt::LeftButton);
        EXPECT_EQ(TwoMobs::Bytes(m.A), states[i].Bytes) << "redo to state " << i;
        EXPECT_EQ(m.A->Dirty(), i != 2) << i;
    }
    EXPECT_FALSE(Button(*m.A, "RedoBtn")->isEnabled());
    EXPECT_EQ(List(*m.A, "ListBoxUnit")->item(11)->text(), "012 - ");

    // The cut record pasted and committed into the other mob: a step of that mob only.
    const QByteArray bBefore = TwoMobs::Bytes(m.B);
    chooser = vztest::AnswerNextModal(ChooseBuffer);
    vz::TEditorFrame* bUnits = Show(m.B, 0, 7);
    bUnits->PasteBtnClick();
    ASSERT_TRUE(chooser->Seen);
    bUnits->CommitBtnClick();
    EXPECT_EQ(m.B->Document().Data().Units[7].Name.Str(), "MBT X");
    const QByteArray bAfter = TwoMobs::Bytes(m.B);
    EXPECT_EQ(Button(*m.B, "UndoBtn")->toolTip(), "Undo commit of unit 7 MBT X (Ctrl+Z)");
    m.B->UndoBtnClick();
    EXPECT_EQ(TwoMobs::Bytes(m.B), bBefore);
    EXPECT_FALSE(m.B->Dirty()); // back at the file as read
    EXPECT_EQ(Field(bUnits, "UnitName")->text(), QString());
    m.B->RedoBtnClick();
    EXPECT_EQ(TwoMobs::Bytes(m.B), bAfter);
    EXPECT_TRUE(m.B->Dirty());
    EXPECT_EQ(TwoMobs::Bytes(m.A), states.back().Bytes); // the first mob is untouched

    // The new version loaded from disk is one step; undone, the mob differs from
    // the file just read.
    vz::TMobData disk = m.A->Document().Data();
    disk.Units[1].Name = "Newer";
    ASSERT_TRUE(vz::WriteMobFile(disk, 3, m.Dir.Path()).Ok);
    ASSERT_TRUE(m.A->Document().Load(/*newVersion=*/true).Ok);
    EXPECT_EQ(Button(*m.A, "UndoBtn")->toolTip(), "Undo loading the new version from disk (Ctrl+Z)");
    m.A->UndoBtnClick();
    EXPECT_EQ(TwoMobs::Bytes(m.A), states.back().Bytes);
    EXPECT_TRUE(m.A->Dirty());
    EXPECT_EQ(List(*m.A, "ListBoxUnit")->item(0)->text(), "001 - ");
    m.A->RedoBtnClick();
    EXPECT_EQ(TwoMobs::Bytes(m.A), vz::EncodeMob(disk));
    EXPECT_FALSE(m.A->Dirty());
    EXPECT_EQ(List(*m.A, "ListBoxUnit")->item(0)->text(), "001 - Newer");
}

// Typing in another record of an editor is still held after an undo, so the mob
// stays changed; typing in the record undone is replaced, as navigation does.
TEST(ItemselUndo, UndoReplacesTheTypingOfItsRecordOnly)
{
    TwoMobs m;
    CommitName(m.A, 0, 12, "MBT X");
    vz::TEditorFrame* weapons = Show(m.A, 1, 3);
    QLineEdit* name = Field(weapons, "WeaponName");
    QTest::keyClicks(name, "typed");
    const QString typed = name->text();
    m.A->UndoBtnClick();
    EXPECT_EQ(m.A->Document().Data().Units[12].Name.Str(), "MBT W");
    EXPECT_TRUE(m.A->Dirty()); // the weapon editor holds typing
    EXPECT_EQ(name->text(), typed);

    m.A->RedoBtnClick();
    QTest::keyClicks(Field(Show(m.A, 0, 12), "UnitName"), "Y");
    weapons->RestoreBtnClick(); // the weapon typing is thrown away
    m.A->UndoBtnClick();
    EXPECT_EQ(Field(m.A->UnitEditor(), "UnitName")->text(), "MBT W");
    EXPECT_FALSE(m.A->Dirty()); // the unit typing went with the record shown again
}

TEST(ItemselUndo, CtrlZInAFieldUndoesItsTypingFirstThenTheStep)
{
    TwoMobs m;
    vz::TEditorFrame* e = Show(m.A, 0, 12);
    Activate(e);
    QLineEdit* name = Field(e, "UnitName");
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClicks(name, "MBT X");
    QTest::keyClick(name, Qt::Key_C, Qt::AltModifier); // Commit; the unit editor keeps its fields
    ASSERT_TRUE(vztest::WaitFor([&] { return m.A->Document().Data().Units[12].Name.Str() == "MBT X"; }));
    EXPECT_FALSE(name->isUndoAvailable()); // committed typing is no longer the field's own

    QTest::keyClicks(name, "Y");
    EXPECT_GE(UndoFieldTyping(name), 1);
    EXPECT_EQ(name->text(), "MBT X"); // the typing was undone
    EXPECT_EQ(m.A->Document().Data().Units[12].Name.Str(), "MBT X"); // not the step
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m.A->Document().Data().Units[12].Name.Str(), "MBT W"); // now the step
    EXPECT_EQ(name->text(), "MBT W");
    EXPECT_FALSE(m.A->Dirty());

    for (const auto mods : {Qt::ControlModifier | Qt::ShiftModifier, Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        const Qt::Key key = mods & Qt::ShiftModifier ? Qt::Key_Z : Qt::Key_Y;
        QTest::keyClick(name, key, mods);
        EXPECT_EQ(m.A->Document().Data().Units[12].Name.Str(), "MBT X") << key;
        EXPECT_EQ(name->text(), "MBT X");
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(name->text(), "MBT W");
    }

    // In the mob window itself: with the focus on a button, and in the find field
    // once its own typing is undone.
    Activate(m.A);
    Button(*m.A, "EditBtn")->setFocus();
    QTest::keyClick(Button(*m.A, "EditBtn"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m.A->Document().Data().Units[12].Name.Str(), "MBT X");
    auto* find = m.A->findChild<QLineEdit*>("FindEdit");
    find->setFocus();
    QTest::keyClicks(find, "12");
    EXPECT_GE(UndoFieldTyping(find), 1);
    EXPECT_EQ(find->text(), QString());
    EXPECT_EQ(m.A->Document().Data().Units[12].Name.Str(), "MBT X");
    QTest::keyClick(find, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m.A->Document().Data().Units[12].Name.Str(), "MBT W");
}

TEST(ItemselUndo, AReadOnlyWindowTakesNoStep)
{
    TwoMobs m;
    vz::TMobData disk = m.A->Document().Data();
    disk.Units[1].Name = "Newer";
    ASSERT_TRUE(vz::WriteMobFile(disk, 3, m.Dir.Path()).Ok);
    auto doc = std::make_unique<vz::TMobDocument>(3, m.Dir.Path());
    auto* w = new TMultPageDlg(&m.Main);
    ASSERT_TRUE(w->FormCreate());
    w->InitMob(std::move(doc), "MOB03 - Syria (Read Only)", 5, &m.Main, false, true);
    ASSERT_TRUE(w->Document().Load(/*newVersion=*/true).Ok); // a new version is a step
    EXPECT_FALSE(Button(*w, "UndoBtn")->isEnabled());
    w->UndoBtnClick();
    EXPECT_EQ(w->Document().Data().Units[1].Name.Str(), "Newer");
    EXPECT_FALSE(w->Dirty());
    delete w;
}

} // namespace

namespace {

// Past the history's bound the oldest steps go, and the Undo hint says so, down to
// the point where nothing is left to undo.
TEST(ItemselUndo, TheUndoHintSaysWhenTheOldestStepsWereDropped)
{
    TwoMobs m;
    vz::TUnitRec u = m.A->Document().Data().Units[12];
    for (size_t i = 0; i <= vz::MaxUndoSteps; ++i) {
        u.Cost = uint8_t(i % 2 ? 40 : 41);
        m.A->Document().CommitUnit(12, u);
    }
    EXPECT_EQ(Button(*m.A, "UndoBtn")->toolTip(), "Undo commit of unit 12 MBT W; the oldest step was dropped (Ctrl+Z)");
    while (m.A->Document().CanUndo())
        m.A->UndoBtnClick();
    EXPECT_EQ(Button(*m.A, "UndoBtn")->toolTip(), "Nothing to undo; the oldest step was dropped (Ctrl+Z)");
    EXPECT_EQ(Button(*m.B, "UndoBtn")->toolTip(), "Nothing to undo (Ctrl+Z)");
}

} // namespace
