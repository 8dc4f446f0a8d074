/*
 * Edits one formation: its header boxes, ten slots and a preview of the purchase list. A record
 * from the document or the transfer buffer goes through ShowFormation into the boxes, and
 * CommitFields or GatherFields reads them back. Typing, a unit pick or a platoon pick in a slot
 * ends the same way: the box is set, ShowSlot updates name and lamp, and RefreshSlotSummary
 * recomputes count, times and preview from all ten boxes, so the box must be set first. Slots are
 * numbered 1 to 10 in handlers and records but 0 to 9 in the widget arrays.
 */
#include "Formvwr.h"

#include "Cntrylst.h"
#include "Fieldrules.h"
#include "Formsel.h"
#include "Ftypsel.h"
#include "Namedctl.h"
#include "Pastedlg.h"
#include "Reftables.h"
#include "Resguard.h"
#include "Selfpag.h"
#include "Unitsel.h"
#include "Valuelabel.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace vz {

namespace {

constexpr unsigned HeaderMax = 99; // nation, years, page and type boxes
constexpr unsigned YearFloor = 50; // years are 1950..1999
// Slots are stored in 16 bits, so a value read with this limit fits the uint16_t casts. It also
// lets a number that names nothing, such as 5000, through unchanged, so that it is shown as an
// error instead of being turned into another entry.
constexpr unsigned StoredSlotMax = 0xFFFF;
constexpr int GridColumnWidth = 232;
constexpr int GridRowHeight = 14;
constexpr int PickWidth = 28;

// Control names of the slot rows, as the window has them (their case varies).
const char* const UnitBtnNames[FormationSlotCount] = {
    "Slot1UnitSelBtn", "Slot2UnitSelBtn", "Slot3UnitselBtn", "Slot4UnitSelBtn", "Slot5UnitSelbtn",
    "Slot6UnitSelBtn", "Slot7UnitSelBtn", "Slot8UnitSelBtn", "Slot9UnitSelBtn", "Slot10UnitSelBtn"};
// Slot 1 takes a unit only, so it has no platoon button and its entry is null; ImgNames has the
// same gap for the missing lamp.
const char* const FormBtnNames[FormationSlotCount] = {
    nullptr,           "Slot2FormSelBtn", "Slot3formselbtn", "Slot4formselBtn", "Slot5FormSelbtn",
    "Slot6Formselbtn", "Slot7Formselbtn", "Slot8FormSelBtn", "Slot9FormSelBtn", "Slot10FormselBtn"};
const char* const StrNames[FormationSlotCount] = {"Slot1str", "Slot2Str", "slot3Str", "Slot4Str", "Slot5Str",
                                                  "Slot6Str", "Slot7Str", "Slot8Str", "Slot9Str", "Slot10Str"};
const char* const ImgNames[FormationSlotCount] = {nullptr,    "Slot2Img", "Slot3Img", "Slot4Img", "Slot5Img",
                                                  "Slot6Img", "Slot7Img", "Slot8img", "Slot9Img", "Slot10Img"};
const char* const TimeNames[FormationSlotCount] = {"Slot1Time", "Slot2Time", "Slot3time", "Slot4Time", "Slot5Time",
                                                   "Slot6Time", "Slot7Time", "Slot8Time", "Slot9Time", "Slot10Time"};

// The header boxes, in the order they are made (Tab runs so).

std::span<const TEditorRow<TFormationRec>> Rows() { return FormHeaderRows(); }

TMaskField* MakeBox(QWidget* parent, TMaskKind kind, const char* name, const QString& accessible,
                    const QString& hint = QString())
{
    TMaskField* f = Named(new TMaskField(kind, parent), name, hint, accessible);
    f->setText(QStringLiteral("0"));
    f->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return f;
}

unsigned BoxValue(const TMaskField* box, unsigned max) { return FieldValue(box->text(), max); }

} // namespace

