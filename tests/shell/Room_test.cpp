// Room for the texts: at a 10-point desktop font no button caption, tab, label or
// column heading of any window is narrower than the text it shows.
#include "Maindlg.h"

#include "About.h"
#include "Claslist.h"
#include "Cntrylst.h"
#include "Formsel.h"
#include "Formvwr.h"
#include "Ftypsel.h"
#include "Itemsel.h"
#include "Mcsel.h"
#include "Mover.h"
#include "Namedctl.h"
#include "Options.h"
#include "Pastedlg.h"
#include "Paster.h"
#include "Reftables.h"
#include "Selfpag.h"
#include "Shellfix.h"
#include "Unitsel.h"
#include "Unitvwr.h"
#include "Wpclst.h"
#include "Wpnlist.h"
#include "Wpnvwr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Measures text in the widget's own font, line by line, and returns the width of the widest line,
// because a caption with line breaks needs room for its longest line and not for the sum. Empty
// text splits into one empty line and gives 0.
int TextWidth(const QWidget* w, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

// Every visible control of window whose text does not fit, as "window/control".
QStringList CutTexts(QWidget* window)
{
    QStringList cut;
    auto where = [window](const QWidget* w, const QString& what) {
        return window->objectName() + "/" + (w->objectName().isEmpty() ? what : w->objectName()) + " ";
    };
    // findChildren searches the whole tree below the window, so controls inside pages and frames
    // are reached too. Those on a page that is not showing fail isVisible() and are passed over.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        const QString text = vz::ShownCaption(b->text());
        // The 4 pixels are slack for the button's edges: a caption 60 wide needs a button of at
        // least 64. Buttons with no caption have nothing to cut.
        if (b->isVisible() && !text.isEmpty() && b->width() < TextWidth(b, text) + 4)
            cut << where(b, text) + text;
    }
    for (QLabel* l : window->findChildren<QLabel*>()) {
        // Wrapped and rich-text labels are left out because the plain width of their raw text says
        // nothing about how they are laid out. Auto-format text counts as rich as soon as Qt would
        // render it so.
        if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            continue;
        // QLabel treats an ampersand as a shortcut mark when it has a buddy and otherwise shows it
        // as it stands, so just the first kind is measured through ShownCaption.
        const QString text = l->buddy() ? vz::ShownCaption(l->text()) : l->text();
        if (l->contentsRect().width() < TextWidth(l, text))
            cut << where(l, text) + text;
    }
    for (QTabBar* t : window->findChildren<QTabBar*>())
        for (int i = 0; t->isVisible() && i < t->count(); ++i)
            if (t->tabRect(i).width() < TextWidth(t, vz::ShownCaption(t->tabText(i))) + 8)
                cut << where(t, "tabs") + t->tabText(i);
    for (QHeaderView* h : window->findChildren<QHeaderView*>()) {
        if (!h->isVisible() || !h->model())
            continue;
        // headerData, isSectionHidden and sectionSize all take the logical section number, so s
        // stays right even if the columns are shown in another order.
        for (int s = 0; s < h->count(); ++s) {
            const QString text = h->model()->headerData(s, h->orientation()).toString();
            if (!h->isSectionHidden(s) && h->sectionSize(s) < TextWidth(h, text))
                cut << where(h, "header") + text;
        }
    }
    return cut;
}

// Shows the window, collects its cut texts and hides it again. The geometry is read after the
// window is exposed and pending events have run, since layouts and header sizes may settle as late
// as that.
QStringList Walk(QWidget* window)
{
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << qPrintable(window->objectName());
    QApplication::processEvents();
    QStringList cut = CutTexts(window);
    window->hide();
    return cut;
}

// Proves that the walk can fail: without it, an empty result in the next test could also mean that
// nothing was examined. The button comes first in the expected list because CutTexts goes through
// buttons before labels.
TEST(Room, TheWalkSeesACutCaption)
{
    QWidget window;
    window.setObjectName("Probe");
    auto* b = vz::MakeButton(&window, "Narrow", "A caption too long");
    b->setFixedWidth(20);
    auto* l = vz::MakeControl<QLabel>(&window, "Tight");
    l->setText("A label too long for its room");
    l->setGeometry(0, 40, 30, 20);
    EXPECT_EQ(Walk(&window),
              (QStringList {"Probe/Narrow A caption too long", "Probe/Tight A label too long for its room"}));
}

// Gathers the cut texts of all windows into one list and checks it at the end, so a single run
// names every control at fault.
TEST(Room, NoTextIsCutAtATenPointFont)
{
    // The application font is set before the windows are built, so sizes they work out in their
    // constructors already follow it.
    QFont f = QApplication::font();
    f.setPointSize(10);
    QApplication::setFont(f);

    vztest::Recorded rec;
    vztest::TestDir mobs;
    vztest::WriteMob(mobs, 0);
    vztest::IniEnv ini(vztest::IniFor(mobs.Path()));
    QStringList cut;
    vz::TMainForm main;
    cut << Walk(&main);

    auto* w = new vz::TMultPageDlg(&main);
    ASSERT_TRUE(w->FormCreate());
    vz::TMobData& doc = w->Mob();
    doc.Units[1].Name = "MMMMMMMMMMMMMMM";
    doc.Units[1].ClassId = 44; // the aircraft notes
    doc.Weapons[1].APPen = 222; // the HEAT note
    doc.Formations[1].Slots[1] = 1;
    w->InitMob("MOB00 - " + vz::NationName(0), mobs.Path(), 0, 1, &main, true, true);
    cut << Walk(w);
    // Walk left the mob window hidden, so it is shown again before its editors are.
    w->show();
    // The casts give the three editors one pointer type, which the braced list needs.
    for (vz::TEditorFrame* e :
         {static_cast<vz::TEditorFrame*>(w->UnitEditor()), static_cast<vz::TEditorFrame*>(w->WpnEditor()),
          static_cast<vz::TEditorFrame*>(w->FormEditor())}) {
        e->ShowRecord(1);
        cut << Walk(e);
    }

    // Frees the dialogs made here with new. It is declared after main, so they are destroyed
    // before the main window is.
    std::vector<std::unique_ptr<QWidget>> own;
    auto* weapons = new vz::TWpnListDlg;
    weapons->FillWeaponList(doc);
    own.emplace_back(weapons);
    auto* formations = new vz::TFormSelDlg;
    formations->FillFormationList(doc);
    own.emplace_back(formations);
    auto* units = new vz::TUnitSeldlg;
    units->FillUnitList(doc);
    own.emplace_back(units);
    own.emplace_back(new vz::TSelFormTypedlg);
    vz::MoveDlg().PrepareFor(doc, 0, true, mobs.Path(), "MOB00");
    // The last entry is own.back(), which is the form type dialog just as long as nothing is added
    // to own after it.
    QWidget* dialogs[] = {&vz::ClassLstDlg(),
                          &vz::SelNationDlg(),
                          &vz::MCSelDlg(),
                          &vz::SelFormPageDlg(),
                          &vz::WpnClassListDlg(),
                          &vz::PasteBufferShowDlg(),
                          &vz::PasterDlg(),
                          &vz::OptionsDlg(),
                          &vz::AboutBox(),
                          &vz::MoveDlg(),
                          weapons,
                          formations,
                          units,
                          own.back().get()};
    for (QWidget* d : dialogs)
        cut << Walk(d);
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join("\n"));
}

} // namespace
