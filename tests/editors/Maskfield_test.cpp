/*
 * Exercises the digit and name edit fields with real key, mouse, clipboard and focus events. A
 * field reports Exited only when focus leaves it for another widget in its window after typing or
 * pasting; setText counts as the program's own change and does not. That program text is also what
 * Esc restores. Five-digit fields additionally refuse to be left while incomplete. Tests that
 * depend on focus need the active window that FieldWindow sets up.
 */
#include "Maskfield.h"

#include "Boxrecorder.h"
#include "Modalanswer.h"
#include "Msgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace vz;

namespace {

// A window with two fields and a click-focus button, shown and active.
struct FieldWindow {
    QWidget win;
    TMaskField* field;
    TMaskField* other;
    QPushButton* button;
    // The layout hands the three widgets to win, which deletes them. The window must be active
    // before the field is focused, since a widget in an inactive window does not hold the keyboard
    // focus.
    explicit FieldWindow(TMaskKind kind)
    {
        auto* lay = new QVBoxLayout(&win);
        field = new TMaskField(kind);
        other = new TMaskField(TMaskKind::Right3);
        button = new QPushButton(QStringLiteral("Go"));
        // With click focus a press on the button takes the focus from the field, which is what
        // makes the click an exit.
        button->setFocusPolicy(Qt::ClickFocus);
        lay->addWidget(field);
        lay->addWidget(other);
        lay->addWidget(button);
        win.show();
        win.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&win));
        field->setFocus();
    }
};

} // namespace

TEST(Maskfield, ExitOnlyAfterTyping)
{
    FieldWindow w(TMaskKind::Right3);
    QSignalSpy exits(w.field, &TFieldEdit::Exited);
    w.field->setText(QStringLiteral("300"));
    EXPECT_FALSE(w.field->isModified());
    w.other->setFocus(Qt::TabFocusReason); // left untouched: no exit
    EXPECT_EQ(exits.count(), 0);

    // Arriving by Tab selects the text, so "42" replaces "300"; otherwise the three digits would
    // fill the room and the typing would be refused.
    w.field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.field, QStringLiteral("42"));
    EXPECT_TRUE(w.field->isModified());
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits.count(), 1);
    EXPECT_FALSE(w.field->isModified()); // cleared by the exit

    w.field->setFocus(Qt::TabFocusReason); // left again without typing
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits.count(), 1);
}

TEST(Maskfield, ClickOnButtonIsAnExitButOtherWindowIsNot)
{
    FieldWindow w(TMaskKind::Right2);
    QSignalSpy exits(w.field, &TFieldEdit::Exited);
    QTest::keyClicks(w.field, QStringLiteral("7"));

    // Opening a menu takes the focus only for a while, so the typed text has to stay pending and
    // the focus return once the menu closes.
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    menu.popup(w.win.mapToGlobal(QPoint(5, 5)));
    ASSERT_TRUE(vztest::WaitFor([&] { return menu.isVisible(); }));
    menu.close();
    EXPECT_EQ(exits.count(), 0); // a menu opened
    EXPECT_TRUE(vztest::WaitFor([&] { return w.field->hasFocus(); }));

    QWidget another;
    another.show();
    another.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&another));
    EXPECT_EQ(exits.count(), 0); // another window became active
    EXPECT_TRUE(w.field->isModified());

    // The typing was still pending after both interruptions, so the button click yields exactly
    // one exit.
    w.win.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.win));
    QTest::mouseClick(w.button, Qt::LeftButton);
    EXPECT_EQ(exits.count(), 1);
}

TEST(Maskfield, TakesOnlyDigitsInItsRoom)
{
    struct Case {
        TMaskKind kind;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {TMaskKind::Right2, "123", "12"},     {TMaskKind::Right3, "1a2b3c4", "123"},  {TMaskKind::Left3, "9999", "999"},
        {TMaskKind::Right4, "12345", "1234"}, {TMaskKind::Fixed5, "123456", "12345"}, {TMaskKind::Right3, "-+ .", ""},
    };
    // These fields are never shown, as the key events go straight to the widget. Characters that
    // are not digits are skipped without using up room: "1a2b3c4" gives "123".
    for (const Case& c : cases) {
        TMaskField f(c.kind);
        QTest::keyClicks(&f, QString::fromLatin1(c.typed));
        EXPECT_EQ(f.text(), QString::fromLatin1(c.text)) << c.typed;
    }
    EXPECT_TRUE(TMaskField(TMaskKind::Right2).alignment() & Qt::AlignRight);
    EXPECT_TRUE(TMaskField(TMaskKind::Left3).alignment() & Qt::AlignLeft);
}