// Bound once, at the first call, and shared afterwards. The order is a contract: headerFields_[i]
// is made from row i, MakeHeaderControls names the boxes by index, and HeaderExit goes from a box
// back to its row by the same index. Rows with NoExitMax are limited only when read for storing,
// where 150 becomes 99; the two years are also cut on leaving the box.
const std::vector<TEditorRow<TFormationRec>>& FormHeaderRows()
{
    static const auto rows = BindRows<TFormationRec, TNoExtra>({
        {"FormCountry", "Nation", 1, TMaskKind::Right2, "", "Nation", NoExitMax, {}, HeaderMax},
        {"FormAvail",
         "AvailFrom",
         1,
         TMaskKind::Right2,
         "First year available, 50 to 99",
         "Available from",
         int(HeaderMax),
         {},
         HeaderMax},
        {"FormAvailUntil",
         "AvailUntil",
         1,
         TMaskKind::Right2,
         "Last year available, 50-99",
         "Until",
         int(HeaderMax),
         {},
         HeaderMax},
        {"FormCategory",
         "Category",
         1,
         TMaskKind::Right2,
         "Relates to which page formation appears on the buy screen",
         "Page",
         NoExitMax,
         {},
         HeaderMax},
        {"FormType",
         "FormType",
         1,
         TMaskKind::Right2,
         "Formation type - HQ, platoon, or company (which can contain platoons)",
         "Type",
         NoExitMax,
         {},
         HeaderMax},
    });
    return rows;
}

QPixmap LampPixmap(bool lit)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents; the corners outside the circle need this fill.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre lies up and left of the circle's centre at (8, 8), which makes the
    // disc look like a ball lit from that side. The circle runs from 1.5 to 14.5 and its pen adds
    // half a pixel on each side, so it stays inside the 16 pixels.
    QRadialGradient glow(QPointF(6.5, 6.0), 7.5);
    glow.setColorAt(0.0, lit ? QColor(255, 255, 200) : QColor(150, 150, 150));
    glow.setColorAt(1.0, lit ? QColor(235, 170, 0) : QColor(60, 60, 60));
    p.setBrush(glow);
    p.setPen(QPen(QColor(40, 40, 40), 1.0));
    p.drawEllipse(QRectF(1.5, 1.5, 13.0, 13.0));
    return pm;
}

TFormViewDlg::TFormViewDlg(QWidget* parent) : TEditorFrame(parent, MaxFormations, FormationHelpTopic)
{
    setObjectName(QStringLiteral("TFormViewDlg"));
    setWindowTitle(QStringLiteral("Formation Viewer"));
    RestoreBtn->setObjectName(QStringLiteral("Restorebtn"));

    // The order matters: the slot rows take the unlit picture through SetLamp, so the lamps come
    // first, and BuildLayout places widgets that must all exist by then.
    MakeHeaderControls();
    MakeLamps();
    MakeSlotRows();
    MakeUnitCount();
    MakePreviewGrid();
    BuildLayout();
}

