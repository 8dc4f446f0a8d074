/*
 * Builds the unit editor window and moves one unit record between the mob, the edit fields and the
 * paste buffer. A table of field definitions drives the work: fields_ holds one control per table
 * row at the same index, so showing, gathering and clearing walk both together. Leaving a field
 * runs the common exit step and then the extra its definition names, while the pick buttons write
 * the number and its label themselves. Name labels, aircraft notes and the picture are derived
 * from the numbers and are not read back into a record.
 */
#include "Unitvwr.h"

#include "Claslist.h"
#include "Cntrylst.h"
#include "Editorsettings.h"
#include "Mcsel.h"
#include "Mobscan.h"
#include "Namedctl.h"
#include "Pastedlg.h"
#include "Reftables.h"
#include "Valuelabel.h"
#include "Wpnlist.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace vz {

namespace {
constexpr int PictureWidth = 160;
constexpr int PictureHeight = 80;
constexpr int PickWidth = 24;

// The span owns nothing; it views the shared table in the order that fields_ follows.
std::span<const TUnitFieldDef> Rows() { return UnitFieldDefs(); }
} // namespace

TUnitViewerDlg::TUnitViewerDlg(QWidget* parent) : TEditorFrame(parent, MaxUnits, HelpContext)
{
    setObjectName(QStringLiteral("TUnitViewerDlg"));
    setWindowTitle(QStringLiteral("Unit Viewer"));
    HelpBtn->setProperty("helpContext", HelpContext);
    BuildWindow();
    // Both pointers are null until BuildWindow has made the controls, so this call has to come
    // after it.
    SetRecordWidgets(UnitNumber, UnitName);
}

QPixmap TUnitViewerDlg::DefaultPicture()
{
    // Drawn once for the run: every unit editor shows the same one.
    static const QPixmap drawn = DrawDefaultPicture();
    // The pixmap is made on the first call and not at program load, because QPixmap needs a
    // running GUI application. The returned copy shares its pixel data.
    return drawn;
}

QPixmap TUnitViewerDlg::DrawDefaultPicture()
{
    QPixmap pix(PictureWidth, PictureHeight);
    // A new QPixmap has undefined pixels, so the fill must come before any drawing.
    pix.fill(QColor(192, 192, 192));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // A plain vehicle outline: hull, turret, gun, tracks.
    p.setPen(QPen(QColor(64, 64, 64), 2));
    p.setBrush(QColor(128, 128, 112));
    p.drawRoundedRect(QRectF(30, 38, 100, 18), 4, 4);
    // The turret reaches down to y 40 and the hull starts at y 38, so they overlap by 2 pixels and
    // leave no gap. The gun starts at x 98, the right edge of the turret (58 + 40).
    p.drawRoundedRect(QRectF(58, 26, 40, 14), 3, 3);
    p.drawLine(QPointF(98, 32), QPointF(140, 30));
    p.setBrush(QColor(80, 80, 80));
    p.drawRoundedRect(QRectF(26, 54, 108, 12), 6, 6);
    p.setPen(QColor(32, 32, 32));
    QFont f = p.font();
    f.setPointSize(8);
    p.setFont(f);
    p.drawText(QRect(0, 2, PictureWidth, 20), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("No picture"));
    return pix;
}

// Makes the control for one table row and files it under that row's index. The name must be in the
// table; the assert checks this in debug builds only.
TMaskField* TUnitViewerDlg::MakeField(const char* name)
{
    const TUnitFieldDef* def = FindUnitField(QLatin1String(name));
    Q_ASSERT(def);
    TMaskField* f = MakeRowField(*def);
    // The index is the distance of def from the start of the table, so def must point into that
    // same vector: the third row gives 2.
    const size_t index = static_cast<size_t>(def - UnitFieldDefs().data());
    fields_[index] = f;
    // The lambda keeps the def pointer for the life of the field, so the table must not be rebuilt
    // or resized while an editor exists.
    connect(f, &TFieldEdit::Exited, this, [this, def, f] { FieldExit(*def, f); });
    return f;
}

