#include "Wpnvwr.h"

#include "Fieldrules.h"
#include "Mobfields.h"
#include "Namedctl.h"
#include "Pastedlg.h"
#include "Reftables.h"
#include "Valuelabel.h"
#include "Wpclst.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vz {

namespace {

constexpr unsigned WpnFieldMax = 255;
constexpr int HeatPenetration = 222; // an AP penetration of 222 marks a HEAT weapon
constexpr int WpnClassOffset = 999; // the class list's first row is class 1

// The numeric fields with their label, mask kind, hint and record field (by its
// name in the weapon field table).
struct TWpnFieldDef {
    const char* Name;
    const char* Caption;
    TMaskKind Kind;
    const char* Hint;
    const char* Field;
};

const TWpnFieldDef WpnFieldDefs[WpnFieldCount] = {
    {"WpnTypeNo", "Weapon Class", TMaskKind::Right2, "Weapon Class ID - Affects sound, etc.", "WpnClass"},
    {"WpnSize", "Weapon Size", TMaskKind::Right2, "Weapon size - affects impact, possibly sound effect", "Size"},
    {"WpnProjSize", "Projectile Size", TMaskKind::Right2, "Affects bang graphic, crater size, sound?", "ProjSize"},
    {"WpnHEPen", "HE Penetraton", TMaskKind::Right3, "Best penetration of armour by the HE round", "HEPen"},
    {"WpnHEKill", "HE Kill", TMaskKind::Right3, "Soft target attack factor", "HEKill"},
    {"WpnAPPen", "AP Penetraton", TMaskKind::Right3, "AP round best penetration (cm)", "APPen"},
    {"WpnAPKill", "AP Kill", TMaskKind::Right3, "AP round soft kill factor - unused in DI2?", "APKill"},
    {"WeaponAccuracy", "Accuracy", TMaskKind::Right3, "Base 50% hit probability range in hexes", "Accuracy"},
    {"WpnRange", "AP & HE Range", TMaskKind::Right3, "Range in hexes for the AP and HE rounds (hexes)", "Range"},
    {"WpnSabotRange", "Sabot Range", TMaskKind::Right3, "Sabot max range, or Missile, Mortar MIN range (hexes)",
     "SabotRange"},
    {"WpnSabotPen", "Sabot Pen.", TMaskKind::Right3, "Sabot round best AP pen", "SabotPen"},
    {"WpnHEATPen", "HEAT Pen.", TMaskKind::Right3, "HEAT round's best AP pen", "HEATPen"},
};

const TWeaponField& RecordField(int i) { return *FindField<TWeaponRec>(WpnFieldDefs[i].Field); }

QString HeatNote(int apPen) { return apPen == HeatPenetration ? QStringLiteral("222 Pen = HEAT weapon") : QString(); }

QLabel* MakeLabel(QWidget* parent, const QString& text, const char* name = nullptr)
{
    return Named(new QLabel(text, parent), name, QString(), text);
}

// A label showing a value of field; a screen reader hears its text.
TValueLabel* MakeValueLabel(QWidget* parent, const char* name, QWidget* field)
{
    auto* l = MakeControl<TValueLabel>(parent, name);
    l->SetField(field);
    return l;
}

} // namespace

TWpnViewerDlg::TWpnViewerDlg(QWidget* parent) : TEditorFrame(parent, MaxWeapons, WeaponHelpTopic)
{
    setObjectName(QStringLiteral("TWpnViewerDlg"));
    setWindowTitle(QStringLiteral("Weapon Viewer"));
    RestoreBtn->setObjectName(QStringLiteral("Restorebtn"));

    WeaponName = Named(new TNameField(this), "WeaponName", QString(), QStringLiteral("Weapon"));
    WpnNoStr = MakeValueLabel(this, "WpnNoStr", WeaponName);
    WpnNoStr->setText(QStringLiteral("0"));
    SetRecordWidgets(WpnNoStr, WeaponName);

    const std::array<QLabel*, WpnFieldCount> captions = MakeFields();
    MakeClassControls();
    BuildLayout(captions);
}