// Number, name, nation, years, page and type, with their pick buttons.
void TFormViewDlg::MakeHeaderControls()
{
    FormName = Named(new TNameField(this), "FormName", QString(), QStringLiteral("Formation"));
    FNoStr = MakeValueLabel("FNoStr", FormName, QStringLiteral("0"));
    // The frame shows the record number and the name through these two, so they are handed over
    // before any record is shown.
    SetRecordWidgets(FNoStr, FormName);

    for (size_t i = 0; i < headerFields_.size(); ++i) {
        headerFields_[i] = MakeRowField(Rows()[i]);
        headerFields_[i]->setText(QStringLiteral("0"));
        headerFields_[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Aliases for the same five boxes, in FormHeaderRows order; a row inserted in the middle
    // shifts each index after it.
    FormCountry = headerFields_[0];
    FormAvail = headerFields_[1];
    FormAvailUntil = headerFields_[2];
    FormCategory = headerFields_[3];
    FormType = headerFields_[4];
    CountryListBtn = MakePickButton("CountryListBtn", QStringLiteral("Click to change nationality"),
                                    QStringLiteral("Nation list"), PickWidth);
    SelPageBtn =
        MakePickButton("SelPageBtn", QStringLiteral("Click to change page"), QStringLiteral("Page list"), PickWidth);
    SelTypebtn = MakePickButton("SelTypebtn", QString(), QStringLiteral("Type list"), PickWidth);
    CountryStr = MakeCodeLabel("CountryStr", FormCountry, QStringLiteral("A Countrys Name here"));
    CategoryStr = MakeCodeLabel("CategoryStr", FormCategory, QStringLiteral("Default"));
    TypeStr = MakeCodeLabel("TypeStr", FormType, QStringLiteral("Platoon"));

    connect(FormCountry, &TFieldEdit::Exited, this, &TFormViewDlg::FormCountryExit);
    connect(FormAvail, &TFieldEdit::Exited, this, &TFormViewDlg::FormAvailExit);
    connect(FormAvailUntil, &TFieldEdit::Exited, this, &TFormViewDlg::FormAvailUntilExit);
    connect(FormCategory, &TFieldEdit::Exited, this, &TFormViewDlg::FormCategoryExit);
    connect(FormType, &TFieldEdit::Exited, this, &TFormViewDlg::FormTypeExit);
    // The page and type labels follow their boxes on every exit, typed or not.
    FormCategory->installEventFilter(this);
    FormType->installEventFilter(this);
    connect(CountryListBtn, &QPushButton::clicked, this, &TFormViewDlg::CountryListBtnClick);
    connect(SelPageBtn, &QPushButton::clicked, this, &TFormViewDlg::SelPageBtnClick);
    connect(SelTypebtn, &QPushButton::clicked, this, &TFormViewDlg::SelTypebtnClick);
    AddPickKeys(FormCountry, CountryListBtn);
    AddPickKeys(FormCategory, SelPageBtn);
    AddPickKeys(FormType, SelTypebtn);
}

// The two hidden lamps the slot pictures copy.
void TFormViewDlg::MakeLamps()
{
    onPixmap_ = LampPixmap(true);
    offPixmap_ = LampPixmap(false);
    OnImage = MakeCaption(QString(), nullptr, "OnImage", QStringLiteral("Lit lamp"));
    OnImage->setPixmap(onPixmap_);
    OnImage->hide();
    OffImage = MakeCaption(QString(), nullptr, "OffImage", QStringLiteral("Unlit lamp"));
    OffImage->setPixmap(offPixmap_);
    OffImage->hide();
}

// The ten slot rows: box, unit button, platoon button and lamp (slots 2..10), name, time.
void TFormViewDlg::MakeSlotRows()
{
    // Each slot's box and buttons run the slot's own handlers.
    using THandler = void (TFormViewDlg::*)();
    // The handlers take no argument, so each slot is connected to its own entry, at slot - 1.
    // formClicks[0] is null and stays unconnected, since slot 1 makes no platoon button.
    static constexpr THandler exits[FormationSlotCount] = {
        &TFormViewDlg::Slot1Exit, &TFormViewDlg::Slot2Exit, &TFormViewDlg::Slot3Exit, &TFormViewDlg::Slot4Exit,
        &TFormViewDlg::Slot5Exit, &TFormViewDlg::Slot6Exit, &TFormViewDlg::Slot7Exit, &TFormViewDlg::Slot8Exit,
        &TFormViewDlg::Slot9Exit, &TFormViewDlg::Slot10Exit};
    static constexpr THandler unitClicks[FormationSlotCount] = {
        &TFormViewDlg::Slot1UnitSelBtnClick, &TFormViewDlg::Slot2UnitSelBtnClick, &TFormViewDlg::Slot3UnitselBtnClick,
        &TFormViewDlg::Slot4UnitSelBtnClick, &TFormViewDlg::Slot5UnitSelbtnClick, &TFormViewDlg::Slot6UnitSelBtnClick,
        &TFormViewDlg::Slot7UnitSelBtnClick, &TFormViewDlg::Slot8UnitSelBtnClick, &TFormViewDlg::Slot9UnitSelBtnClick,
        &TFormViewDlg::Slot10UnitSelBtnClick};
    static constexpr THandler formClicks[FormationSlotCount] = {nullptr,
                                                                &TFormViewDlg::Slot2FormSelBtnClick,
                                                                &TFormViewDlg::Slot3formselbtnClick,
                                                                &TFormViewDlg::Slot4formselBtnClick,
                                                                &TFormViewDlg::Slot5FormSelbtnClick,
                                                                &TFormViewDlg::Slot6FormselbtnClick,
                                                                &TFormViewDlg::Slot7FormselbtnClick,
                                                                &TFormViewDlg::Slot8FormSelBtnClick,
                                                                &TFormViewDlg::Slot9FormSelBtnClick,
                                                                &TFormViewDlg::Slot10FormselBtnClick};
    for (int i = 1; i <= FormationSlotCount; ++i) {
        const size_t k = size_t(i - 1);
        const QString slotName = QStringLiteral("Slot%1").arg(i);
        const QString caption = QStringLiteral("Slot %1").arg(i, 2);
        // Three digits are enough for slot 1, whose highest value is 249; the other slots need
        // four for sub-formations up to 1199.
        slotBox_[k] =
            MakeBox(this, i == 1 ? TMaskKind::Right3 : TMaskKind::Right4, slotName.toLatin1().constData(), caption,
                    i == 1 ? QStringLiteral("First slot cannot be a platoon, MUST be a unit") : QString());
        unitBtn_[k] = MakePickButton(UnitBtnNames[k], QStringLiteral("Click to place a single unit in this slot"),
                                     QStringLiteral("Unit for slot %1").arg(i), PickWidth,
                                     i == 1 ? QStringLiteral("U..") : QStringLiteral("..."));
        slotStr_[k] = MakeValueLabel(StrNames[k], slotBox_[k], QStringLiteral("0123456789012345"));
        slotTime_[k] = MakeValueLabel(TimeNames[k], slotBox_[k], QStringLiteral("50/99"));
        if (i >= 2) {
            formBtn_[k] = MakePickButton(FormBtnNames[k], QStringLiteral("Click to place a platoon in this slot"),
                                         QStringLiteral("Platoon for slot %1").arg(i), PickWidth,
                                         i == 2 ? QStringLiteral("F..") : QStringLiteral("..."));
            // The lamp is named by what it shows, since no text does.
            slotImg_[k] = MakeValueLabel(ImgNames[k], slotBox_[k]);
            slotImg_[k]->setFixedSize(16, 16);
            SetLamp(i, false);
            connect(formBtn_[k], &QPushButton::clicked, this, formClicks[k]);
        }
        connect(slotBox_[k], &TFieldEdit::Exited, this, exits[k]);
        connect(unitBtn_[k], &QPushButton::clicked, this, unitClicks[k]);
        // F4 opens the unit list, Shift+F4 the platoon list (slot 1 holds units only).
        AddPickKeys(slotBox_[k], unitBtn_[k], formBtn_[k]);
    }
}

void TFormViewDlg::MakeUnitCount()
{
    UnitCountStr = MakeValueLabel("UnitCountStr", nullptr, QStringLiteral("00"));
    UcountErrorStr = MakeValueLabel("UcountErrorStr", nullptr, QStringLiteral("Error: > 40 units!"));
    // A label normally paints no background, so without this the red that RefreshSlotSummary puts
    // into the palette would not be seen.
    UcountErrorStr->setAutoFillBackground(true);
    QPalette pal = UcountErrorStr->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    UcountErrorStr->setPalette(pal);
}

// The purchase-screen preview: one column, header-less, grid-less.
void TFormViewDlg::MakePreviewGrid()
{
    // A view over a list of 100 lines: one model, no item per cell.
    preview_ = new QStringListModel(QStringList(PreviewRowCount, QString()), this);
    FormationDisplaygrid = Named(
        new QTableView(this), "FormationDisplaygrid",
        QStringLiteral("This attempts to show how the unit will appear on the purchase screen, but is NOT infallible!"),
        QStringLiteral("Purchase screen preview"));
    // The headers are hidden and the rows sized before the model comes: a shown
    // header would measure the text of all 100 row numbers first.
    FormationDisplaygrid->horizontalHeader()->hide();
    FormationDisplaygrid->verticalHeader()->hide();
    FormationDisplaygrid->verticalHeader()->setMinimumSectionSize(GridRowHeight);
    FormationDisplaygrid->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    FormationDisplaygrid->setModel(preview_);
    FormationDisplaygrid->setColumnWidth(0, GridColumnWidth);
    FormationDisplaygrid->setShowGrid(false);
    FormationDisplaygrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FormationDisplaygrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FormationDisplaygrid->setFocusPolicy(Qt::NoFocus);
    FormationDisplaygrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FormationDisplaygrid->setSelectionMode(QAbstractItemView::NoSelection);
    FormationDisplaygrid->setWordWrap(false);
    // Column, scroll bar and both frame edges add up to the width needed, so no part of the column
    // is cut off. The sum counts on the scroll bar being always on, as set above.
    FormationDisplaygrid->setFixedWidth(GridColumnWidth +
                                        FormationDisplaygrid->verticalScrollBar()->sizeHint().width() +
                                        2 * FormationDisplaygrid->frameWidth());
}

void TFormViewDlg::BuildLayout()
{
    auto* header = new QGridLayout;
    header->addWidget(MakeCaption(QStringLiteral("Formation")), 0, 0);
    header->addWidget(FNoStr, 0, 1);
    header->addWidget(FormName, 0, 2, 1, 2);
    header->addWidget(MakeCaption(QStringLiteral("Nation")), 1, 0);
    header->addWidget(FormCountry, 1, 1);
    header->addWidget(CountryListBtn, 1, 2);
    header->addWidget(CountryStr, 1, 3);
    header->addWidget(MakeCaption(QStringLiteral("Available from")), 2, 0);
    header->addWidget(FormAvail, 2, 1);
    auto* until = new QHBoxLayout;
    until->addWidget(MakeCaption(QStringLiteral("Until")));
    until->addWidget(FormAvailUntil);
    until->addStretch(1);
    header->addLayout(until, 2, 3);
    header->addWidget(MakeCaption(QStringLiteral("Page")), 3, 0);
    header->addWidget(FormCategory, 3, 1);
    header->addWidget(SelPageBtn, 3, 2);
    header->addWidget(CategoryStr, 3, 3);
    header->addWidget(MakeCaption(QStringLiteral("Type")), 4, 0);
    header->addWidget(FormType, 4, 1);
    header->addWidget(SelTypebtn, 4, 2);
    header->addWidget(TypeStr, 4, 3);
    header->setColumnStretch(3, 1);

    auto* slotGrid = new QGridLayout;
    slotGrid->addWidget(MakeCaption(QStringLiteral("Time:")), 0, 6);
    for (int i = 1; i <= FormationSlotCount; ++i) {
        const size_t k = size_t(i - 1);
        slotGrid->addWidget(MakeCaption(QStringLiteral("Slot %1").arg(i, 2)), i, 0);
        slotGrid->addWidget(slotBox_[k], i, 1);
        slotGrid->addWidget(unitBtn_[k], i, 2);
        // Null for slot 1, which has neither platoon button nor lamp; its columns 3 and 4 stay
        // empty.
        if (formBtn_[k]) {
            slotGrid->addWidget(formBtn_[k], i, 3);
            slotGrid->addWidget(slotImg_[k], i, 4);
        }
        // Room for sixteen digits keeps the name column from shrinking when the slots are empty.
        slotStr_[k]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0123456789012345")) + 4);
        slotGrid->addWidget(slotStr_[k], i, 5);
        slotGrid->addWidget(slotTime_[k], i, 6);
    }
    slotGrid->setColumnStretch(5, 1);
    auto* count = new QHBoxLayout;
    count->addWidget(MakeCaption(QStringLiteral("Unit Count")));
    count->addWidget(UnitCountStr);
    count->addWidget(UcountErrorStr);
    count->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(header);
    left->addLayout(slotGrid);
    left->addLayout(count);

    auto* upper = new QHBoxLayout;
    upper->addLayout(left);
    upper->addWidget(FormationDisplaygrid);

    auto* all = new QVBoxLayout;
    all->addLayout(upper);
    all->addLayout(MakeButtonRow());
    SetFrameLayout(all);
}

// The unit pick list is made at the first pick (SlotUnitSelBtnClick), not here: it
// is filled from the document before every showing anyway, and an editor that is
// only looked at never needs it.
void TFormViewDlg::InitViewer(TMobDocument& doc, const QString& caption, bool readOnly, QWidget* ownerWnd, bool hintsOn)
{
    TEditorFrame::InitViewer(doc, caption, readOnly, ownerWnd, hintsOn);
}

// Called under RunGuarded. The member is cleared before the new list is made and set only once it
// is filled, so a failure on the way leaves it null, and the next pick tries again instead of
// using a half-filled list.
void TFormViewDlg::MakeUnitPicker()
{
    CheckResources();
    delete UnitPicker;
    UnitPicker = nullptr;
    auto* picker = new TUnitSeldlg(this);
    picker->FillUnitList(Mob());
    UnitPicker = picker;
}

// ---- showing ----

void TFormViewDlg::ShowFormation(const TFormationRec& rec)
{
    // Serves both the document's record and a pasted one. rec.Slots is 1-based like the slot
    // numbers. The summary comes last because it reads the boxes, not rec, and would otherwise mix
    // in slots of the record shown before.
    ShowRows(Rows(), headerFields_, rec);
    for (int i = 1; i <= FormationSlotCount; ++i) {
        SlotBox(i)->setText(QString::number(rec.Slots[i]));
        ShowSlot(i, rec.Slots[i]);
    }
    RefreshSlotSummary();
}

void TFormViewDlg::ShowFields() { ShowFormation(Mob().Formations[CurIndex()]); }

void TFormViewDlg::ShowXfer() { ShowFormation(Xfer.Rec); }

void TFormViewDlg::ClearFields()
{
    ClearRows(Rows(), headerFields_);
    FormAvail->setText(QStringLiteral("00"));
    FormAvailUntil->setText(QStringLiteral("00"));
    for (int i = 1; i <= FormationSlotCount; ++i) {
        SlotBox(i)->setText(QStringLiteral("0"));
        // Matches what SlotNameText gives for 0; the times and the preview are emptied by the
        // summary below.
        SlotStr(i)->setText(QString());
        if (i >= 2)
            SetLamp(i, false);
    }
    RefreshSlotSummary();
}

void TFormViewDlg::SetLamp(int i, bool lit)
{
    QLabel* img = SlotImg(i);
    if (!img)
        return;
    // Kept beside the picture so that SlotLampLit can answer without comparing pixmaps. Slot 1 has
    // returned above, so its flag is not touched here.
    lampLit_[size_t(i - 1)] = lit;
    img->setPixmap(lit ? onPixmap_ : offPixmap_);
    img->setAccessibleName(lit ? QStringLiteral("Slot %1 holds a platoon").arg(i)
                               : QStringLiteral("Slot %1 holds no platoon").arg(i));
}

bool TFormViewDlg::SlotLampLit(int i) const { return lampLit_[size_t(i - 1)]; }

void TFormViewDlg::ShowSlot(int i, unsigned v)
{
    // Mob() dereferences the document pointer, which is null before InitViewer and again once the
    // document is destroyed.
    if (!HasMob())
        return;
    SlotStr(i)->setText(SlotNameText(Mob(), v));
    SetLamp(i, SlotLampOn(v));
}

TSlotValues TFormViewDlg::SlotBoxValues() const
{
    // Reads the boxes as they stand, committed or not. Slot i lands at index i - 1, and the wide
    // limit keeps a stray 5000 as 5000, which the preview then lists as "ERROR!".
    TSlotValues values {};
    for (int i = 1; i <= FormationSlotCount; ++i)
        values[size_t(i - 1)] = BoxValue(SlotBox(i), StoredSlotMax);
    return values;
}

void TFormViewDlg::RefreshSlotSummary()
{
    if (!HasMob())
        return;
    // The ten values come from the boxes but sub-formations from the document, so a change to
    // another formation counts once it is committed.
    const TSlotSummary s = SummarizeSlots(Mob(), SlotBoxValues());
    for (int i = 1; i <= FormationSlotCount; ++i)
        SlotTime(i)->setText(s.Times[size_t(i - 1)]);
    UnitCountStr->setText(s.CountText);
    UcountErrorStr->setText(s.ErrorText);
    QPalette pal = UcountErrorStr->palette();
    // Red only above the limit; otherwise the label goes back to the button colour, its text then
    // being empty.
    pal.setColor(QPalette::Window, UnitCountOverLimit(s.Count) ? QColor(Qt::red) : palette().color(QPalette::Button));
    UcountErrorStr->setPalette(pal);
    ShowPreview(s.Preview);
}

void TFormViewDlg::FillDisplayGrid()
{
    // Refreshes the preview alone; count, times and error text are left as they were.
    if (HasMob())
        ShowPreview(PreviewLines(Mob(), SlotBoxValues()));
}

void TFormViewDlg::ShowPreview(const QStringList& lines)
{
    // Row by row, changed rows only: the view and a screen reader keep their place.
    for (int r = 0; r < PreviewRowCount; ++r) {
        const QModelIndex at = preview_->index(r, 0);
        // Rows past the last line are blanked, so a shorter formation leaves nothing of a longer
        // one behind.
        const QString text = r < lines.size() ? lines[r] : QString();
        if (at.data().toString() != text)
            preview_->setData(at, text);
    }
    // Making this row current can scroll the view down to it, so the scroll to the top has to
    // follow.
    FormationDisplaygrid->setCurrentIndex(preview_->index(PreviewSelectedRow, 0));
    FormationDisplaygrid->scrollToTop();
}

// ---- writing ----

void TFormViewDlg::CommitFields()
{
    // Starting from the stored record keeps whatever the boxes do not cover. The whole record then
    // goes in through one CommitRecord call, so one undo takes back header and slots together.
    TFormationRec rec = Mob().Formations[CurIndex()];
    GatherRows(Rows(), headerFields_, rec);
    for (int i = 1; i <= FormationSlotCount; ++i)
        rec.Slots[i] = uint16_t(BoxValue(SlotBox(i), StoredSlotMax));
    CommitRecord(rec);
}

// Shows the record again because committing may have limited a value: a nation box holding 150 is
// stored as 99. It also renews the summary from the data just committed.
void TFormViewDlg::AfterCommit() { ShowRecord(CurIndex()); }

void TFormViewDlg::GatherFields()
{
    TFormationRec& rec = Xfer.Rec;
    GatherRows(Rows(), headerFields_, rec);
    // Here each slot has its own maximum: 300 in slot 1 goes out as 249, and 1300 in slot 4 as
    // 1199.
    for (int i = 1; i <= FormationSlotCount; ++i)
        rec.Slots[i] = uint16_t(BoxValue(SlotBox(i), SlotMax(i)));
    Xfer.SourceMob = int16_t(MobNumber());
}

bool TFormViewDlg::RunPaster(int op)
{
    TPasterDlg& dlg = PasterDlg();
    dlg.SetupFormation(op, Xfer);
    return dlg.exec() == QDialog::Accepted;
}

// ---- header boxes and picks ----

void TFormViewDlg::HeaderExit(TMaskField* box)
{
    // The box's place in headerFields_ is its row number. The assertion is gone in release builds,
    // so callers must pass one of the five header boxes; another pointer would index past the
    // rows.
    const auto at = std::find(headerFields_.begin(), headerFields_.end(), box);
    Q_ASSERT(at != headerFields_.end());
    ExitRow(Rows()[size_t(at - headerFields_.begin())], box);
}

void TFormViewDlg::YearExit(TMaskField* box)
{
    // The cap comes first, then the floor: 7 or an empty box becomes 50, and 65 stays. HeaderExit
    // alone applies just the upper end.
    HeaderExit(box);
    if (BoxValue(box, HeaderMax) < YearFloor)
        box->setText(QString::number(YearFloor));
    SetDirty();
}

void TFormViewDlg::FormAvailExit() { YearExit(FormAvail); }
void TFormViewDlg::FormAvailUntilExit() { YearExit(FormAvailUntil); }

void TFormViewDlg::FormCountryExit()
{
    SetDirty();
    HeaderExit(FormCountry);
}

void TFormViewDlg::FormCategoryExit()
{
    SetDirty();
    HeaderExit(FormCategory);
}

void TFormViewDlg::FormTypeExit()
{
    SetDirty();
    HeaderExit(FormType);
}

bool TFormViewDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == FormCategory || watched == FormType)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup takes the focus too, but the user has not
        // left the box, so the label waits.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == FormCategory)
                CategoryStr->setText(FormationPageName(int(BoxValue(FormCategory, StoredSlotMax))));
            else
                TypeStr->setText(FormationTypeName(int(BoxValue(FormType, StoredSlotMax))));
        }
    }
    // The event is passed on whatever happened above. Returning true here instead would keep the
    // box from doing its own focus-out work and the frame from seeing the event.
    return TEditorFrame::eventFilter(watched, event);
}

