// The Timeline window of a mob: its rows and groups, the rows a change of the
// document repaints, opening a record from a row, the year cursor and its counts,
// and the picture it saves.
#include "Timeline.h"
#include "Timelinemodel.h"

#include "Formvwr.h"
#include "Itemsel.h"
#include "Mobdoc.h"
#include "Testdir.h"
#include "Unitvwr.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QSvgRenderer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using vz::TTimelineModel;

// Units 1 and 2 main battle tanks (class 13), unit 3 infantry (class 1); formation 5
// a platoon of units 1 and 3 from 1965, formation 6 a company holding it; formation
// 7 with its years reversed.
vz::TMobData Fixture()
{
    vz::TMobData d;
    auto unit = [&](int n, const char* name, int cls, int from, int until) {
        d.Units[n].Name = name;
        d.Units[n].ClassId = uint8_t(cls);
        d.Units[n].AvailFrom = uint8_t(from);
        d.Units[n].AvailUntil = uint8_t(until);
        d.Units[n].Cost = uint8_t(100 + n);
    };
    unit(1, "T-72A", 13, 72, 90);
    unit(2, "T-80", 13, 80, 99);
    unit(3, "Rifles", 1, 50, 99);
    auto form = [&](int n, const char* name, int page, int from, int until) {
        d.Formations[n].Name = name;
        d.Formations[n].Category = uint8_t(page);
        d.Formations[n].AvailFrom = uint8_t(from);
        d.Formations[n].AvailUntil = uint8_t(until);
    };
    form(5, "Tank Plt", 1, 65, 95);
    d.Formations[5].Slots[1] = 1;
    d.Formations[5].Slots[2] = 3;
    form(6, "Tank Coy", 1, 70, 99);
    d.Formations[6].Slots[1] = 3;
    d.Formations[6].Slots[2] = 1005;
    form(7, "Odd HQ", 2, 90, 60);
    return d;
}

// A mob window over the fixture with its Timeline open.
struct Window {
    vztest::TestDir Dir;
    QWidget Main;
    QPointer<vz::TMultPageDlg> W;
    vz::TTimelineDlg* T = nullptr;
    Window()
    {
        W = new vz::TMultPageDlg(&Main);
        auto doc = std::make_unique<vz::TMobDocument>(11, Dir.Path());
        doc->SetLoaded(Fixture(), {});
        W->InitMob(std::move(doc), "MOB11 - USSR/CIS/Russia", 1, &Main, true, true);
        W->show();
        W->TimelineBtnClick();
        T = W->Timeline();
        EXPECT_TRUE(T && T->isVisible());
    }
    ~Window() { delete W.data(); }
    vz::TMobDocument& Doc() { return W->Document(); }
    QStringList Texts(int page) const
    {
        QStringList out;
        const TTimelineModel* m = T->Model(page);
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r).data().toString();
        return out;
    }
};

} // namespace

TEST(Timeline, RowsStandUnderTheirGroupsAndReadAsTheyShow)
{
    Window w;
    EXPECT_EQ(w.T->windowTitle(), "Timeline: " + w.W->windowTitle());
    EXPECT_EQ(w.Texts(0),
              (QStringList {"Infantry", "003 - Rifles, 1950 to 1999", "Main Battle Tank", "001 - T-72A, 1972 to 1990",
                            "002 - T-80, 1980 to 1999"}));
    const QStringList forms = w.Texts(1);
    ASSERT_EQ(forms.size(), 5); // two pages, three formations
    EXPECT_EQ(forms[1], "005 - Tank Plt, 1965 to 1995, members missing 1965 to 1971, 1991 to 1995");
    EXPECT_EQ(forms[2], "006 - Tank Coy, 1970 to 1999, members missing 1970 to 1971, 1991 to 1999");
    EXPECT_TRUE(forms[4].startsWith("007 - Odd HQ, 1990 to 1960, years reversed")) << forms[4].toStdString();
    // The hint of a unit: name, class, years, cost; of a formation: what is missing.
    const QString unitHint = w.T->Model(0)->index(3).data(Qt::ToolTipRole).toString();
    EXPECT_EQ(unitHint, "001 - T-72A\nClass: Main Battle Tank\nYears: 1972 to 1990\nCost: 101");
    const QString formHint = w.T->Model(1)->index(1).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(formHint.contains("unit 001 - T-72A not before 1972")) << formHint.toStdString();
    // Headings can be passed over but not chosen; the keyboard starts on the first record.
    EXPECT_FALSE(w.T->Model(0)->flags(w.T->Model(0)->index(0)) & Qt::ItemIsSelectable);
    EXPECT_EQ(w.T->View(0)->currentIndex().row(), 1);
    EXPECT_EQ(w.T->View(1)->currentIndex().row(), 1);
}