// The header row: number, name, class.
QLayout* TUnitViewerDlg::MakeHeaderRow()
{
    auto* header = new QHBoxLayout;
    header->addWidget(MakeCaption(QStringLiteral("Unit"), this));
    // The name field is made before the number label, although it stands to its right, because the
    // label is created with it as its partner.
    UnitName = Named(new TNameField(this), "UnitName", QString(), QStringLiteral("Unit"));
    UnitNumber = MakeValueLabel("UnitNumber", UnitName);
    UnitNumber->setMinimumWidth(28);
    header->addWidget(UnitNumber);
    UnitName->setMinimumWidth(140);
    connect(UnitName, &TFieldEdit::Exited, this, &TUnitViewerDlg::UnitNameExit);
    header->addWidget(UnitName);
    header->addSpacing(12);
    header->addWidget(MakeCaption(QStringLiteral("Class"), this));
    TMaskField* classField = MakeField("UnitTypeNo");
    header->addWidget(classField);
    auto* classBtn = MakePickButton("ClassListBtn", QStringLiteral("Press to change classification"),
                                    QStringLiteral("Class list"), PickWidth);
    connect(classBtn, &QPushButton::clicked, this, &TUnitViewerDlg::OnClick);
    AddPickKeys(classField, classBtn);
    header->addWidget(classBtn);
    UnitTypeStr = MakeCodeLabel("UnitTypeStr", classField);
    UnitTypeStr->setMinimumWidth(160);
    header->addWidget(UnitTypeStr, 1);
    return header;
}

// Nation and move class.
QLayout* TUnitViewerDlg::MakeNationRow()
{
    auto* nationRow = new QHBoxLayout;
    nationRow->addWidget(MakeCaption(QStringLiteral("Nation"), this));
    TMaskField* nationField = MakeField("UnitNation");
    nationRow->addWidget(nationField);
    auto* nationBtn = MakePickButton("NationListBtn", QStringLiteral("Press to change Nationality"),
                                     QStringLiteral("Nation list"), PickWidth);
    connect(nationBtn, &QPushButton::clicked, this, &TUnitViewerDlg::NationListBtnClick);
    AddPickKeys(nationField, nationBtn);
    nationRow->addWidget(nationBtn);
    // Only the pick handler sets this label directly; showing a record and leaving the field go
    // through the shared row helpers.
    NationStr = MakeCodeLabel("NationStr", nationField);
    NationStr->setMinimumWidth(140);
    nationRow->addWidget(NationStr, 1);
    nationRow->addWidget(MakeCaption(QStringLiteral("Move Class"), this));
    TMaskField* moveField = MakeField("UnitMoveClass");
    nationRow->addWidget(moveField);
    auto* moveBtn = MakePickButton("MoveClassBtn", QStringLiteral("Press to change movement class"),
                                   QStringLiteral("Move class list"), PickWidth);
    connect(moveBtn, &QPushButton::clicked, this, &TUnitViewerDlg::MoveClassBtnClick);
    AddPickKeys(moveField, moveBtn);
    nationRow->addWidget(moveBtn);
    MoveClassStr = MakeCodeLabel("MoveClassStr", moveField);
    MoveClassStr->setMinimumWidth(90);
    nationRow->addWidget(MoveClassStr, 1);
    return nationRow;
}

