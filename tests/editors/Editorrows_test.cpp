// What the editor frame does for the rows of all three editors, written once and run
// against each: every row's field shows the record's value, a change and Commit store
// exactly that field, a value above the row's exit maximum is lowered on leaving it,
// the code label follows the code, and the field is named by its caption.
#include "Formvwr.h"
#include "Testdoc.h"
#include "Unitvwr.h"
#include "Valuelabel.h"
#include "Wpnvwr.h"

#include <QTest>
#include <gtest/gtest.h>

#include <span>

namespace {

using namespace vz;

template<typename Dlg>
struct TEditorKind;

template<>
struct TEditorKind<TUnitViewerDlg> {
    using Rec = TUnitRec;
    static std::span<const TUnitFieldDef> Rows() { return UnitFieldDefs(); }
    static TUnitRec& Of(TMobData& d, int n) { return d.Units[n]; }
    static const TUnitRec& Of(const TMobData& d, int n) { return d.Units[n]; }
};
template<>
struct TEditorKind<TWpnViewerDlg> {
    using Rec = TWeaponRec;
    static std::span<const TEditorRow<TWeaponRec>> Rows() { return WpnFieldRows(); }
    static TWeaponRec& Of(TMobData& d, int n) { return d.Weapons[n]; }
    static const TWeaponRec& Of(const TMobData& d, int n) { return d.Weapons[n]; }
};
template<>
struct TEditorKind<TFormViewDlg> {
    using Rec = TFormationRec;
    static std::span<const TEditorRow<TFormationRec>> Rows() { return FormHeaderRows(); }
    static TFormationRec& Of(TMobData& d, int n) { return d.Formations[n]; }
    static const TFormationRec& Of(const TMobData& d, int n) { return d.Formations[n]; }
};

// The largest number a mask kind takes in.
unsigned MaskCapacity(TMaskKind kind)
{
    switch (kind) {
    case TMaskKind::Right2: return 99;
    case TMaskKind::Right4: return 9999;
    case TMaskKind::Fixed5: return 99999;
    default: return 999;
    }
}

// A value the row stores as typed: within its mask, exit maximum and commit limit,
// a year at or above the floor, and different from what record 3 holds.
template<typename Row>
unsigned TypedValue(const Row& row, size_t i)
{
    unsigned top = std::min(MaskCapacity(row.Kind), row.CommitMax());
    if (row.ExitMax != NoExitMax)
        top = std::min(top, unsigned(row.ExitMax));
    return row.Def->IsYear() ? 60 + unsigned(i % 30) : top - unsigned(i % 7) - 1;
}

template<typename Dlg>
class EditorRows : public ::testing::Test {
protected:
    using Kind = TEditorKind<Dlg>;
    using Rec = typename Kind::Rec;

    QWidget owner;
    vztest::TTestDoc doc {Sample()};
    Dlg* ed = nullptr;

    // Record 3 holds a distinct small value in every row's field.
    static TMobData Sample()
    {
        TMobData d;
        const auto rows = Kind::Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].Set(Kind::Of(d, 3), rows[i].Def->IsYear() ? 50 + unsigned(i) : unsigned(i + 1));
        Kind::Of(d, 3).Name = TMobName::FromQString(QStringLiteral("Row test"));
        return d;
    }

    void SetUp() override
    {
        owner.show();
        ed = new Dlg(&owner);
        ed->InitViewer(doc.Document, QStringLiteral("/data/MOB05 - Germany"), false, &owner, true);
        ed->ShowRecord(3);
        ed->show();
        ed->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ed));
    }
    void TearDown() override { delete ed; }

    TMaskField* Field(const char* name) const { return ed->template findChild<TMaskField*>(QLatin1String(name)); }
    QLineEdit* NameField() const
    {
        for (auto* f : ed->template findChildren<TNameField*>())
            return f;
        return nullptr;
    }
    // The value labels that name field as theirs.
    QStringList LabelsOf(QWidget* field) const
    {
        QStringList texts;
        for (auto* l : ed->template findChildren<TValueLabel*>())
            if (l->Field() == field)
                texts << l->text();
        return texts;
    }
    void Type(QLineEdit* f, const QString& text)
    {
        f->setFocus(Qt::TabFocusReason);
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Delete);
        QTest::keyClicks(f, text);
    }
    void Leave() { NameField()->setFocus(Qt::TabFocusReason); }
};

using Editors = ::testing::Types<TUnitViewerDlg, TWpnViewerDlg, TFormViewDlg>;
TYPED_TEST_SUITE(EditorRows, Editors);

TYPED_TEST(EditorRows, EveryRowShowsTheRecordAndIsNamedByItsCaption)
{
    const auto rows = TestFixture::Kind::Rows();
    const auto& rec = TestFixture::Kind::Of(this->doc.Data(), 3);
    EXPECT_EQ(this->NameField()->text(), QStringLiteral("Row test"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TMaskField* f = this->Field(row.Name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->text(), RowText(row, rec));
        EXPECT_EQ(FieldValue(f->text(), 0xFFFFFFFFu), row.Get(rec));
        EXPECT_EQ(f->accessibleName(), QLatin1String(row.Caption));
        EXPECT_EQ(f->toolTip(), QLatin1String(row.Hint));
        EXPECT_FALSE(f->isModified());
        if (row.Code() != TCodeTable::None)
            EXPECT_TRUE(this->LabelsOf(f).contains(CodeText(row.Code(), row.Get(rec))))
                << this->LabelsOf(f).join('|').toStdString();
    }
}

TYPED_TEST(EditorRows, ACommitStoresExactlyTheRowTyped)
{
    const auto rows = TestFixture::Kind::Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.Name);
        auto want = TestFixture::Kind::Of(this->doc.Data(), 3);
        const unsigned v = TypedValue(row, i);
        ASSERT_NE(v, row.Get(want));
        row.Set(want, v);
        const QString text =
            row.Kind == TMaskKind::Fixed5 ? QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')) : QString::number(v);
        this->Type(this->Field(row.Name), text);
        this->Leave();
        if (row.Code() != TCodeTable::None)
            EXPECT_TRUE(this->LabelsOf(this->Field(row.Name)).contains(CodeText(row.Code(), v)));
        this->ed->CommitBtnClick();
        EXPECT_TRUE(TestFixture::Kind::Of(this->doc.Data(), 3) == want);
        EXPECT_EQ(this->Field(row.Name)->text(), text);
    }
}

TYPED_TEST(EditorRows, LeavingARowLowersAValueAboveItsExitMaximum)
{
    int checked = 0;
    for (const auto& row : TestFixture::Kind::Rows()) {
        if (row.ExitMax == NoExitMax || unsigned(row.ExitMax) >= MaskCapacity(row.Kind))
            continue;
        SCOPED_TRACE(row.Name);
        this->Type(this->Field(row.Name), QString::number(MaskCapacity(row.Kind)));
        this->Leave();
        EXPECT_EQ(this->Field(row.Name)->text(), QString::number(row.ExitMax));
        ++checked;
    }
    // The formation editor's header boxes take two digits, all within their maximum.
    if (!std::is_same_v<TypeParam, TFormViewDlg>)
        EXPECT_GT(checked, 0);
}

} // namespace
