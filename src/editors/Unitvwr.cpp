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

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAccessibleName(text);
    return l;
}
} // namespace

TUnitViewerDlg::TUnitViewerDlg(QWidget* parent) : TEditorFrame(parent, MaxUnits, HelpContext)
{
    setObjectName(QStringLiteral("TUnitViewerDlg"));
    setWindowTitle(QStringLiteral("Unit Viewer"));
    HelpBtn()->setProperty("helpContext", HelpContext);
    BuildWindow();
    SetRecordWidgets(unitNumber_, unitName_);
}

QPixmap TUnitViewerDlg::DefaultPicture()
{
    // Drawn once for the run: every unit editor shows the same one.
    static const QPixmap drawn = DrawDefaultPicture();
    return drawn;
}

QPixmap TUnitViewerDlg::DrawDefaultPicture()
{
    QPixmap pix(PictureWidth, PictureHeight);
    pix.fill(QColor(192, 192, 192));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // A plain vehicle outline: hull, turret, gun, tracks.
    p.setPen(QPen(QColor(64, 64, 64), 2));
    p.setBrush(QColor(128, 128, 112));
    p.drawRoundedRect(QRectF(30, 38, 100, 18), 4, 4);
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

TMaskField* TUnitViewerDlg::MakeField(const char* name)
{
    const TUnitFieldDef* def = FindUnitField(QLatin1String(name));
    Q_ASSERT(def);
    auto* f = new TMaskField(def->Kind, this);
    f->setObjectName(QLatin1String(name));
    f->setAccessibleName(QLatin1String(def->Caption));
    if (*def->Hint)
        f->setToolTip(QLatin1String(def->Hint));
    const size_t index = static_cast<size_t>(def - UnitFieldDefs().data());
    fields_[index] = f;
    connect(f, &TFieldEdit::Exited, this, [this, def, f] { FieldExit(*def, f); });
    return f;
}

TValueLabel* TUnitViewerDlg::MakeValueLabel(const char* name, QWidget* field)
{
    auto* l = MakeControl<TValueLabel>(this, name);
    l->SetField(field);
    return l;
}

QPushButton* TUnitViewerDlg::MakePickButton(const char* name, const QString& hint, const QString& accessible)
{
    QPushButton* b = Named(new QPushButton(QStringLiteral("..."), this), name, hint, accessible);
    b->setFocusPolicy(Qt::ClickFocus);
    b->setAutoDefault(false);
    b->setFixedWidth(24);
    return b;
}

// The header row: number, name, class.
QLayout* TUnitViewerDlg::MakeHeaderRow()
{
    auto* header = new QHBoxLayout;
    header->addWidget(Caption(QStringLiteral("Unit"), this));
    unitName_ = Named(new TNameField(this), "UnitName", QString(), QStringLiteral("Unit"));
    unitNumber_ = MakeValueLabel("UnitNumber", unitName_);
    unitNumber_->setMinimumWidth(28);
    header->addWidget(unitNumber_);
    unitName_->setMinimumWidth(140);
    connect(unitName_, &TFieldEdit::Exited, this, &TUnitViewerDlg::UnitNameExit);
    header->addWidget(unitName_);
    header->addSpacing(12);
    header->addWidget(Caption(QStringLiteral("Class"), this));
    TMaskField* classField = MakeField("UnitTypeNo");
    header->addWidget(classField);
    auto* classBtn =
        MakePickButton("ClassListBtn", QStringLiteral("Press to change classification"), QStringLiteral("Class list"));
    connect(classBtn, &QPushButton::clicked, this, &TUnitViewerDlg::OnClick);
    AddPickKeys(classField, classBtn);
    header->addWidget(classBtn);
    unitTypeStr_ = MakeValueLabel("UnitTypeStr", classField);
    unitTypeStr_->setMinimumWidth(160);
    header->addWidget(unitTypeStr_, 1);
    return header;
}

// Nation and move class.
QLayout* TUnitViewerDlg::MakeNationRow()
{
    auto* nationRow = new QHBoxLayout;
    nationRow->addWidget(Caption(QStringLiteral("Nation"), this));
    TMaskField* nationField = MakeField("UnitNation");
    nationRow->addWidget(nationField);
    auto* nationBtn =
        MakePickButton("NationListBtn", QStringLiteral("Press to change Nationality"), QStringLiteral("Nation list"));
    connect(nationBtn, &QPushButton::clicked, this, &TUnitViewerDlg::NationListBtnClick);
    AddPickKeys(nationField, nationBtn);
    nationRow->addWidget(nationBtn);
    nationStr_ = MakeValueLabel("NationStr", nationField);
    nationStr_->setMinimumWidth(140);
    nationRow->addWidget(nationStr_, 1);
    nationRow->addWidget(Caption(QStringLiteral("Move Class"), this));
    TMaskField* moveField = MakeField("UnitMoveClass");
    nationRow->addWidget(moveField);
    auto* moveBtn = MakePickButton("MoveClassBtn", QStringLiteral("Press to change movement class"),
                                   QStringLiteral("Move class list"));
    connect(moveBtn, &QPushButton::clicked, this, &TUnitViewerDlg::MoveClassBtnClick);
    AddPickKeys(moveField, moveBtn);
    nationRow->addWidget(moveBtn);
    moveClassStr_ = MakeValueLabel("MoveClassStr", moveField);
    moveClassStr_->setMinimumWidth(90);
    nationRow->addWidget(moveClassStr_, 1);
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
        for (int c = 0; c < 7; ++c) {
            const char* name = r == 0 ? row1[c] : row2[c];
            values->addWidget(Caption(QLatin1String(FindUnitField(QLatin1String(name))->Caption), this), r * 2, c);
            values->addWidget(MakeField(name), r * 2 + 1, c);
        }
    }
    general->addLayout(values);
    general->addStretch(1);
    image1_ = MakeControl<QLabel>(this, "Image1", QString(), QStringLiteral("Unit picture"));
    image1_->setFixedSize(PictureWidth, PictureHeight);
    image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    general->addWidget(image1_);
    defaultImg_ = MakeControl<QLabel>(this, "DefaultImg", QString(), QStringLiteral("Default picture"));
    defaultImg_->setFixedSize(PictureWidth, PictureHeight);
    defaultImg_->setPixmap(DefaultPicture());
    defaultImg_->hide();
    return general;
}