// The general values in two rows beside the picture.
QLayout* TUnitViewerDlg::MakeGeneralRow()
{
    auto* general = new QHBoxLayout;
    auto* values = new QGridLayout;
    const char* row1[] = {"UnitCost", "Unitcrew", "UnitSize", "UnitSpeed", "UnitSwim", "UnitGraphic", "UnitPicture"};
    const char* row2[] = {"UnitAvailable", "UnitUnAvailable", "UnitEW",    "UnitRadio",
                          "UnitLift",      "UnitLoadCost",    "UnitVision"};
    // Made row by row, so Tab runs along each row.
    for (int r = 0; r < 2; ++r) {
        // Both name arrays must hold exactly the 7 entries this loop reads.
        for (int c = 0; c < 7; ++c) {
            const char* name = r == 0 ? row1[c] : row2[c];
            // Each value takes two grid rows, the caption above its field: UnitEW (r = 1, c = 2)
            // has its caption in row 2 and its field in row 3, both in column 2.
            values->addWidget(MakeCaption(QLatin1String(FindUnitField(QLatin1String(name))->Caption), this), r * 2, c);
            values->addWidget(MakeField(name), r * 2 + 1, c);
        }
    }
    general->addLayout(values);
    general->addStretch(1);
    Image1 = MakeControl<QLabel>(this, "Image1", QString(), QStringLiteral("Unit picture"));
    Image1->setFixedSize(PictureWidth, PictureHeight);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    general->addWidget(Image1);
    // This label stays hidden and serves as the store of the fallback pixmap. ShowPicture reads
    // it, so it must exist before the first picture is shown.
    DefaultImg = MakeControl<QLabel>(this, "DefaultImg", QString(), QStringLiteral("Default picture"));
    DefaultImg->setFixedSize(PictureWidth, PictureHeight);
    DefaultImg->setPixmap(DefaultPicture());
    DefaultImg->hide();
    return general;
}

// The weapons with their rounds.
QWidget* TUnitViewerDlg::MakeWeaponsBox()
{
    GroupBox1 =
        Named(new QGroupBox(QStringLiteral("Weapons"), this), "GroupBox1", QString(), QStringLiteral("Weapons"));
    RaiseOwnerOnRightPress(GroupBox1);
    auto* wlay = new QVBoxLayout(GroupBox1);
    auto* fire = new QHBoxLayout;
    for (const char* name : {"UnitFC", "UnitRF", "UnitStabilise", "UnitROF", "UnitSD"}) {
        fire->addWidget(MakeCaption(QLatin1String(FindUnitField(QLatin1String(name))->Caption), GroupBox1));
        fire->addWidget(MakeField(name));
        fire->addSpacing(6);
    }
    fire->addStretch(1);
    // Adding this row to the layout of the group box also makes the box the parent of the fields
    // in it.
    wlay->addLayout(fire);
    auto* wgrid = new QGridLayout;
    // The round headings take columns 4 to 7, which must match the columns of the HE, AP, sabot
    // and HEAT fields below.
    int col = 4;
    for (const char* head : {"HE", "AP", "Sabot", "HEAT"})
        wgrid->addWidget(MakeCaption(QLatin1String(head), GroupBox1), 0, col++);
    for (int i = 1; i <= 4; ++i) {
        // The slot number is part of every control name in the row: slot 2 gives UnitWpn2,
        // WpnSelectBtn2, Wpn2Str, UnitWpn2HE and UnitWpn2AP.
        const QByteArray n = QByteArray::number(i);
        wgrid->addWidget(MakeCaption(QString::number(i), GroupBox1), i, 0);
        TMaskField* wpnField = MakeField(QByteArray("UnitWpn" + n).constData());
        wgrid->addWidget(wpnField, i, 1);
        static const char* const hints[] = {"Press to change wpn 1", "Press to change wpn 2", "press to change wpn 3",
                                            "Press to change wpn 4"};
        auto* b = MakePickButton(QByteArray("WpnSelectBtn" + n).constData(), QLatin1String(hints[i - 1]),
                                 QStringLiteral("Weapon list %1").arg(i), PickWidth);
        // The slot is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(b, &QPushButton::clicked, this, [this, i] { WpnSelectBtnClick(i); });
        AddPickKeys(wpnField, b);
        wgrid->addWidget(b, i, 2);
        // Slots count from 1 and the array from 0, so slot 4 uses WpnStr[3].
        WpnStr[static_cast<size_t>(i - 1)] = MakeValueLabel(QByteArray("Wpn" + n + "Str").constData(), wpnField);
        WpnStr[static_cast<size_t>(i - 1)]->setMinimumWidth(120);
        wgrid->addWidget(WpnStr[static_cast<size_t>(i - 1)], i, 3);
        wgrid->addWidget(MakeField(QByteArray("UnitWpn" + n + "HE").constData()), i, 4);
        wgrid->addWidget(MakeField(QByteArray("UnitWpn" + n + "AP").constData()), i, 5);
        if (i == 1) { // sabot and HEAT rounds exist for weapon 1 only
            wgrid->addWidget(MakeField("UnitWpn1sabot"), 1, 6);
            wgrid->addWidget(MakeField("unitWpn1HEAT"), 1, 7);
        }
    }
    // The aircraft notes follow the unit class.
    AirText = MakeValueLabel("AirText", Field(QStringLiteral("UnitTypeNo")));
    AirText2 = MakeValueLabel("AirText2", Field(QStringLiteral("UnitTypeNo")));
    // The notes can span columns 6 to 9 of rows 3 and 4 because the sabot and HEAT fields occupy
    // those columns in row 1 only.
    wgrid->addWidget(AirText, 3, 6, 1, 4);
    wgrid->addWidget(AirText2, 4, 6, 1, 4);
    wgrid->setColumnStretch(8, 1);
    wlay->addLayout(wgrid);
    return GroupBox1;
}