TEST(Timeline, AChangeRepaintsTheRowsItConcernsOnly)
{
    Window w;
    TTimelineModel* units = w.T->Model(0);
    TTimelineModel* forms = w.T->Model(1);
    struct Step {
        const char* What;
        std::function<void()> Act;
        int Units, Formations; // rows reported changed
    };
    vz::TMobData newer = w.Doc().Data();
    newer.Units[3].Name = "Guards";
    const Step steps[] = {
        {"a unit's cost",
         [&] {
             vz::TUnitRec u = w.Doc().Data().Units[2];
             u.Cost = 7;
             w.Doc().CommitUnit(2, u);
         },
         0, 0}, // nothing drawn changes; the hint is read when shown
        {"a unit's years",
         [&] {
             vz::TUnitRec u = w.Doc().Data().Units[1];
             u.AvailFrom = 60;
             w.Doc().CommitUnit(1, u);
         },
         1, 2}, // unit 1, and the platoon and company holding it
        {"undo", [&] { w.W->UndoBtnClick(); }, 1, 2},
        {"a formation's name",
         [&] {
             vz::TFormationRec f = w.Doc().Data().Formations[6];
             f.Name = "Guards Coy";
             w.Doc().CommitFormation(6, f);
         },
         0, 1},
        // The version on disk has unit 3 renamed, and formation 6 as it was.
        {"a new version", [&] { w.Doc().LoadNewVersion(newer, {}); }, 1, 1},
    };
    for (const Step& s : steps) {
        const int u0 = units->RowsReported(), f0 = forms->RowsReported();
        s.Act();
        EXPECT_EQ(units->RowsReported() - u0, s.Units) << s.What;
        EXPECT_EQ(forms->RowsReported() - f0, s.Formations) << s.What;
    }
    EXPECT_EQ(units->index(1).data().toString(), "003 - Guards, 1950 to 1999");
    // A record emptied takes its row away: the rows are made again.
    vz::TUnitRec gone;
    w.Doc().CommitUnit(2, gone);
    EXPECT_EQ(units->rowCount(), 4);
    EXPECT_EQ(units->RowOf(2), -1);
}

TEST(Timeline, DoubleClickAndReturnShowTheRecordInItsEditor)
{
    Window w;
    QListView* units = w.T->View(0);
    w.T->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.T));
    const QModelIndex t80 = w.T->Model(0)->index(w.T->Model(0)->RowOf(2));
    units->setCurrentIndex(t80);
    units->setFocus();
    QTest::keyClick(units, Qt::Key_Return);
    ASSERT_TRUE(w.W->UnitEditor()->isVisible());
    EXPECT_EQ(w.W->UnitEditor()->CurIndex(), 2);

    w.T->SetCurrentPage(1);
    QListView* forms = w.T->View(1);
    const QModelIndex coy = w.T->Model(1)->index(w.T->Model(1)->RowOf(6));
    forms->scrollTo(coy);
    const QPoint at = forms->visualRect(coy).center();
    QTest::mouseClick(forms->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(forms->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(w.W->FormEditor()->isVisible());
    EXPECT_EQ(w.W->FormEditor()->CurIndex(), 6);
}

TEST(Timeline, TheYearCursorCountsWhatTheYearHas)
{
    Window w;
    struct Case {
        int Year;
        const char* Count;
    };
    for (const Case c : {Case {1960, "1960: 1 units and 0 formations available"},
                         Case {1975, "1975: 2 units and 2 formations available"},
                         Case {1985, "1985: 3 units and 2 formations available"},
                         Case {2030, "1999: 2 units and 1 formations available"}}) { // held to the axis
        w.T->SetYear(c.Year);
        EXPECT_EQ(w.T->CountText(), c.Count) << c.Year;
    }
    // From the keyboard on the axis.
    auto* axis = w.T->findChild<QWidget*>("UnitsAxis");
    axis->setFocus();
    QTest::keyClick(axis, Qt::Key_Left);
    EXPECT_EQ(w.T->Year(), 1998);
    QTest::keyClick(axis, Qt::Key_Home);
    EXPECT_EQ(w.T->Year(), 1950);
}

TEST(Timeline, SavePictureWritesThePageWholeOrNothing)
{
    Window w;
    const int rows = w.T->Model(1)->rowCount();
    const QSize size = vz::TimelinePageSize(rows, w.T->Model(1)->Axis());
    w.T->SetCurrentPage(1);
    const QString png = w.Dir.File("forms.png"), svg = w.Dir.File("forms.SVG");
    ASSERT_TRUE(w.T->SavePictureTo(png).Ok);
    const QImage image(png);
    EXPECT_EQ(image.size(), size);
    ASSERT_TRUE(w.T->SavePictureTo(svg).Ok);
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), size);

    const QString nowhere = w.Dir.File("missing/forms.png");
    const vz::TFileResult r = w.T->SavePictureTo(nowhere);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Message.contains(nowhere)) << r.Message.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(Timeline, TheTitleFollowsTheMobWindowAndTheWindowGoesWithIt)
{
    Window w;
    vz::TUnitRec u = w.Doc().Data().Units[3];
    u.Name = "Guards";
    w.Doc().CommitUnit(3, u);
    EXPECT_TRUE(w.T->windowTitle().endsWith(" *"));
    EXPECT_EQ(w.T->windowTitle(), "Timeline: " + w.W->windowTitle());
    // Ctrl+L shows the same window again.
    w.T->close();
    w.W->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.W));
    QTest::keyClick(w.W, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(w.W->Timeline(), w.T);
    EXPECT_TRUE(w.T->isVisible());
    QPointer<vz::TTimelineDlg> t = w.T;
    w.W->CloseDiscarding();
    EXPECT_TRUE(t.isNull());
}