TEST(Maskfield, PastedTextKeepsItsDigitsAndCountsAsTyping)
{
    FieldWindow w(TMaskKind::Right3);
    QSignalSpy exits(w.field, &TFieldEdit::Exited);
    w.field->setText(QStringLiteral("5"));
    w.field->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("a1b2"));
    w.field->paste();
    EXPECT_EQ(w.field->text(), QStringLiteral("12"));
    EXPECT_TRUE(w.field->isModified());
    // The paste replaces the shown text but not the remembered program text, so Esc could still
    // bring back "5".
    EXPECT_EQ(w.field->ProgramText(), QStringLiteral("5"));
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits.count(), 1);
}

TEST(Maskfield, StoredValueLongerThanMaskIsShownWhole)
{
    TMaskField f(TMaskKind::Right2);
    f.setText(QStringLiteral("150"));
    EXPECT_EQ(f.text(), QStringLiteral("150"));
    EXPECT_EQ(f.DigitRoom(), 3);
    f.setCursorPosition(3);
    QTest::keyClicks(&f, QStringLiteral("9")); // no digit beyond the shown ones
    EXPECT_EQ(f.text(), QStringLiteral("150"));
    // Room is worked out anew at each setText: it grew to 3 for "150" and falls back to the mask's
    // 2 for "7".
    f.setText(QStringLiteral("7"));
    EXPECT_EQ(f.DigitRoom(), 2);
}

TEST(Maskfield, FiveDigitFieldCannotBeLeftIncomplete)
{
    // Declared before the window, so message boxes are still recorded while the window is being
    // destroyed.
    vztest::TBoxRecorder rec;
    FieldWindow w(TMaskKind::Fixed5);
    QSignalSpy exits(w.field, &TFieldEdit::Exited);
    w.field->setText(QStringLiteral("00012"));
    w.field->selectAll();
    // Typing over the selection leaves "34", two digits of the five needed.
    QTest::keyClicks(w.field, QStringLiteral("34"));
    w.other->setFocus(Qt::TabFocusReason);
    // The message and the return of the focus may come only after setFocus has returned, so the
    // test waits for them.
    ASSERT_TRUE(vztest::WaitFor([&] { return !rec.Boxes.empty(); }));
    EXPECT_EQ(rec.Boxes[0].Text, QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
    EXPECT_EQ(rec.Boxes[0].Caption, QStringLiteral("Vizuzor"));
    EXPECT_TRUE(vztest::WaitFor([&] { return w.field->hasFocus(); }));
    EXPECT_EQ(exits.count(), 0);

    // A click on a button is refused too, and the button does not act.
    QSignalSpy clicks(w.button, &QPushButton::clicked);
    QTest::mouseClick(w.button, Qt::LeftButton);
    ASSERT_TRUE(vztest::WaitFor([&] { return rec.Boxes.size() == 2; }));
    // Gives a late click signal the time to arrive; without the wait a count of 0 would prove
    // little.
    QTest::qWait(20);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(w.field->hasFocus());

    // Esc gives back the text the program put in; then the field can be left.
    QTest::keyClick(w.field, Qt::Key_Escape);
    EXPECT_EQ(w.field->text(), QStringLiteral("00012"));
    w.other->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    EXPECT_EQ(rec.Boxes.size(), 2u);
    EXPECT_TRUE(w.other->hasFocus());
    // Esc also ends the pending change: the field is left without a message and without an exit.
    EXPECT_EQ(exits.count(), 0);
}

TEST(Maskfield, ClickSelectsAll)
{
    FieldWindow w(TMaskKind::Right3);
    w.field->setText(QStringLiteral("123"));
    // Focus is moved away first, so that the click is what brings it back to the field.
    w.other->setFocus();
    QTest::mouseClick(w.field, Qt::LeftButton, {}, QPoint(5, w.field->height() / 2));
    EXPECT_EQ(w.field->selectedText(), QStringLiteral("123"));
}

TEST(Maskfield, NameFieldTakesFifteenLatin1Characters)
{
    TNameField f;
    QTest::keyClicks(&f, QStringLiteral("Panzer IV Ausf H2"));
    // The fifteenth character is the blank after "Ausf"; it is kept, and "H2" is refused.
    EXPECT_EQ(f.text(), QStringLiteral("Panzer IV Ausf "));
    f.clear();
    // Inserted text is filtered like typed text: 0x20AC is outside Latin-1 and drops out, while
    // the characters around it stay.
    f.insert(QStringLiteral("T") + QChar(0x20AC) + QStringLiteral("34"));
    EXPECT_EQ(f.text(), QStringLiteral("T34"));
    EXPECT_TRUE(f.isModified());
}