// The numeric fields, one per row of the field table, each with its caption.
std::array<QLabel*, WpnFieldCount> TWpnViewerDlg::MakeFields()
{
    std::array<QLabel*, WpnFieldCount> captions {};
    for (int i = 0; i < WpnFieldCount; ++i) {
        const TWpnFieldDef& d = WpnFieldDefs[i];
        auto* f = new TMaskField(d.Kind, this);
        f->setObjectName(QLatin1String(d.Name));
        f->setAccessibleName(QLatin1String(d.Caption));
        f->setToolTip(QLatin1String(d.Hint));
        f->SetDoubleClickSelects(true);
        f->setText(QStringLiteral("0"));
        fields_[size_t(i)] = f;
        captions[size_t(i)] = MakeLabel(this, QLatin1String(d.Caption));
        connect(f, &TFieldEdit::Exited, this, [this, f] { NumericExit(f); });
    }
    WpnTypeNo = fields_[0];
    WpnSize = fields_[1];
    WpnProjSize = fields_[2];
    WpnHEPen = fields_[3];
    WpnHEKill = fields_[4];
    WpnAPPen = fields_[5];
    WpnAPKill = fields_[6];
    WeaponAccuracy = fields_[7];
    WpnRange = fields_[8];
    WpnSabotRange = fields_[9];
    WpnSabotPen = fields_[10];
    WpnHEATPen = fields_[11];
    return captions;
}

// The class name beside the class field, its pick button, and the HEAT note.
void TWpnViewerDlg::MakeClassControls()
{
    WpnTypeStr = MakeValueLabel(this, "WpnTypeStr", WpnTypeNo);
    // As wide as the longest class name, so the window keeps its size from record to record.
    int widestClass = 0;
    for (int c = 0; c <= 255; ++c) {
        WpnTypeStr->setText(WeaponClassName(c));
        widestClass = qMax(widestClass, WpnTypeStr->sizeHint().width());
    }
    WpnTypeStr->clear();
    WpnTypeStr->setMinimumWidth(widestClass);
    HEATLabel = MakeValueLabel(this, "HEATLabel", WpnAPPen);
    HEATLabel->setMinimumWidth(150);

    WpnClassListBtn = Named(new QPushButton(QStringLiteral("..."), this), "WpnClassListBtn",
                            QStringLiteral("Press This to Change Weapon Class"), QStringLiteral("Weapon Class list"));
    WpnClassListBtn->setFocusPolicy(Qt::ClickFocus);
    WpnClassListBtn->setAutoDefault(false);
    WpnClassListBtn->setFixedWidth(28);
    connect(WpnClassListBtn, &QPushButton::clicked, this, &TWpnViewerDlg::WpnClassListBtnClick);
    AddPickKeys(WpnTypeNo, WpnClassListBtn);
}

// Name and class on top, the values in two columns, the push buttons in a column on
// the right, navigation and Cut/Copy/Paste along the bottom.
void TWpnViewerDlg::BuildLayout(const std::array<QLabel*, WpnFieldCount>& captions)
{
    auto* top = new QGridLayout;
    top->addWidget(MakeLabel(this, QStringLiteral("Weapon")), 0, 0);
    top->addWidget(WpnNoStr, 0, 1);
    top->addWidget(WeaponName, 0, 2, 1, 3);
    top->addWidget(captions[0], 1, 0);
    top->addWidget(WpnTypeNo, 1, 1);
    top->addWidget(WpnClassListBtn, 1, 2);
    top->addWidget(WpnTypeStr, 1, 3, 1, 2);

    auto* values = new QGridLayout;
    const int leftColumn[] = {7, 1, 2, 8, 9, 10}; // accuracy, sizes, ranges, sabot pen
    const int rightColumn[] = {3, 4, 5, 6, 11}; // HE and AP values, HEAT pen
    for (int r = 0; r < 6; ++r) {
        values->addWidget(captions[size_t(leftColumn[r])], r, 0);
        values->addWidget(fields_[size_t(leftColumn[r])], r, 1);
    }
    for (int r = 0; r < 5; ++r) {
        values->addWidget(captions[size_t(rightColumn[r])], r, 3);
        values->addWidget(fields_[size_t(rightColumn[r])], r, 4);
    }
    values->addWidget(HEATLabel, 5, 3, 1, 2);
    values->setColumnMinimumWidth(2, 16);
    // Tab runs down the left column, then down the right one, as they stand.
    QWidget* previous = WpnTypeNo;
    setTabOrder(WeaponName, WpnTypeNo);
    for (const int i : leftColumn) {
        setTabOrder(previous, fields_[size_t(i)]);
        previous = fields_[size_t(i)];
    }
    for (const int i : rightColumn) {
        setTabOrder(previous, fields_[size_t(i)]);
        previous = fields_[size_t(i)];
    }

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addLayout(values);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {HelpBtn, RestoreBtn, CommitBtn, ExitBtn, UsesBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* upper = new QHBoxLayout;
    upper->addLayout(left);
    upper->addLayout(buttons);

    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {ToStartBtn, BackButton, FwdButton, ToEndButton}) {
        b->setFixedWidth(32);
        bottom->addWidget(b);
    }
    bottom->addSpacing(8);
    for (QToolButton* b : {CutBtn, CopyBtn, PasteBtn})
        bottom->addWidget(b);
    bottom->addStretch(1);

    auto* all = new QVBoxLayout;
    all->addLayout(upper);
    all->addLayout(bottom);
    SetFrameLayout(all);
}

