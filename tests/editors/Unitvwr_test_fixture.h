/*
 * Sets up the state each unit editor test starts from and supplies the helpers that drive the
 * editor by object name. SetUp resets the shared paste buffers and points the picture directory at
 * a temporary folder before Open builds the editor on record 3; TearDown deletes the editor first
 * and then puts both globals back. The widget helpers look up their targets through ed at each
 * call, so they follow whichever editor Open made last. ChooseEntry is meant to run inside a modal
 * answer, on the chooser widget it is handed.
 */
#pragma once
// A unit editor on a small document built in code, shown and active, with message
// boxes recorded and the picture directory in a temporary folder.
#include "Boxrecorder.h"
#include "Editorsettings.h"
#include "Msgbox.h"
#include "Pastebuf.h"
#include "Pastedlg.h"
#include "Testdir.h"
#include "Testdoc.h"
#include "Unitvwr.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vztest {

// A unit with a distinct value in every field.
inline vz::TUnitRec SampleUnit()
{
    vz::TUnitRec u;
    u.Name = "Tiger I";
    u.ClassId = 12;
    u.Graphic = 1000;
    u.Picture = 40000;
    u.Size = 5;
    u.Men = 150;
    for (int i = 1; i <= 4; ++i) {
        u.Wpn[i] = uint8_t(i * 3);
        u.WpnHE[i] = uint8_t(10 + i);
        u.WpnAP[i] = uint8_t(20 + i);
    }
    u.Speed = 31;
    // The tens digit tells the arrays apart: steel 41 to 47, heat 51 to 57, reactive 61 to 67, so
    // a mix-up of array or index shows in a comparison.
    for (int i = 1; i <= 7; ++i) {
        u.SteelArmour[i] = uint8_t(40 + i);
        u.HeatArmour[i] = uint8_t(50 + i);
        u.ReactiveArmour[i] = uint8_t(60 + i);
    }
    u.Radio = 72;
    u.AvailFrom = 42;
    u.AvailUntil = 45;
    u.Cost = 200;
    u.Nation = 7;
    u.FireControl = 81;
    u.SabotAmmo = 82;
    u.HeatAmmo = 83;
    u.Stabiliser = 84;
    u.Survive = 85;
    u.Vision = 86;
    u.SwimSpeed = 87;
    u.SmokeDischargers = 88;
    u.RateOfFire = 89;
    u.Lift = 90;
    u.LoadCost = 91;
    u.EW = 92;
    u.Rangefinder = 93;
    u.MoveClass = 2;
    return u;
}

// Units "U1".."U249" (unit 3 the sample), weapons prefix + number.
inline std::unique_ptr<vz::TMobData> MakeMob(const char* weaponPrefix)
{
    auto mob = std::make_unique<vz::TMobData>();
    for (int i = 1; i <= vz::MaxUnits; ++i)
        mob->Units[i].Name = ("U" + std::to_string(i)).c_str();
    for (int i = 1; i <= vz::MaxWeapons; ++i)
        mob->Weapons[i].Name = (weaponPrefix + std::to_string(i)).c_str();
    // Must follow the naming loop, which would otherwise overwrite "Tiger I" with "U3".
    mob->Units[3] = SampleUnit();
    return mob;
}

class UnitEditorTest : public ::testing::Test {
protected:
    QWidget owner;
    TTestDoc doc {*MakeMob("Wpn")};
    vz::TUnitViewerDlg* ed = nullptr;
    vztest::TBoxRecorder recorder;
    // A live view of the recorder's list; recorder has to stay declared above it, because members
    // are initialised in declaration order.
    std::vector<vz::TBoxRecord>& boxes = recorder.Boxes;
    TestDir pix;

    void SetUp() override
    {
        vz::ResetPasteBuffers();
        vz::SetPixDir(pix.Path());
        owner.setWindowTitle(QStringLiteral("mob window"));
        owner.show();
        Open(false);
    }
    void TearDown() override
    {
        delete ed;
        vz::SetPixDir(QStringLiteral("c:\\steel2\\pic"));
        vz::ResetPasteBuffers();
    }

    void Open(bool readOnly, int record = 3)
    {
        // Null on the first call, where delete does nothing. A later call destroys the old editor,
        // so widget pointers taken from it earlier are dead.
        delete ed;
        ed = new vz::TUnitViewerDlg(&owner);
        ed->InitViewer(doc.Document, QStringLiteral("/data/MOB05 - Germany"), readOnly, &owner, true);
        ed->ShowRecord(record);
        ed->show();
        ed->activateWindow();
        // A failed assertion leaves Open only; googletest skips the body after a fatal failure in
        // SetUp, but a test that calls Open itself runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ed));
    }

    vz::TMaskField* F(const char* name) const { return ed->findChild<vz::TMaskField*>(QLatin1String(name)); }
    QLineEdit* Name() const { return ed->findChild<QLineEdit*>(QStringLiteral("UnitName")); }
    QString Text(const char* name) const { return F(name)->text(); }
    QString Label(const char* name) const { return ed->findChild<QLabel*>(QLatin1String(name))->text(); }
    QPushButton* Button(const char* name) const { return ed->findChild<QPushButton*>(QLatin1String(name)); }
    QToolButton* Tool(const char* name) const { return ed->findChild<QToolButton*>(QLatin1String(name)); }
    int Shown() const { return Label("UnitNumber").toInt(); }

    // Types text over the whole field (empty text: deletes it), the focus staying there.
    void Type(QLineEdit* f, const QString& text)
    {
        f->setFocus(Qt::TabFocusReason);
        f->selectAll();
        // keyClicks sends nothing for an empty string and the old text would stay, so a key has to
        // delete the selection.
        if (text.isEmpty())
            QTest::keyClick(f, Qt::Key_Delete);
        else
            QTest::keyClicks(f, text);
    }
    void Type(const char* name, const QString& text) { Type(F(name), text); }
    // Moves the focus to a field that exits nothing.
    void Leave() { F("UnitSurvive")->setFocus(Qt::TabFocusReason); }
    void TypeAndLeave(const char* name, const QString& text)
    {
        Type(name, text);
        Leave();
    }
};

// Answers the buffer chooser by choosing entry n (1..24) and pressing OK.
inline void ChooseEntry(QWidget* w, int n)
{
    auto* d = qobject_cast<vz::TPasterDlg*>(w);
    ASSERT_NE(d, nullptr);
    // Rows count from 0 and entries from 1, so entry 24 is row 23.
    d->ListBox1->setCurrentRow(n - 1);
    d->OKBtnClick();
}

} // namespace vztest
