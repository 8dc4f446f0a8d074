// Bad input through the windows, on mobs opened from the main window as a user would:
// pasted junk in numeric and name fields, names of every byte value, and mob files
// whose references point outside the tables, browsed, edited, previewed, exported and
// saved. (The sanitizer pass of the test script runs these with bounds checks on, so a
// read outside the record arrays fails them.)
#include "Faultfix.h"
#include "Modalanswer.h"

#include "Editorframe.h"
#include "Formvwr.h"
#include "Maskfield.h"
#include "Mobpaths.h"
#include "Pastebuf.h"
#include "Pastedlg.h"
#include "Unitvwr.h"
#include "Wpnvwr.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using vztest::Mob;
using vztest::OpenRow;
using vztest::TestDir;
using vztest::TWindowsFixture;

template<typename T>
T* EditorOf(vz::TMultPageDlg* w)
{
    // Made on first use, as Edit makes it.
    if constexpr (std::is_same_v<T, vz::TUnitViewerDlg>)
        return w->UnitEditor();
    else if constexpr (std::is_same_v<T, vz::TWpnViewerDlg>)
        return w->WpnEditor();
    else
        return w->FormEditor();
}

// Shows editor ed on record n, active, as Edit on a list line would.
void ShowOn(vz::TEditorFrame* ed, int n)
{
    ed->ShowRecord(n);
    ed->show();
    ed->activateWindow();
    QApplication::setActiveWindow(ed);
    QCoreApplication::processEvents();
}

