/*
 * Edits one weapon record through twelve numeric fields driven by one table. The row order is
 * shared by the table, the field array, the captions and the exit handlers, so a row moved in one
 * must move in the others. A record reaches the fields through ShowWeapon and leaves them through
 * ReadFields, for the stored record and for the transfer record alike. The constructor makes the
 * fields first, then the class controls that attach to two of them, and lays everything out last.
 */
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
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vz {

namespace {

constexpr int WpnFieldMax = 255;
constexpr int HeatPenetration = 222; // an AP penetration of 222 marks a HEAT weapon
// Row 0 of the list returns 1000, and 1000 - 999 gives class 1; row 17 returns 1017, which gives
// class 18.
constexpr int WpnClassOffset = 999; // the class list's first row is class 1

// The numeric fields in the order of the weapon record, each with its caption.

std::span<const TEditorRow<TWeaponRec>> Rows() { return WpnFieldRows(); }

// Only the exact value counts: 221 and 223 both give an empty text, which also wipes the note left
// by the record shown before.
QString HeatNote(int apPen) { return apPen == HeatPenetration ? QStringLiteral("222 Pen = HEAT weapon") : QString(); }

} // namespace

const std::vector<TEditorRow<TWeaponRec>>& WpnFieldRows()
{
    // Bound on the first call and kept for the run, so the returned reference stays valid.
    // BuildLayout and MakeFields address the rows by position: row 0 is the class, row 5 the AP
    // penetration, row 11 the HEAT penetration.
    static const auto rows = BindRows<TWeaponRec, TNoExtra>({
        {"WpnTypeNo", "WpnClass", 1, TMaskKind::Right2, "Weapon Class ID - Affects sound, etc.", "Weapon Class",
         WpnFieldMax},
        {"WpnSize", "Size", 1, TMaskKind::Right2, "Weapon size - affects impact, possibly sound effect", "Weapon Size",
         WpnFieldMax},
        {"WpnProjSize", "ProjSize", 1, TMaskKind::Right2, "Affects bang graphic, crater size, sound?",
         "Projectile Size", WpnFieldMax},
        {"WpnHEPen", "HEPen", 1, TMaskKind::Right3, "Best penetration of armour by the HE round", "HE Penetraton",
         WpnFieldMax},
        {"WpnHEKill", "HEKill", 1, TMaskKind::Right3, "Soft target attack factor", "HE Kill", WpnFieldMax},
        {"WpnAPPen", "APPen", 1, TMaskKind::Right3, "AP round best penetration (cm)", "AP Penetraton", WpnFieldMax},
        {"WpnAPKill", "APKill", 1, TMaskKind::Right3, "AP round soft kill factor - unused in DI2?", "AP Kill",
         WpnFieldMax},
        {"WeaponAccuracy", "Accuracy", 1, TMaskKind::Right3, "Base 50% hit probability range in hexes", "Accuracy",
         WpnFieldMax},
        {"WpnRange", "Range", 1, TMaskKind::Right3, "Range in hexes for the AP and HE rounds (hexes)", "AP & HE Range",
         WpnFieldMax},
        {"WpnSabotRange", "SabotRange", 1, TMaskKind::Right3, "Sabot max range, or Missile, Mortar MIN range (hexes)",
         "Sabot Range", WpnFieldMax},
        {"WpnSabotPen", "SabotPen", 1, TMaskKind::Right3, "Sabot round best AP pen", "Sabot Pen.", WpnFieldMax},
        {"WpnHEATPen", "HEATPen", 1, TMaskKind::Right3, "HEAT round's best AP pen", "HEAT Pen.", WpnFieldMax},
    });
    return rows;
}

TWpnViewerDlg::TWpnViewerDlg(QWidget* parent) : TEditorFrame(parent, MaxWeapons, WeaponHelpTopic)
{
    setObjectName(QStringLiteral("TWpnViewerDlg"));
    setWindowTitle(QStringLiteral("Weapon Viewer"));
    RestoreBtn->setObjectName(QStringLiteral("Restorebtn"));

    // The name field comes before the number label, which is made with it as partner; both must
    // exist before SetRecordWidgets hands them to the frame.
    WeaponName = Named(new TNameField(this), "WeaponName", QString(), QStringLiteral("Weapon"));
    WpnNoStr = MakeValueLabel("WpnNoStr", WeaponName);
    WpnNoStr->setText(QStringLiteral("0"));
    SetRecordWidgets(WpnNoStr, WeaponName);

    // MakeFields sets WpnTypeNo and WpnAPPen, which MakeClassControls uses, and BuildLayout places
    // what both have made, so the three calls keep this order.
    const std::array<QLabel*, WpnFieldCount> captions = MakeFields();
    MakeClassControls();
    BuildLayout(captions);
}

// The numeric fields, one per row of the field table, each with its caption.
std::array<QLabel*, WpnFieldCount> TWpnViewerDlg::MakeFields()
{
    // Leaving a field runs its own handler, in the order of the rows.
    static constexpr void (TWpnViewerDlg::*exits[WpnFieldCount])() = {
        &TWpnViewerDlg::WpnTypeNoExit,     &TWpnViewerDlg::WpnSizeExit,        &TWpnViewerDlg::WpnProjSizeExit,
        &TWpnViewerDlg::WpnHEPenExit,      &TWpnViewerDlg::WpnHEKillExit,      &TWpnViewerDlg::WpnAPPenExit,
        &TWpnViewerDlg::WpnAPKillExit,     &TWpnViewerDlg::WeaponAccuracyExit, &TWpnViewerDlg::WpnRangeExit,
        &TWpnViewerDlg::WpnSabotRangeExit, &TWpnViewerDlg::WpnSabotPenExit,    &TWpnViewerDlg::WpnHEATPenExit};
    static_assert(std::size(exits) == WpnFieldCount);
    // The loop below reads rows 0 to 11, so the table must hold exactly WpnFieldCount rows.
    // Q_ASSERT checks this in debug builds.
    Q_ASSERT(Rows().size() == size_t(WpnFieldCount));
    std::array<QLabel*, WpnFieldCount> captions {};
    for (int i = 0; i < WpnFieldCount; ++i) {
        const auto& row = Rows()[size_t(i)];
        TMaskField* f = MakeRowField(row);
        f->SetDoubleClickSelects(true);
        f->setText(QStringLiteral("0"));
        fields_[size_t(i)] = f;
        captions[size_t(i)] = MakeCaption(QLatin1String(row.Caption));
        // Handler i must be the one for row i. A swapped pair would make leaving one field run the
        // exit step on the other.
        connect(f, &TFieldEdit::Exited, this, exits[i]);
    }
    // Second names for the same widgets: the exit handlers use the names, the table loops use the
    // array. Each index has to match the row of that field in WpnFieldRows.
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
    WpnTypeStr = MakeCodeLabel("WpnTypeStr", WpnTypeNo);
    // As wide as the longest class name, so the window keeps its size from record to
    // record: the label's own room plus the widest name (measured, not laid out 256 times).
    // Shaping 256 names is most of making the editor: done once for the font.
    static QHash<QString, int> widest;
    // The width depends on the font, so it is kept per font key; -1 means this font has not been
    // measured yet.
    const QString fontKey = WpnTypeStr->font().key();
    int widestName = widest.value(fontKey, -1);
    if (widestName < 0) {
        const QFontMetrics fm = WpnTypeStr->fontMetrics();
        // Covers every value from 0 to 255 that the class field's limit allows, not just the 18
        // classes of the pick list, since a record may hold any of them.
        for (int c = 0; c <= 255; ++c)
            widestName = qMax(widestName, fm.horizontalAdvance(WeaponClassName(c)));
        widest.insert(fontKey, widestName);
    }
    // With the text cleared, the size hint holds just the label's own room. Left in, the current
    // name would be counted on top of the widest one.
    WpnTypeStr->clear();
    WpnTypeStr->setMinimumWidth(WpnTypeStr->sizeHint().width() + widestName);
    HEATLabel = MakeValueLabel("HEATLabel", WpnAPPen);
    // Reserves room while the note is empty, so its appearance moves the columns less or not at
    // all.
    HEATLabel->setMinimumWidth(150);

    WpnClassListBtn = MakePickButton("WpnClassListBtn", QStringLiteral("Press This to Change Weapon Class"),
                                     QStringLiteral("Weapon Class list"), 28);
    // The pick writes the field and the class name itself, so it does not depend on the field's
    // exit step.
    connect(WpnClassListBtn, &QPushButton::clicked, this, &TWpnViewerDlg::WpnClassListBtnClick);
    AddPickKeys(WpnTypeNo, WpnClassListBtn);
}

// Name and class on top, the values in two columns, the push buttons in a column on
// the right, navigation and Cut/Copy/Paste along the bottom.
void TWpnViewerDlg::BuildLayout(const std::array<QLabel*, WpnFieldCount>& captions)
{
    auto* top = new QGridLayout;
    top->addWidget(MakeCaption(QStringLiteral("Weapon")), 0, 0);
    top->addWidget(WpnNoStr, 0, 1);
    top->addWidget(WeaponName, 0, 2, 1, 3);
    top->addWidget(captions[0], 1, 0);
    top->addWidget(WpnTypeNo, 1, 1);
    top->addWidget(WpnClassListBtn, 1, 2);
    top->addWidget(WpnTypeStr, 1, 3, 1, 2);

    auto* values = new QGridLayout;
    // The numbers are rows of the field table. Together with row 0 in the top grid, the two
    // columns name each of the rows 1 to 11 once; a row left out would have no place in the
    // window.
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
    // The right column has five fields against six on the left, so its sixth row is free for the
    // note.
    values->addWidget(HEATLabel, 5, 3, 1, 2);
    // Column 2 holds no widget and serves as the gap between the two halves.
    values->setColumnMinimumWidth(2, 16);
    // Tab runs down the left column, then down the right one, as they stand.
    QWidget* previous = WpnTypeNo;
    // setTabOrder puts its second widget right after its first, so the chain is built from front
    // to back: name, class, accuracy, size and on to the HEAT penetration.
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

// Serves stored records and the transfer record. The note is worked out from rec and not from the
// field, so typing 222 shows it only when the record is next shown.
void TWpnViewerDlg::ShowWeapon(const TWeaponRec& rec)
{
    ShowRows(Rows(), fields_, rec);
    HEATLabel->setText(HeatNote(rec.APPen));
}

// Overwrites only the members that have a row in the table. The name has none, so rec keeps the
// name it came with.
void TWpnViewerDlg::ReadFields(TWeaponRec& rec) const { GatherRows(Rows(), fields_, rec); }

void TWpnViewerDlg::ShowFields() { ShowWeapon(Mob().Weapons[CurIndex()]); }

void TWpnViewerDlg::CommitFields()
{
    // Starts from a copy of the stored record, so members without a row carry over instead of
    // being committed blank.
    TWeaponRec rec = Mob().Weapons[CurIndex()];
    ReadFields(rec);
    CommitRecord(rec);
}

void TWpnViewerDlg::AfterCommit()
{
    // Shown again before the focus moves, so the name field receives the focus with the stored
    // text already in place.
    ShowRecord(CurIndex());
    FocusNameField();
}

void TWpnViewerDlg::GatherFields()
{
    // Fills the numeric part of the transfer record and notes which mob it was taken from.
    ReadFields(Xfer.Rec);
    Xfer.SourceMob = int16_t(MobNumber());
}

void TWpnViewerDlg::ClearFields()
{
    // Touches widgets only; the stored record keeps its values until a commit.
    ClearRows(Rows(), fields_);
    HEATLabel->setText(QString());
}

// Puts the transfer record into the fields without writing to the mob, so it still needs a commit
// to be stored.
void TWpnViewerDlg::ShowXfer() { ShowWeapon(Xfer.Rec); }

bool TWpnViewerDlg::RunPaster(int op)
{
    TPasterDlg& dlg = PasterDlg();
    // The operation and the transfer record must be in the dialog before it runs. Any ending other
    // than Accepted gives false.
    dlg.SetupWeapon(op, Xfer);
    return dlg.exec() == QDialog::Accepted;
}

void TWpnViewerDlg::NumericExit(TMaskField* field)
{
    // The field's place in the array is its row in the table: WpnAPPen is found at 5 and gets the
    // rule of row 5. A field from outside the array has no row, so only the twelve may be passed.
    const auto at = std::find(fields_.begin(), fields_.end(), field);
    Q_ASSERT(at != fields_.end());
    ExitRow(Rows()[size_t(at - fields_.begin())], field);
    SetDirty();
}

void TWpnViewerDlg::WpnClassListBtnClick()
{
    const std::optional<int> cls = RunPickList(
        [] {
            // The dialog is borrowed from the run-long instance, so it is hidden after use and
            // never deleted here.
            TWpnClassListDlg& dlg = WpnClassListDlg();
            const int r = dlg.exec();
            dlg.hide();
            return r;
        },
        WpnClassOffset);
    // No choice was made: the field, the class name and the dirty state stay as they were.
    if (!cls)
        return;
    SetDirty();
    WpnTypeNo->setText(QString::number(*cls));
    WpnTypeStr->setText(WeaponClassName(*cls));
}

// One handler per field, because MakeFields connects a parameterless member for each row; they
// differ only in the field passed on.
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
