// What a screen reader hears: window names follow the titles shown, value labels
// expose the text they show, announce its changes and name their field, and the
// preview grid's cells follow the formation shown.
#include "Formvwr.h"
#include "Itemsel.h"
#include "Unitvwr.h"
#include "Wpnvwr.h"

#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Modalanswer.h"
#include "Reftables.h"
#include "Testdir.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records the accessibility events sent while it lives. Qt sends them only while
// the platform has an accessibility bridge (the offscreen platform has none), so
// Has() is checked where Active() holds.
struct Announced {
    // The update handler is a plain function pointer and its lambda can capture nothing, so it
    // reaches the list through this static pointer. It holds one list at a time: two Announced
    // objects alive together would share it, and the first to go would clear it for both.
    static inline std::vector<std::pair<QObject*, QAccessible::Event>>* Sink = nullptr;
    std::vector<std::pair<QObject*, QAccessible::Event>> List;
    Announced()
    {
        Sink = &List;
        QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
            if (Sink)
                Sink->emplace_back(e->object(), e->type());
        });
        QAccessible::setActive(true);
    }
    ~Announced()
    {
        // The handler goes before Sink is cleared and before List is destroyed, so no later event
        // is written to a dead vector.
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::setActive(false);
        Sink = nullptr;
    }
    static bool Active() { return QAccessible::isActive(); }
    bool Has(QObject* o, QAccessible::Event type) const
    {
        // Gives true while accessibility is inactive, so the tests can expect an announcement
        // without a branch of their own. A true result proves an event only where Active() holds;
        // the spoken names are checked separately through Heard().
        return !Active() || std::find(List.begin(), List.end(), std::make_pair(o, type)) != List.end();
    }
};

QString Heard(QObject* o)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<none>");
}

// Walks from the label to the objects it labels, so the label is the one queried and the field is
// compared by identity. The label must have an accessible interface, as it is used without a null
// check.
bool Labels(QObject* label, QObject* field)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(label);
    for (const auto& [other, relation] : i->relations(QAccessible::Labelled))
        if (other->object() == field)
            return true;
    return false;
}

struct Window {
    vztest::TestDir Dir;
    QWidget Main;
    QPointer<vz::TMultPageDlg> W;
    explicit Window(int number = 5)
    {
        W = new vz::TMultPageDlg(&Main);
        EXPECT_TRUE(W->FormCreate());
        vz::TMobData doc;
        doc.Units[1].Name = "Panther";
        doc.Units[1].Nation = 5;
        doc.Units[1].ClassId = 44;
        // Ties unit 1 to weapon 12, whose name the label Wpn2Str must then show.
        doc.Units[1].Wpn[2] = 12;
        doc.Units[2].Name = "Puma";
        doc.Units[2].Nation = 7;
        // The ampersand and the tags are deliberate: a QLabel can take them as a mnemonic and as
        // rich text, and the name must be shown and read out unaltered.
        doc.Weapons[12].Name = "A&B <b>gun</b>";
        doc.Weapons[12].APPen = 222;
        doc.Formations[3].Name = "Platoon";
        doc.Formations[3].Slots[1] = 1;
        doc.Formations[3].Slots[2] = 2;
        // Slot 3 with 1004 must light its lamp, while slot 2 with the plain 2 must not. Formation
        // 4 leaves slot 3 unset, so stepping from 3 to 4 puts the lamp out.
        doc.Formations[3].Slots[3] = 1004;
        doc.Formations[4].AvailFrom = 60;
        doc.Formations[4].AvailUntil = 75;
        doc.Formations[4].Slots[1] = 2;
        // SetLoaded puts the records in directly, so no mob file has to exist in Dir. The window
        // then takes ownership of the document through the move.
        auto loaded = std::make_unique<vz::TMobDocument>(number, Dir.Path());
        loaded->SetLoaded(doc, {});
        W->InitMob(std::move(loaded), vz::MobShortName(number) + " - " + vz::NationName(number), 1, &Main, true, true);
        W->show();
    }
    // Runs before the members are destroyed, so the dialog goes before its parent Main. If the
    // dialog has already been deleted, the QPointer is null and the delete does nothing.
    ~Window() { delete W.data(); }
};

TEST(Mobaccess, WindowNamesFollowTheirTitles)
{
    // Declared before the window, so it records the events of its construction and outlives it.
    Announced heard;
    Window win;
    const QString caption = win.Dir.Path() + "/MOB05 - " + vz::NationName(5);
    EXPECT_EQ(Heard(win.W), caption);
    const std::pair<QWidget*, QString> editors[] = {
        {win.W->UnitEditor(), "Units: "}, {win.W->WpnEditor(), "Weapons: "}, {win.W->FormEditor(), "Formations: "}};
    for (const auto& [editor, prefix] : editors) {
        EXPECT_EQ(editor->windowTitle(), prefix + caption);
        EXPECT_EQ(Heard(editor), prefix + caption);
    }

    // The mob window's title gains " *": the name follows and the change is announced.
    win.W->Document().MarkChanged();
    // sendEvent delivers the activation at once, so the title can be checked on the next line
    // without waiting for the platform to activate the window.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(win.W, &activate);
    EXPECT_EQ(Heard(win.W), caption + " *");
    EXPECT_TRUE(heard.Has(win.W, QAccessible::NameChanged));

    // An editor set up for another mob says that mob.
    win.W->UnitEditor()->InitViewer(win.W->Document(), "D/MOB07 - X", false, win.W, true);
    EXPECT_EQ(Heard(win.W->UnitEditor()), "Units: D/MOB07 - X");
    EXPECT_TRUE(heard.Has(win.W->UnitEditor(), QAccessible::NameChanged));
}