// Armour of hull and turret, and survivability.
QWidget* TUnitViewerDlg::MakeProtectionBox()
{
    GroupBox2 =
        Named(new QGroupBox(QStringLiteral("Protection"), this), "GroupBox2", QString(), QStringLiteral("Protection"));
    RaiseOwnerOnRightPress(GroupBox2);
    auto* pgrid = new QGridLayout(GroupBox2);
    auto* hull = MakeCaption(QStringLiteral("Hull"), GroupBox2);
    hull->setAlignment(Qt::AlignHCenter);
    // The facing columns are 1 to 3 for the hull, 4 to 6 for the turret and 7 for the top, so each
    // of the two headings spans three columns.
    pgrid->addWidget(hull, 0, 1, 1, 3);
    auto* turret = MakeCaption(QStringLiteral("Turret"), GroupBox2);
    turret->setAlignment(Qt::AlignHCenter);
    pgrid->addWidget(turret, 0, 4, 1, 3);
    const char* facingHeads[] = {"F", "S", "R", "F", "S", "R", "Top"};
    for (int c = 0; c < 7; ++c)
        pgrid->addWidget(MakeCaption(QLatin1String(facingHeads[c]), GroupBox2), 1, c + 1, Qt::AlignHCenter);
    // These are parts of control names, while rowHeads holds the visible text; the two arrays must
    // stay in the same order.
    const char* rows[] = {"Steel", "Heat", "React"};
    const char* rowHeads[] = {"Steel", "HEAT", "Reactive"};
    const char* facings[] = {"HF", "HS", "HR", "TF", "TS", "TR", "Top"};
    for (int r = 0; r < 3; ++r) {
        pgrid->addWidget(MakeCaption(QLatin1String(rowHeads[r]), GroupBox2), r + 2, 0);
        // The field name is joined from its row and facing: r = 1 and c = 3 give UnitHeatTF,
        // placed in grid row 3, column 4.
        for (int c = 0; c < 7; ++c)
            pgrid->addWidget(MakeField((QByteArray("Unit") + rows[r] + facings[c]).constData()), r + 2, c + 1);
    }
    pgrid->addWidget(MakeCaption(QStringLiteral("Survivability"), GroupBox2), 2, 8);
    TMaskField* survive = MakeField("UnitSurvive");
    pgrid->addWidget(survive, 3, 8);
    // Survivability stands in the HEAT row: Tab reaches it after that row's last field.
    setTabOrder(Field(QStringLiteral("UnitHeatTop")), survive);
    pgrid->setColumnStretch(9, 1);
    return GroupBox2;
}