// dialog is a function, not a reference, so that a dialog made on demand is made inside
// RunPickList, under its guard. The value returned already has 1000 taken off: result 1012 gives
// 12. Cancel and a read-only editor give no value, and then neither box nor label changes. name
// must belong to the same code list that the dialog shows, or the label would contradict the box.
void TFormViewDlg::PickHeader(const std::function<TPickListDlg&()>& dialog, TMaskField* box, QLabel* label,
                              QString (*name)(int))
{
    const std::optional<int> v = RunPickList([&dialog] {
        TPickListDlg& dlg = dialog();
        const int r = dlg.exec();
        dlg.hide();
        return r;
    });
    if (!v)
        return;
    SetDirty();
    // A code label follows its box on leaving, not on a change of text, so it is set here as well.
    box->setText(QString::number(*v));
    label->setText(name(*v));
}

void TFormViewDlg::CountryListBtnClick()
{
    // The spelled-out return type matters: without it the lambda would return the dialog by value,
    // and a dialog cannot be copied.
    PickHeader([]() -> TPickListDlg& { return SelNationDlg(); }, FormCountry, CountryStr, &NationName);
}

void TFormViewDlg::SelPageBtnClick()
{
    PickHeader([]() -> TPickListDlg& { return SelFormPageDlg(); }, FormCategory, CategoryStr, &FormationPageName);
}