// Pastes text into field f as a user would (focus in, select all, paste) and leaves it
// for the field next.
void PasteAndLeave(QLineEdit* f, const QString& text, QWidget* next)
{
    f->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    f->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keySequence(f, QKeySequence::Paste);
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

bool DigitsOnly(const QString& s)
{
    for (QChar c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool Latin1Only(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0xFF || c.unicode() == 0)
            return false;
    return true;
}

struct TMobOnDisk {
    TestDir Dir;
    std::unique_ptr<TWindowsFixture> Fx;
    std::unique_ptr<vz::TMainForm> Main;
    vz::TMultPageDlg* Window = nullptr;

    TMobOnDisk(int number, const vz::TMobData& doc)
    {
        Dir.Write(vz::MobFileName(number), vz::EncodeMob(doc));
        Fx = std::make_unique<TWindowsFixture>(Dir.Path());
        Main = std::make_unique<vz::TMainForm>();
        Window = OpenRow(*Main, number);
    }
    QByteArray FileBytes(int number) const { return Dir.Read(vz::MobFileName(number)); }
};

const QString kJunk[] = {
    QStringLiteral("12abc"),        QStringLiteral("-7"),       QStringLiteral("+3,5"),  QStringLiteral("99999999"),
    QStringLiteral("\u0663\u0664"), QStringLiteral("\u20ac12"), QStringLiteral(" 4 2 "), QStringLiteral("\t\n"),
    QStringLiteral("\U0001F600"),   QStringLiteral("0x1F"),
};

TEST(BadInput, JunkPastedIntoEveryFieldIsCorrectedAndCommitsSoundValues)
{
    TMobOnDisk m(5, Mob("Panzer"));
    ASSERT_NE(m.Window, nullptr);
    auto* units = EditorOf<vz::TUnitViewerDlg>(m.Window);
    auto* weapons = EditorOf<vz::TWpnViewerDlg>(m.Window);
    auto* forms = EditorOf<vz::TFormViewDlg>(m.Window);
    ASSERT_TRUE(units && weapons && forms);

    for (vz::TEditorFrame* ed : {static_cast<vz::TEditorFrame*>(units), static_cast<vz::TEditorFrame*>(weapons),
                                 static_cast<vz::TEditorFrame*>(forms)}) {
        SCOPED_TRACE(ed->objectName().toStdString());
        ShowOn(ed, 1);
        const QList<vz::TMaskField*> fields = ed->findChildren<vz::TMaskField*>();
        auto* name = ed->findChild<vz::TNameField*>();
        ASSERT_FALSE(fields.isEmpty());
        ASSERT_NE(name, nullptr);

        int k = 0, twelves = 0;
        for (vz::TMaskField* f : fields) {
            if (f->isReadOnly() || !f->isEnabled() || !f->isVisible())
                continue;
            const QString junk = kJunk[k++ % std::size(kJunk)];
            PasteAndLeave(f, junk, name);
            EXPECT_TRUE(DigitsOnly(f->text().trimmed()))
                << f->objectName().toStdString() << " holds \"" << f->text().toStdString() << "\" after \""
                << junk.toStdString() << "\"";
            EXPECT_LE(f->text().trimmed().size(), 5) << f->objectName().toStdString();
            if (junk == QLatin1String("12abc") && f->text().trimmed().toInt() == 12)
                ++twelves;
        }
        EXPECT_GT(twelves, 0) << "the digits of a paste never arrived";
        PasteAndLeave(name, QStringLiteral("Ab\u20ac\u0100\u4e2d\u00ff-Z, \u00e9t\u00e9 long long name"),
                      fields.first());
        EXPECT_TRUE(Latin1Only(name->text())) << name->text().toStdString();
        EXPECT_LE(name->text().size(), vz::TMobName::MaxLen);
        const QString shownName = name->text();

        ed->CommitBtnClick();
        // What was committed shows again as the values the fields held (an emptied field
        // commits as 0; the picture number shows its five digits).
        QList<int> before;
        for (vz::TMaskField* f : fields)
            before << f->text().trimmed().toInt();
        ed->ShowRecord(2);
        ed->ShowRecord(1);
        QList<int> after;
        for (vz::TMaskField* f : fields)
            after << f->text().trimmed().toInt();
        EXPECT_EQ(after, before);
        EXPECT_EQ(name->text(), shownName);
        ed->hide();
    }
    EXPECT_EQ(m.Window->Document().Data().Units[1].Name.ToQString(), units->findChild<vz::TNameField*>()->text());
    EXPECT_TRUE(m.Window->SaveMob());
    vz::TMobData back;
    ASSERT_TRUE(vz::ReadMobFile(back, 5, m.Dir.Path()).Ok);
    EXPECT_TRUE(back == m.Window->Document().Data());
}

// Seventeen names hold every byte 1..255 between them; shown, committed unchanged and
// saved, the file comes back byte for byte, and pasted as text they commit as the bytes.
TEST(BadInput, NamesOfEveryByteRoundTripThroughShowCommitAndSave)
{
    vz::TMobData doc;
    std::vector<vz::TMobName> names;
    for (int b = 1; b <= 255; b += 15) {
        std::string s;
        for (int i = b; i < b + 15 && i <= 255; ++i)
            s.push_back(char(i));
        names.emplace_back(s);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        doc.Units[int(i) + 1].Name = names[i];
        doc.Weapons[int(i) + 1].Name = names[i];
        doc.Formations[int(i) + 1].Name = names[i];
    }
    TMobOnDisk m(9, doc);
    ASSERT_NE(m.Window, nullptr);
    const QByteArray original = m.FileBytes(9);

    auto* units = EditorOf<vz::TUnitViewerDlg>(m.Window);
    auto* weapons = EditorOf<vz::TWpnViewerDlg>(m.Window);
    auto* forms = EditorOf<vz::TFormViewDlg>(m.Window);
    ASSERT_TRUE(units && weapons && forms);
    for (vz::TEditorFrame* ed : {static_cast<vz::TEditorFrame*>(units), static_cast<vz::TEditorFrame*>(weapons),
                                 static_cast<vz::TEditorFrame*>(forms)}) {
        auto* name = ed->findChild<vz::TNameField*>();
        ASSERT_NE(name, nullptr);
        for (size_t i = 0; i < names.size(); ++i) {
            ShowOn(ed, int(i) + 1);
            EXPECT_EQ(name->text(), names[i].ToQString()) << ed->objectName().toStdString() << " " << i + 1;
            ed->CommitBtnClick();
        }
        ed->hide();
    }
    EXPECT_TRUE(m.Window->Document().Data() == doc);
    ASSERT_TRUE(m.Window->SaveMob());
    EXPECT_EQ(m.FileBytes(9), original);

    // Pasted: every printable byte value arrives as that byte.
    ShowOn(units, 30);
    auto* name = units->findChild<vz::TNameField*>();
    auto* other = units->findChildren<vz::TMaskField*>().first();
    for (const vz::TMobName& n : names) {
        QString printable;
        for (QChar c : n.ToQString())
            if (c.unicode() >= 0x20 && c.unicode() != 0x7F && !(c.unicode() >= 0x80 && c.unicode() < 0xA0))
                printable += c;
        if (printable.isEmpty())
            continue;
        PasteAndLeave(name, printable, other);
        units->CommitBtnClick();
        EXPECT_EQ(m.Window->Document().Data().Units[30].Name.ToQString(), printable);
        EXPECT_EQ(m.Window->Document().Data().Units[30].Name, vz::TMobName::FromQString(printable));
    }
}

// A mob whose codes and references lie outside the tables: weapon numbers 250..255,
// slots that name nothing or point one level too deep, codes past every table.
vz::TMobData OutOfTableMob()
{
    vz::TMobData doc;
    for (int i = 1; i <= vz::MaxUnits; ++i) {
        vz::TUnitRec& u = doc.Units[i];
        u.Name = "U" + std::to_string(i);
        for (int s = 1; s <= 4; ++s)
            u.Wpn[s] = uint8_t(246 + (i + s) % 10); // 246..255
        u.ClassId = uint8_t(200 + i % 56);
        u.Nation = uint8_t(51 + i % 205);
        u.MoveClass = uint8_t(5 + i % 251);
        u.Picture = 65535;
        u.Graphic = 65535;
        u.AvailFrom = 255;
        u.AvailUntil = 0;
    }
    for (int i = 1; i <= vz::MaxWeapons; ++i) {
        doc.Weapons[i].Name = "W" + std::to_string(i);
        doc.Weapons[i].WpnClass = uint8_t(i % 2 ? 0 : 19 + i % 237);
    }
    const uint16_t odd[] = {250, 999, 1000, 1200, 1201, 4096, 65535, 1199, 1001, 249};
    for (int i = 1; i <= vz::MaxFormations; ++i) {
        vz::TFormationRec& f = doc.Formations[i];
        f.Name = "F" + std::to_string(i);
        f.Nation = 255;
        f.Category = uint8_t(5 + i % 250);
        f.FormType = uint8_t(i % 2 ? 0 : 6 + i % 250);
        for (int s = 1; s <= vz::FormationSlotCount; ++s)
            f.Slots[s] = odd[(i + s) % 10];
    }
    doc.Formations[199].Name = vz::TMobName(); // a named formation pointing at an empty one
    return doc;
}

TEST(BadInput, OutOfTableReferencesBrowseEditPreviewExportAndSave)
{
    const vz::TMobData doc = OutOfTableMob();
    TMobOnDisk m(12, doc);
    ASSERT_NE(m.Window, nullptr);
    auto* units = EditorOf<vz::TUnitViewerDlg>(m.Window);
    auto* weapons = EditorOf<vz::TWpnViewerDlg>(m.Window);
    auto* forms = EditorOf<vz::TFormViewDlg>(m.Window);
    ASSERT_TRUE(units && weapons && forms);

    // Every record of every editor, through the forward button, committed as shown.
    for (vz::TEditorFrame* ed : {static_cast<vz::TEditorFrame*>(units), static_cast<vz::TEditorFrame*>(weapons),
                                 static_cast<vz::TEditorFrame*>(forms)}) {
        ShowOn(ed, 1);
        for (int n = 1; n <= ed->RecordCount(); ++n) {
            EXPECT_EQ(ed->CurIndex(), n);
            if (ed == forms) {
                forms->RefreshSlotSummary();
                forms->FillDisplayGrid();
                EXPECT_LE(forms->FormationDisplaygrid->model()->rowCount(), 100);
            }
            if (n % 17 == 0)
                ed->CommitBtnClick();
            QTest::mouseClick(ed->FwdButton, Qt::LeftButton);
        }
        ed->hide();
    }
    m.Window->Document().MarkChanged();
    m.Window->UpdateState();
    m.Fx->Recorder.Clear();
    m.Window->CSVBtnClick();
    EXPECT_TRUE(m.Fx->Recorder.Lines().isEmpty()) << m.Fx->Recorder.Lines().join('\n').toStdString();
    for (const char* suffix : {"w.csv", "u.csv", "f.csv"})
        EXPECT_FALSE(m.Dir.Read(QStringLiteral("mob12") + suffix).isEmpty()) << suffix;
    ASSERT_TRUE(m.Window->SaveMob());

    // Records only browsed come back as loaded; committed ones keep their names (their
    // values may have been lowered to the fields' limits).
    vz::TMobData back;
    ASSERT_TRUE(vz::ReadMobFile(back, 12, m.Dir.Path()).Ok);
    for (int i = 1; i <= vz::MaxUnits; ++i) {
        EXPECT_EQ(back.Units[i].Name, doc.Units[i].Name) << "unit " << i;
        if (i % 17)
            EXPECT_TRUE(back.Units[i] == doc.Units[i]) << "unit " << i;
    }
    for (int i = 1; i <= vz::MaxWeapons; ++i) {
        EXPECT_EQ(back.Weapons[i].Name, doc.Weapons[i].Name) << "weapon " << i;
        if (i % 17)
            EXPECT_TRUE(back.Weapons[i] == doc.Weapons[i]) << "weapon " << i;
    }
    for (int i = 1; i <= vz::MaxFormations; ++i) {
        EXPECT_EQ(back.Formations[i].Name, doc.Formations[i].Name) << "formation " << i;
        if (i % 17)
            EXPECT_TRUE(back.Formations[i] == doc.Formations[i]) << "formation " << i;
    }
}

// Every pick list opened from a record whose codes lie outside its table, then left
// without a choice: the list comes up, and the record's fields stay as they were.
TEST(BadInput, PickListsOpenOnOutOfTableCodes)
{
    const vz::TMobData doc = OutOfTableMob();
    TMobOnDisk m(13, doc);
    ASSERT_NE(m.Window, nullptr);
    auto* units = EditorOf<vz::TUnitViewerDlg>(m.Window);
    auto* weapons = EditorOf<vz::TWpnViewerDlg>(m.Window);
    auto* forms = EditorOf<vz::TFormViewDlg>(m.Window);
    ASSERT_TRUE(units && weapons && forms);

    auto texts = [](vz::TEditorFrame* ed) {
        QStringList t;
        for (QLineEdit* f : ed->findChildren<QLineEdit*>())
            t << f->text();
        return t;
    };
    auto pickNothing = [&](vz::TEditorFrame* ed, const char* what, const std::function<void()>& open) {
        SCOPED_TRACE(what);
        const QStringList before = texts(ed);
        auto answer = vztest::AnswerNextModal(0);
        open();
        EXPECT_TRUE(answer->Seen) << "no pick list came up";
        EXPECT_EQ(texts(ed), before);
    };

    ShowOn(units, 2);
    pickNothing(units, "unit class", [&] { units->OnClick(); });
    pickNothing(units, "nation", [&] { units->NationListBtnClick(); });
    pickNothing(units, "move class", [&] { units->MoveClassBtnClick(); });
    for (int s = 1; s <= 4; ++s)
        pickNothing(units, "weapon", [&] { units->WpnSelectBtnClick(s); });
    units->hide();

    ShowOn(weapons, 2);
    pickNothing(weapons, "weapon class", [&] { weapons->WpnClassListBtnClick(); });
    weapons->hide();

    ShowOn(forms, 2);
    pickNothing(forms, "country", [&] { forms->CountryListBtnClick(); });
    pickNothing(forms, "page", [&] { forms->SelPageBtnClick(); });
    pickNothing(forms, "type", [&] { forms->SelTypebtnClick(); });
    for (int s = 1; s <= vz::FormationSlotCount; ++s)
        pickNothing(forms, "slot unit", [&] { forms->SlotUnitSelBtnClick(s); });
    for (int s = 2; s <= vz::FormationSlotCount; ++s)
        pickNothing(forms, "slot formation", [&] { forms->SlotFormSelBtnClick(s); });
    forms->hide();
    EXPECT_TRUE(m.Window->Document().Data() == doc);
}

// Records whose references point nowhere, carried from one open mob to another through
// the paste buffers with Copy and Paste, then committed and saved there.
TEST(BadInput, OutOfTableRecordsCarriedBetweenMobsThroughThePasteBuffers)
{
    vz::ResetPasteBuffers();
    const vz::TMobData doc = OutOfTableMob();
    TestDir dir;
    dir.Write(vz::MobFileName(14), vz::EncodeMob(doc));
    dir.Write(vz::MobFileName(15), vz::EncodeMob(Mob("Other")));
    TWindowsFixture fx(dir.Path());
    vz::TMainForm main;
    vz::TMultPageDlg* from = OpenRow(main, 14);
    vz::TMultPageDlg* to = OpenRow(main, 15);
    ASSERT_TRUE(from && to);

    // Chooses entry `entry` in the chooser and presses OK.
    auto choose = [](int entry) {
        return vztest::AnswerNextModal([entry](QWidget* w) {
            auto* chooser = qobject_cast<vz::TPasterDlg*>(w);
            if (!chooser) {
                static_cast<QDialog*>(w)->done(0);
                return;
            }
            chooser->ListBox1->setCurrentRow(entry - 1);
            chooser->OKBtnClick();
        });
    };
    auto carry = [&](auto* src, auto* dst, int record, int entry) {
        ShowOn(src, record);
        auto a = choose(entry);
        src->CopyBtnClick();
        EXPECT_TRUE(a->Seen);
        src->hide();
        ShowOn(dst, record);
        auto b = choose(entry);
        dst->PasteBtnClick();
        EXPECT_TRUE(b->Seen);
        dst->CommitBtnClick();
        dst->hide();
    };
    carry(EditorOf<vz::TUnitViewerDlg>(from), EditorOf<vz::TUnitViewerDlg>(to), 7, 1);
    carry(EditorOf<vz::TWpnViewerDlg>(from), EditorOf<vz::TWpnViewerDlg>(to), 8, 2);
    carry(EditorOf<vz::TFormViewDlg>(from), EditorOf<vz::TFormViewDlg>(to), 9, 3);

    EXPECT_EQ(to->Document().Data().Units[7].Name, doc.Units[7].Name);
    EXPECT_EQ(to->Document().Data().Weapons[8].Name, doc.Weapons[8].Name);
    EXPECT_EQ(to->Document().Data().Formations[9].Name, doc.Formations[9].Name);
    EXPECT_TRUE(to->Dirty());
    ASSERT_TRUE(to->SaveMob());
    vz::TMobData back;
    ASSERT_TRUE(vz::ReadMobFile(back, 15, dir.Path()).Ok);
    EXPECT_TRUE(back == to->Document().Data());
    vz::ResetPasteBuffers();
}

} // namespace