// The window: five blocks over the button row; fields are made row by row, so Tab
// runs along each row.
void TUnitViewerDlg::BuildWindow()
{
    // MakeField stores by index, so the vector needs its full size before the first block is
    // built.
    fields_.assign(UnitFieldDefs().size(), nullptr);
    auto* main = new QVBoxLayout;

    main->addLayout(MakeHeaderRow());

    main->addLayout(MakeNationRow());

    main->addLayout(MakeGeneralRow());

    main->addWidget(MakeWeaponsBox());

    main->addWidget(MakeProtectionBox());

    // The button row is made last, after all edit fields.
    main->addLayout(MakeButtonRow());
    SetFrameLayout(main);

    // The row helpers receive the table and fields_ as a pair, so a row added to the table also
    // needs a MakeField call in one of the blocks.
    Q_ASSERT(std::find(fields_.begin(), fields_.end(), nullptr) == fields_.end());
}

// ---------------------------------------------------------------------------

TMaskField* TUnitViewerDlg::Field(const QString& name) const
{
    // This also works while the window is being built, but only for fields already made; the
    // others are still null.
    const TUnitFieldDef* def = FindUnitField(name);
    Q_ASSERT(def);
    return fields_[static_cast<size_t>(def - UnitFieldDefs().data())];
}

QString TUnitViewerDlg::WeaponNameOf(unsigned n) const
{
    // The check precedes the lookup, so a weapon number such as 0, or an editor without a mob,
    // gives an empty label and Weapons is not indexed.
    if (!HasMob() || n < 1 || n > unsigned(MaxWeapons))
        return QString();
    return Mob().Weapons[static_cast<int>(n)].Name.ToQString();
}

void TUnitViewerDlg::ShowPicture(unsigned n)
{
    // Limiting the number first keeps the field and the file name in step: 70000 is shown as 65535
    // and looks for pm65535.bmp.
    n = std::min(n, MaxPicture);
    Field(QStringLiteral("UnitPicture"))->setText(PictureDigits(n));
    QPixmap pix;
    const QString path = FindFileNoCase(PixDir(), PictureFileName(n));
    if (!path.isEmpty()) {
        QImageReader reader(path);
        // The image format is taken from the file's content and not from its bmp extension.
        reader.setDecideFormatFromContent(true);
        pix = QPixmap::fromImage(reader.read());
    }
    // A missing file leaves pix null, and a failed read yields a null image and so a null pixmap.
    // One test therefore covers both cases.
    Image1->setPixmap(pix.isNull() ? DefaultImg->pixmap() : pix);
}

// Sets the three labels that depend on the class together, so the class name and the notes cannot
// disagree.
void TUnitViewerDlg::ShowClass(unsigned classId)
{
    UnitTypeStr->setText(UnitClassName(static_cast<int>(classId)));
    AirText->setText(AirNote1(classId));
    AirText2->setText(AirNote2(classId));
}

void TUnitViewerDlg::ShowUnit(const TUnitRec& rec)
{
    // The fields come first and the derived labels after them. ShowPicture writes the picture
    // field again, so number 12 ends up as 00012.
    ShowRows(Rows(), fields_, rec);
    ShowClass(rec.ClassId);
    for (int i = 1; i <= 4; ++i)
        WpnStr[static_cast<size_t>(i - 1)]->setText(WeaponNameOf(rec.Wpn[i]));
    ShowPicture(rec.Picture);
}

// Needs an open mob and a current index that is valid for its Units.
void TUnitViewerDlg::ShowFields() { ShowUnit(Mob().Units[CurIndex()]); }

// Weapon names are looked up in the open mob, not in the one the record came from: weapon 12 in
// the buffer shows this mob's name for weapon 12.
void TUnitViewerDlg::ShowXfer() { ShowUnit(xfer_.Rec); }

TUnitRec TUnitViewerDlg::FieldsToRecord() const
{
    // The unit name has no row in the table, so in this record it keeps its starting value.
    TUnitRec rec;
    GatherRows(Rows(), fields_, rec);
    return rec;
}

void TUnitViewerDlg::CommitFields() { CommitRecord(FieldsToRecord()); }