// The weapons with their rounds.
QWidget* TUnitViewerDlg::MakeWeaponsBox()
{
    groupBox1_ =
        Named(new QGroupBox(QStringLiteral("Weapons"), this), "GroupBox1", QString(), QStringLiteral("Weapons"));
    RaiseOwnerOnRightPress(groupBox1_);
    auto* wlay = new QVBoxLayout(groupBox1_);
    auto* fire = new QHBoxLayout;
    for (const char* name : {"UnitFC", "UnitRF", "UnitStabilise", "UnitROF", "UnitSD"}) {
        fire->addWidget(Caption(QLatin1String(FindUnitField(QLatin1String(name))->Caption), groupBox1_));
        fire->addWidget(MakeField(name));
        fire->addSpacing(6);
    }
    fire->addStretch(1);
    wlay->addLayout(fire);
    auto* wgrid = new QGridLayout;
    int col = 4;
    for (const char* head : {"HE", "AP", "Sabot", "HEAT"})
        wgrid->addWidget(Caption(QLatin1String(head), groupBox1_), 0, col++);
    for (int i = 1; i <= 4; ++i) {
        const QByteArray n = QByteArray::number(i);
        wgrid->addWidget(Caption(QString::number(i), groupBox1_), i, 0);
        TMaskField* wpnField = MakeField(QByteArray("UnitWpn" + n).constData());
        wgrid->addWidget(wpnField, i, 1);
        static const char* const hints[] = {"Press to change wpn 1", "Press to change wpn 2", "press to change wpn 3",
                                            "Press to change wpn 4"};
        auto* b = MakePickButton(QByteArray("WpnSelectBtn" + n).constData(), QLatin1String(hints[i - 1]),
                                 QStringLiteral("Weapon list %1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { WpnSelectBtnClick(i); });
        AddPickKeys(wpnField, b);
        wgrid->addWidget(b, i, 2);
        wpnStr_[static_cast<size_t>(i - 1)] = MakeValueLabel(QByteArray("Wpn" + n + "Str").constData(), wpnField);
        wpnStr_[static_cast<size_t>(i - 1)]->setMinimumWidth(120);
        wgrid->addWidget(wpnStr_[static_cast<size_t>(i - 1)], i, 3);
        wgrid->addWidget(MakeField(QByteArray("UnitWpn" + n + "HE").constData()), i, 4);
        wgrid->addWidget(MakeField(QByteArray("UnitWpn" + n + "AP").constData()), i, 5);
        if (i == 1) { // sabot and HEAT rounds exist for weapon 1 only
            wgrid->addWidget(MakeField("UnitWpn1sabot"), 1, 6);
            wgrid->addWidget(MakeField("unitWpn1HEAT"), 1, 7);
        }
    }
    // The aircraft notes follow the unit class.
    airText_ = MakeValueLabel("AirText", Field(QStringLiteral("UnitTypeNo")));
    airText2_ = MakeValueLabel("AirText2", Field(QStringLiteral("UnitTypeNo")));
    wgrid->addWidget(airText_, 3, 6, 1, 4);
    wgrid->addWidget(airText2_, 4, 6, 1, 4);
    wgrid->setColumnStretch(8, 1);
    wlay->addLayout(wgrid);
    return groupBox1_;
}

// Armour of hull and turret, and survivability.
QWidget* TUnitViewerDlg::MakeProtectionBox()
{
    groupBox2_ =
        Named(new QGroupBox(QStringLiteral("Protection"), this), "GroupBox2", QString(), QStringLiteral("Protection"));
    RaiseOwnerOnRightPress(groupBox2_);
    auto* pgrid = new QGridLayout(groupBox2_);
    auto* hull = Caption(QStringLiteral("Hull"), groupBox2_);
    hull->setAlignment(Qt::AlignHCenter);
    pgrid->addWidget(hull, 0, 1, 1, 3);
    auto* turret = Caption(QStringLiteral("Turret"), groupBox2_);
    turret->setAlignment(Qt::AlignHCenter);
    pgrid->addWidget(turret, 0, 4, 1, 3);
    const char* facingHeads[] = {"F", "S", "R", "F", "S", "R", "Top"};
    for (int c = 0; c < 7; ++c)
        pgrid->addWidget(Caption(QLatin1String(facingHeads[c]), groupBox2_), 1, c + 1, Qt::AlignHCenter);
    const char* rows[] = {"Steel", "Heat", "React"};
    const char* rowHeads[] = {"Steel", "HEAT", "Reactive"};
    const char* facings[] = {"HF", "HS", "HR", "TF", "TS", "TR", "Top"};
    for (int r = 0; r < 3; ++r) {
        pgrid->addWidget(Caption(QLatin1String(rowHeads[r]), groupBox2_), r + 2, 0);
        for (int c = 0; c < 7; ++c)
            pgrid->addWidget(MakeField((QByteArray("Unit") + rows[r] + facings[c]).constData()), r + 2, c + 1);
    }
    pgrid->addWidget(Caption(QStringLiteral("Survivability"), groupBox2_), 2, 8);
    TMaskField* survive = MakeField("UnitSurvive");
    pgrid->addWidget(survive, 3, 8);
    // Survivability stands in the HEAT row: Tab reaches it after that row's last field.
    setTabOrder(Field(QStringLiteral("UnitHeatTop")), survive);
    pgrid->setColumnStretch(9, 1);
    return groupBox2_;
}

// The window: five blocks over the button row; fields are made row by row, so Tab
// runs along each row.
void TUnitViewerDlg::BuildWindow()
{
    fields_.assign(UnitFieldDefs().size(), nullptr);
    auto* main = new QVBoxLayout;

    main->addLayout(MakeHeaderRow());

    main->addLayout(MakeNationRow());

    main->addLayout(MakeGeneralRow());

    main->addWidget(MakeWeaponsBox());

    main->addWidget(MakeProtectionBox());

    main->addLayout(MakeButtonRow());
    SetFrameLayout(main);

    Q_ASSERT(std::find(fields_.begin(), fields_.end(), nullptr) == fields_.end());
}

// ---------------------------------------------------------------------------

TMaskField* TUnitViewerDlg::Field(const QString& name) const
{
    const TUnitFieldDef* def = FindUnitField(name);
    Q_ASSERT(def);
    return fields_[static_cast<size_t>(def - UnitFieldDefs().data())];
}

QString TUnitViewerDlg::WeaponNameOf(unsigned n) const
{
    if (!HasMob() || n < 1 || n > unsigned(MaxWeapons))
        return QString();
    return Mob().Weapons[static_cast<int>(n)].Name.ToQString();
}

void TUnitViewerDlg::ShowPicture(unsigned n)
{
    n = std::min(n, MaxPicture);
    Field(QStringLiteral("UnitPicture"))->setText(PictureDigits(n));
    QPixmap pix;
    const QString path = FindFileNoCase(PixDir(), PictureFileName(n));
    if (!path.isEmpty()) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        pix = QPixmap::fromImage(reader.read());
    }
    image1_->setPixmap(pix.isNull() ? defaultImg_->pixmap() : pix);
}

void TUnitViewerDlg::ShowClass(unsigned classId)
{
    unitTypeStr_->setText(UnitClassName(static_cast<int>(classId)));
    airText_->setText(AirNote1(classId));
    airText2_->setText(AirNote2(classId));
}

void TUnitViewerDlg::ShowUnit(const TUnitRec& rec)
{
    unitName_->setText(rec.Name.ToQString());
    const auto& defs = UnitFieldDefs();
    for (size_t i = 0; i < defs.size(); ++i)
        fields_[i]->setText(UnitFieldText(defs[i], rec));
    ShowClass(rec.ClassId);
    nationStr_->setText(NationName(rec.Nation));
    moveClassStr_->setText(MoveClassName(rec.MoveClass));
    for (int i = 1; i <= 4; ++i)
        wpnStr_[static_cast<size_t>(i - 1)]->setText(WeaponNameOf(rec.Wpn[i]));
    ShowPicture(rec.Picture);
}

void TUnitViewerDlg::ShowFields() { ShowUnit(Mob().Units[CurIndex()]); }

void TUnitViewerDlg::ShowXfer() { ShowUnit(xfer_.Rec); }

TUnitRec TUnitViewerDlg::FieldsToRecord() const
{
    TUnitRec rec;
    rec.Name = TMobName::FromQString(unitName_->text().left(TMobName::MaxLen));
    const auto& defs = UnitFieldDefs();
    for (size_t i = 0; i < defs.size(); ++i)
        StoreUnitField(defs[i], fields_[i]->text(), rec);
    return rec;
}

void TUnitViewerDlg::CommitFields() { Document().CommitUnit(CurIndex(), FieldsToRecord()); }

void TUnitViewerDlg::GatherFields()
{
    xfer_.Rec = FieldsToRecord();
    xfer_.SourceMob = static_cast<int16_t>(MobNumber());
}

void TUnitViewerDlg::ClearFields()
{
    unitName_->setText(QString());
    for (TMaskField* f : fields_)
        f->setText(QStringLiteral("0"));
    ShowClass(0);
    nationStr_->setText(NationName(0));
    moveClassStr_->setText(MoveClassName(0));
    for (QLabel* l : wpnStr_)
        l->clear();
    ShowPicture(0);
}

bool TUnitViewerDlg::RunPaster(int op)
{
    TPasterDlg& dlg = PasterDlg();
    dlg.SetupUnit(op, xfer_);
    return dlg.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------

void TUnitViewerDlg::FieldExit(const TUnitFieldDef& def, TMaskField* field)
{
    if (def.ExitMax != NoExitMax)
        ApplyExitRule(field, static_cast<unsigned>(def.ExitMax));
    const unsigned value = FieldValue(field->text(), 0xFFFFFFFFu);
    switch (def.Extra) {
    case TUnitExtra::None: break;
    case TUnitExtra::ClassLabel: ShowClass(value); break;
    case TUnitExtra::NationLabel: nationStr_->setText(NationName(static_cast<int>(std::min(value, 0xFFFFu)))); break;
    case TUnitExtra::MoveClassLabel:
        moveClassStr_->setText(MoveClassName(static_cast<int>(std::min(value, 0xFFFFu))));
        break;
    case TUnitExtra::YearFloor: field->setText(ApplyYearFloor(field->text())); break;
    case TUnitExtra::WeaponLabel: wpnStr_[static_cast<size_t>(def.Element - 1)]->setText(WeaponNameOf(value)); break;
    case TUnitExtra::Picture: ShowPicture(std::min(value, MaxPicture)); break;
    }
    if (def.DirtyOnExit)
        SetDirty();
}

void TUnitViewerDlg::UnitNameExit() { SetDirty(); }

// ---------------------------------------------------------------------------

void TUnitViewerDlg::OnClick()
{
    if (auto v = RunPickList([] { return ClassLstDlg().exec(); })) {
        Field(QStringLiteral("UnitTypeNo"))->setText(QString::number(*v));
        ShowClass(static_cast<unsigned>(*v));
    }
}

void TUnitViewerDlg::NationListBtnClick()
{
    if (auto v = RunPickList([] { return SelNationDlg().exec(); })) {
        Field(QStringLiteral("UnitNation"))->setText(QString::number(*v));
        nationStr_->setText(NationName(*v));
        SetDirty();
    }
}

void TUnitViewerDlg::MoveClassBtnClick()
{
    if (auto v = RunPickList([] { return MCSelDlg().exec(); })) {
        Field(QStringLiteral("UnitMoveClass"))->setText(QString::number(*v));
        moveClassStr_->setText(MoveClassName(*v));
        SetDirty();
    }
}

void TUnitViewerDlg::WpnSelectBtnClick(int slot)
{
    if (!HasMob())
        return;
    auto v = RunPickList([this] {
        // Made for this pick and filled from this mob, so it opens on its first row.
        std::unique_ptr<TWpnListDlg> dlg(new TWpnListDlg(this));
        dlg->FillWeaponList(Mob());
        return dlg->exec();
    });
    if (!v)
        return;
    const QString name = QStringLiteral("UnitWpn%1").arg(slot);
    Field(name)->setText(QString::number(*v));
    wpnStr_[static_cast<size_t>(slot - 1)]->setText(WeaponNameOf(static_cast<unsigned>(*v)));
    SetDirty();
}

} // namespace vz