void TFormViewDlg::SelTypebtnClick()
{
    PickHeader([]() -> TPickListDlg& { return SelFormTypedlg(); }, FormType, TypeStr, &FormationTypeName);
}

// ---- slot rows ----

void TFormViewDlg::SlotExit(int i)
{
    TMaskField* box = SlotBox(i);
    // The text is cut to the slot's maximum first, so that 300 in slot 1 turns into 249 before it
    // is read, named and counted. The maximum is an upper bound only: 600 in slot 3 stays and
    // shows "?".
    ApplyExitRule(box, SlotMax(i));
    const unsigned v = BoxValue(box, SlotMax(i));
    ShowSlot(i, v);
    RefreshSlotSummary();
    SetDirty();
}

void TFormViewDlg::SlotUnitSelBtnClick(int i)
{
    if (!HasMob())
        return;
    // Made at the first pick, kept (with its row) for the next ones.
    if (!UnitPicker && !RunGuarded([this] { MakeUnitPicker(); }, nullptr))
        return;
    UnitPicker->setWindowTitle(QStringLiteral("Selecting a Unit for Slot %1").arg(i));
    // The units may have been renamed and committed since the list was filled.
    UnitPicker->RefreshUnitList(Mob());
    const std::optional<int> u = RunPickList([this] {
        const int r = UnitPicker->exec();
        UnitPicker->hide();
        return r;
    });
    // Also hides the list when the guarded run broke off before reaching its own hide().
    UnitPicker->hide();
    if (!u)
        return;
    SetDirty();
    SlotBox(i)->setText(QString::number(*u));
    ShowSlot(i, unsigned(*u));
    RefreshSlotSummary();
}

void TFormViewDlg::SlotFormSelBtnClick(int i)
{
    if (!HasMob() || i < 2)
        return;
    // Declared outside the lambda so that construction runs under the guard while the list is
    // destroyed here. Unlike the unit list it is built for each pick, so it shows the formations
    // as committed now.
    std::unique_ptr<TFormSelDlg> list;
    const std::optional<int> f = RunPickList([&] {
        list = std::make_unique<TFormSelDlg>(this);
        list->FillFormationList(Mob());
        list->setWindowTitle(QStringLiteral("Selecting a Platoon for Slot %1").arg(i));
        const int r = list->exec();
        list->hide();
        return r;
    });
    list.reset();
    if (!f)
        return;
    SetDirty();
    // Picking formation 5 gives 1005; the row "000 - NO FORMATION" gives 0 and so empties the
    // slot.
    const unsigned v = *f >= 1 ? unsigned(SubFormationBase + *f) : 0u;
    SlotBox(i)->setText(QString::number(v));
    ShowSlot(i, v);
    RefreshSlotSummary();
}

} // namespace vz