void TUnitViewerDlg::GatherFields()
{
    // The buffer is filled from the fields and not from the stored record, so edits not yet
    // committed are included.
    xfer_.Rec = FieldsToRecord();
    xfer_.SourceMob = static_cast<int16_t>(MobNumber());
}

void TUnitViewerDlg::ClearFields()
{
    ClearRows(Rows(), fields_);
    ShowClass(0);
    for (QLabel* l : WpnStr)
        l->clear();
    // Number 0 is treated like any other: the field shows 00000, and the default picture appears
    // if pm00000.bmp cannot be loaded.
    ShowPicture(0);
}

bool TUnitViewerDlg::RunPaster(int op)
{
    TPasterDlg& dlg = PasterDlg();
    // The paster is set up before each run with the operation and this editor's buffer; any result
    // but Accepted returns false.
    dlg.SetupUnit(op, xfer_);
    return dlg.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------

void TUnitViewerDlg::FieldExit(const TUnitFieldDef& def, TMaskField* field)
{
    // This step may change the text, so the value is read after it.
    ExitRow(def, field);
    const unsigned value = FieldValue(field->text(), 0xFFFFFFFFu);
    switch (def.Extra) {
    case TUnitExtra::None: break;
    case TUnitExtra::AirNotes: ShowClass(value); break;
    case TUnitExtra::YearFloor: field->setText(ApplyYearFloor(field->text())); break;
    // Element is the weapon slot counted from 1, so slot 3 updates WpnStr[2].
    case TUnitExtra::WeaponLabel: WpnStr[static_cast<size_t>(def.Element - 1)]->setText(WeaponNameOf(value)); break;
    case TUnitExtra::Picture: ShowPicture(std::min(value, MaxPicture)); break;
    }
    // The flag alone decides; the text is not compared with its earlier value, so merely passing
    // through such a field marks the record as changed.
    if (def.DirtyOnExit)
        SetDirty();
}

void TUnitViewerDlg::UnitNameExit() { SetDirty(); }

// ---------------------------------------------------------------------------

void TUnitViewerDlg::OnClick()
{
    // A cancelled pick gives an empty result and leaves the field and labels as they were.
    if (auto v = RunPickList([] { return ClassLstDlg().exec(); })) {
        Field(QStringLiteral("UnitTypeNo"))->setText(QString::number(*v));
        // Called here directly, so the class name and aircraft notes match the new number without
        // waiting for the field to be left.
        ShowClass(static_cast<unsigned>(*v));
    }
}

void TUnitViewerDlg::NationListBtnClick()
{
    if (auto v = RunPickList([] { return SelNationDlg().exec(); })) {
        Field(QStringLiteral("UnitNation"))->setText(QString::number(*v));
        // The label is set along with the number, so the two agree at once.
        NationStr->setText(NationName(*v));
        SetDirty();
    }
}

void TUnitViewerDlg::MoveClassBtnClick()
{
    if (auto v = RunPickList([] { return MCSelDlg().exec(); })) {
        Field(QStringLiteral("UnitMoveClass"))->setText(QString::number(*v));
        MoveClassStr->setText(MoveClassName(*v));
        SetDirty();
    }
}

void TUnitViewerDlg::WpnSelectBtnClick(int slot)
{
    // The list is filled from the mob, so without one there is nothing to offer.
    if (!HasMob())
        return;
    auto v = RunPickList([this] {
        // Made for this pick and filled from this mob, so it opens on its first row.
        std::unique_ptr<TWpnListDlg> dlg(new TWpnListDlg(this));
        dlg->FillWeaponList(Mob());
        // The result is returned as a value, so it outlives the dialog, which is destroyed when
        // this lambda ends.
        return dlg->exec();
    });
    if (!v)
        return;
    // The slot must be 1 to 4: slot 2 writes the field UnitWpn2 and the label WpnStr[1].
    const QString name = QStringLiteral("UnitWpn%1").arg(slot);
    Field(name)->setText(QString::number(*v));
    WpnStr[static_cast<size_t>(slot - 1)]->setText(WeaponNameOf(static_cast<unsigned>(*v)));
    SetDirty();
}

} // namespace vz