void TWpnViewerDlg::ShowWeapon(const TWeaponRec& rec)
{
    WeaponName->setText(rec.Name.ToQString());
    for (int i = 0; i < WpnFieldCount; ++i)
        fields_[size_t(i)]->setText(QString::number(RecordField(i).Get(rec, 1)));
    WpnTypeStr->setText(WeaponClassName(rec.WpnClass));
    HEATLabel->setText(HeatNote(rec.APPen));
}

void TWpnViewerDlg::ReadFields(TWeaponRec& rec) const
{
    rec.Name = TMobName::FromQString(WeaponName->text());
    for (int i = 0; i < WpnFieldCount; ++i)
        RecordField(i).Set(rec, 1, FieldValue(fields_[size_t(i)]->text(), RecordField(i).Max));
}

void TWpnViewerDlg::ShowFields() { ShowWeapon(Mob().Weapons[CurIndex()]); }

void TWpnViewerDlg::CommitFields()
{
    TWeaponRec rec = Mob().Weapons[CurIndex()];
    ReadFields(rec);
    Document().CommitWeapon(CurIndex(), rec);
}

void TWpnViewerDlg::AfterCommit()
{
    ShowRecord(CurIndex());
    FocusNameField();
}

void TWpnViewerDlg::GatherFields()
{
    ReadFields(Xfer.Rec);
    Xfer.SourceMob = int16_t(MobNumber());
}

void TWpnViewerDlg::ClearFields()
{
    WeaponName->setText(QString());
    for (TMaskField* f : fields_)
        f->setText(QStringLiteral("0"));
    WpnTypeStr->setText(WeaponClassName(0));
    HEATLabel->setText(QString());
}

void TWpnViewerDlg::ShowXfer() { ShowWeapon(Xfer.Rec); }

bool TWpnViewerDlg::RunPaster(int op)
{
    TPasterDlg& dlg = PasterDlg();
    dlg.SetupWeapon(op, Xfer);
    return dlg.exec() == QDialog::Accepted;
}

void TWpnViewerDlg::NumericExit(TMaskField* field)
{
    ApplyExitRule(field, WpnFieldMax);
    if (field == WpnTypeNo)
        WpnTypeStr->setText(WeaponClassName(int(FieldValue(WpnTypeNo->text(), WpnFieldMax))));
    SetDirty();
}

void TWpnViewerDlg::WpnClassListBtnClick()
{
    const std::optional<int> cls = RunPickList(
        [] {
            TWpnClassListDlg& dlg = WpnClassListDlg();
            const int r = dlg.exec();
            dlg.hide();
            return r;
        },
        WpnClassOffset);
    if (!cls)
        return;
    SetDirty();
    WpnTypeNo->setText(QString::number(*cls));
    WpnTypeStr->setText(WeaponClassName(*cls));
}

void TWpnViewerDlg::WpnTypeNoExit() { NumericExit(WpnTypeNo); }
void TWpnViewerDlg::WeaponAccuracyExit() { NumericExit(WeaponAccuracy); }
void TWpnViewerDlg::WpnSizeExit() { NumericExit(WpnSize); }
void TWpnViewerDlg::WpnProjSizeExit() { NumericExit(WpnProjSize); }
void TWpnViewerDlg::WpnHEPenExit() { NumericExit(WpnHEPen); }
void TWpnViewerDlg::WpnHEKillExit() { NumericExit(WpnHEKill); }
void TWpnViewerDlg::WpnAPPenExit() { NumericExit(WpnAPPen); }
void TWpnViewerDlg::WpnAPKillExit() { NumericExit(WpnAPKill); }
void TWpnViewerDlg::WpnSabotPenExit() { NumericExit(WpnSabotPen); }
void TWpnViewerDlg::WpnSabotRangeExit() { NumericExit(WpnSabotRange); }
void TWpnViewerDlg::WpnHEATPenExit() { NumericExit(WpnHEATPen); }
void TWpnViewerDlg::WpnRangeExit() { NumericExit(WpnRange); }

} // namespace vz