TEST(Mobaccess, ValueLabelsSayWhatTheyShowAndNameTheirField)
{
    Announced heard;
    Window win;
    vz::TUnitViewerDlg* units = win.W->UnitEditor();
    vz::TWpnViewerDlg* weapons = win.W->WpnEditor();
    vz::TFormViewDlg* forms = win.W->FormEditor();
    units->ShowRecord(1);
    weapons->ShowRecord(12);
    forms->ShowRecord(3);

    struct Case {
        QWidget* Editor;
        const char* Label;
        const char* Field;
    };
    // Each row pairs a label with the field it must name. Two labels may name one field, as
    // UnitTypeStr and AirText both do with UnitTypeNo.
    const Case cases[] = {
        {units, "UnitNumber", "UnitName"},    {units, "UnitTypeStr", "UnitTypeNo"},
        {units, "NationStr", "UnitNation"},   {units, "MoveClassStr", "UnitMoveClass"},
        {units, "Wpn2Str", "UnitWpn2"},       {units, "AirText", "UnitTypeNo"},
        {weapons, "WpnTypeStr", "WpnTypeNo"}, {weapons, "HEATLabel", "WpnAPPen"},
        {forms, "CountryStr", "FormCountry"}, {forms, "TypeStr", "FormType"},
        {forms, "Slot2Str", "Slot2"},         {forms, "Slot3time", "Slot3"},
    };
    for (const Case& c : cases) {
        auto* label = c.Editor->findChild<QLabel*>(c.Label);
        ASSERT_TRUE(label) << c.Label;
        EXPECT_EQ(Heard(label), label->text()) << c.Label;
        // Without this, a label with neither text nor name would pass the comparison above.
        EXPECT_FALSE(label->text().isEmpty()) << c.Label;
        EXPECT_TRUE(Labels(label, c.Editor->findChild<QWidget*>(c.Field))) << c.Label;
    }
    EXPECT_EQ(Heard(units->findChild<QLabel*>("NationStr")), vz::NationName(5));
    EXPECT_EQ(Heard(units->findChild<QLabel*>("Wpn2Str")), "A&B <b>gun</b>") << "shown and heard as it is";

    // Another record: the labels change and say so.
    heard.List.clear();
    units->ShowRecord(2);
    weapons->ShowRecord(13);
    for (const auto& [editor, name] : {std::pair<QWidget*, const char*> {units, "NationStr"},
                                       {units, "UnitNumber"},
                                       {units, "AirText"},
                                       {weapons, "HEATLabel"}}) {
        auto* label = editor->findChild<QLabel*>(name);
        EXPECT_TRUE(heard.Has(label, QAccessible::NameChanged)) << name;
        EXPECT_EQ(Heard(label), label->text()) << name;
    }
    EXPECT_EQ(Heard(units->findChild<QLabel*>("NationStr")), vz::NationName(7));
}

TEST(Mobaccess, LampsAndThePreviewFollowTheFormationShown)
{
    Announced heard;
    Window win;
    vz::TFormViewDlg* forms = win.W->FormEditor();
    forms->ShowRecord(3);
    EXPECT_EQ(Heard(forms->SlotImg(3)), "Slot 3 holds a platoon");
    EXPECT_EQ(Heard(forms->SlotImg(2)), "Slot 2 holds no platoon");
    QAccessibleTableInterface* grid =
        QAccessible::queryAccessibleInterface(forms->FormationDisplaygrid)->tableInterface();
    ASSERT_TRUE(grid);
    // Kept to compare with the next formation. Slot 1 of formation 3 holds unit 1, hence "Panther"
    // in the cell.
    const QString first = grid->cellAt(0, 0)->text(QAccessible::Name);
    EXPECT_EQ(first, forms->FormationDisplaygrid->model()->index(0, 0).data().toString());
    EXPECT_TRUE(first.contains("Panther"));

    heard.List.clear();
    forms->ShowRecord(4);
    EXPECT_EQ(Heard(forms->SlotImg(3)), "Slot 3 holds no platoon");
    EXPECT_TRUE(heard.Has(forms->SlotImg(3), QAccessible::NameChanged));
    // The same table interface is asked again after the record changed: it must give the new text,
    // from unit 2 in slot 1, not the text it gave before.
    EXPECT_EQ(grid->cellAt(0, 0)->text(QAccessible::Name),
              forms->FormationDisplaygrid->model()->index(0, 0).data().toString());
    EXPECT_NE(grid->cellAt(0, 0)->text(QAccessible::Name), first);
}

} // namespace
