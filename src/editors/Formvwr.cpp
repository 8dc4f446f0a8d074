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
constexpr unsigned StoredSlotMax = 0xFFFF;
constexpr int GridColumnWidth = 232;
constexpr int GridRowHeight = 14;

// Control names of the slot rows, as the window has them (their case varies).
const char* const UnitBtnNames[FormationSlotCount] = {
    "Slot1UnitSelBtn", "Slot2UnitSelBtn", "Slot3UnitselBtn", "Slot4UnitSelBtn", "Slot5UnitSelbtn",
    "Slot6UnitSelBtn", "Slot7UnitSelBtn", "Slot8UnitSelBtn", "Slot9UnitSelBtn", "Slot10UnitSelBtn"};
const char* const FormBtnNames[FormationSlotCount] = {
    nullptr,           "Slot2FormSelBtn", "Slot3formselbtn", "Slot4formselBtn", "Slot5FormSelbtn",
    "Slot6Formselbtn", "Slot7Formselbtn", "Slot8FormSelBtn", "Slot9FormSelBtn", "Slot10FormselBtn"};
const char* const StrNames[FormationSlotCount] = {"Slot1str", "Slot2Str", "slot3Str", "Slot4Str", "Slot5Str",
                                                  "Slot6Str", "Slot7Str", "Slot8Str", "Slot9Str", "Slot10Str"};
const char* const ImgNames[FormationSlotCount] = {nullptr,    "Slot2Img", "Slot3Img", "Slot4Img", "Slot5Img",
                                                  "Slot6Img", "Slot7Img", "Slot8img", "Slot9Img", "Slot10Img"};
const char* const TimeNames[FormationSlotCount] = {"Slot1Time", "Slot2Time", "Slot3time", "Slot4Time", "Slot5Time",
                                                   "Slot6Time", "Slot7Time", "Slot8Time", "Slot9Time", "Slot10Time"};

QLabel* MakeLabel(QWidget* parent, const QString& text, const char* name = nullptr,
                  const QString& accessible = QString())
{
    return Named(new QLabel(text, parent), name, QString(), accessible.isEmpty() ? text : accessible);
}

// A label showing a value of field; a screen reader hears its text.
TValueLabel* MakeValueLabel(QWidget* parent, const QString& text, const char* name, QWidget* field)
{
    auto* l = MakeControl<TValueLabel>(parent, name);
    l->setText(text);
    l->SetField(field);
    return l;
}

QPushButton* MakePickButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                            const QString& accessible)
{
    QPushButton* b = Named(new QPushButton(caption, parent), name, hint, accessible);
    b->setFocusPolicy(Qt::ClickFocus);
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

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

QPixmap LampPixmap(bool lit)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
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
    FNoStr = MakeValueLabel(this, QStringLiteral("0"), "FNoStr", FormName);
    SetRecordWidgets(FNoStr, FormName);

    FormCountry = MakeBox(this, TMaskKind::Right2, "FormCountry", QStringLiteral("Nation"));
    FormAvail = MakeBox(this, TMaskKind::Right2, "FormAvail", QStringLiteral("Available from"),
                        QStringLiteral("First year available, 50 to 99"));
    FormAvailUntil = MakeBox(this, TMaskKind::Right2, "FormAvailUntil", QStringLiteral("Until"),
                             QStringLiteral("Last year available, 50-99"));
    FormCategory = MakeBox(this, TMaskKind::Right2, "FormCategory", QStringLiteral("Page"),
                           QStringLiteral("Relates to which page formation appears on the buy screen"));
    FormType = MakeBox(this, TMaskKind::Right2, "FormType", QStringLiteral("Type"),
                       QStringLiteral("Formation type - HQ, platoon, or company (which can contain platoons)"));
    CountryListBtn = MakePickButton(this, "CountryListBtn", QStringLiteral("..."),
                                    QStringLiteral("Click to change nationality"), QStringLiteral("Nation list"));
    SelPageBtn = MakePickButton(this, "SelPageBtn", QStringLiteral("..."), QStringLiteral("Click to change page"),
                                QStringLiteral("Page list"));
    SelTypebtn = MakePickButton(this, "SelTypebtn", QStringLiteral("..."), QString(), QStringLiteral("Type list"));
    CountryStr = MakeValueLabel(this, QStringLiteral("A Countrys Name here"), "CountryStr", FormCountry);
    CategoryStr = MakeValueLabel(this, QStringLiteral("Default"), "CategoryStr", FormCategory);
    TypeStr = MakeValueLabel(this, QStringLiteral("Platoon"), "TypeStr", FormType);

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
    OnImage = MakeLabel(this, QString(), "OnImage", QStringLiteral("Lit lamp"));
    OnImage->setPixmap(onPixmap_);
    OnImage->hide();
    OffImage = MakeLabel(this, QString(), "OffImage", QStringLiteral("Unlit lamp"));
    OffImage->setPixmap(offPixmap_);
    OffImage->hide();
}

// The ten slot rows: box, unit button, platoon button and lamp (slots 2..10), name, time.
void TFormViewDlg::MakeSlotRows()
{
    for (int i = 1; i <= FormationSlotCount; ++i) {
        const size_t k = size_t(i - 1);
        const QString slotName = QStringLiteral("Slot%1").arg(i);
        const QString caption = QStringLiteral("Slot %1").arg(i, 2);
        slotBox_[k] =
            MakeBox(this, i == 1 ? TMaskKind::Right3 : TMaskKind::Right4, slotName.toLatin1().constData(), caption,
                    i == 1 ? QStringLiteral("First slot cannot be a platoon, MUST be a unit") : QString());
        unitBtn_[k] = MakePickButton(this, UnitBtnNames[k], i == 1 ? QStringLiteral("U..") : QStringLiteral("..."),
                                     QStringLiteral("Click to place a single unit in this slot"),
                                     QStringLiteral("Unit for slot %1").arg(i));
        slotStr_[k] = MakeValueLabel(this, QStringLiteral("0123456789012345"), StrNames[k], slotBox_[k]);
        slotTime_[k] = MakeValueLabel(this, QStringLiteral("50/99"), TimeNames[k], slotBox_[k]);
        if (i >= 2) {
            formBtn_[k] = MakePickButton(this, FormBtnNames[k], i == 2 ? QStringLiteral("F..") : QStringLiteral("..."),
                                         QStringLiteral("Click to place a platoon in this slot"),
                                         QStringLiteral("Platoon for slot %1").arg(i));
            // The lamp is named by what it shows, since no text does.
            slotImg_[k] = MakeValueLabel(this, QString(), ImgNames[k], slotBox_[k]);
            slotImg_[k]->setFixedSize(16, 16);
            SetLamp(i, false);
            connect(formBtn_[k], &QPushButton::clicked, this, [this, i] { SlotFormSelBtnClick(i); });
        }
        connect(slotBox_[k], &TFieldEdit::Exited, this, [this, i] { SlotExit(i); });
        connect(unitBtn_[k], &QPushButton::clicked, this, [this, i] { SlotUnitSelBtnClick(i); });
        // F4 opens the unit list, Shift+F4 the platoon list (slot 1 holds units only).
        AddPickKeys(slotBox_[k], unitBtn_[k], formBtn_[k]);
    }
}

void TFormViewDlg::MakeUnitCount()
{
    UnitCountStr = MakeValueLabel(this, QStringLiteral("00"), "UnitCountStr", nullptr);
    UcountErrorStr = MakeValueLabel(this, QStringLiteral("Error: > 40 units!"), "UcountErrorStr", nullptr);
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
    FormationDisplaygrid->setModel(preview_);
    FormationDisplaygrid->horizontalHeader()->hide();
    FormationDisplaygrid->verticalHeader()->hide();
    FormationDisplaygrid->verticalHeader()->setMinimumSectionSize(GridRowHeight);
    FormationDisplaygrid->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    FormationDisplaygrid->setColumnWidth(0, GridColumnWidth);
    FormationDisplaygrid->setShowGrid(false);
    FormationDisplaygrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FormationDisplaygrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FormationDisplaygrid->setFocusPolicy(Qt::NoFocus);
    FormationDisplaygrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FormationDisplaygrid->setSelectionMode(QAbstractItemView::NoSelection);
    FormationDisplaygrid->setWordWrap(false);
    FormationDisplaygrid->setFixedWidth(GridColumnWidth +
                                        FormationDisplaygrid->verticalScrollBar()->sizeHint().width() +
                                        2 * FormationDisplaygrid->frameWidth());
}

void TFormViewDlg::BuildLayout()
{
    auto* header = new QGridLayout;
    header->addWidget(MakeLabel(this, QStringLiteral("Formation")), 0, 0);
    header->addWidget(FNoStr, 0, 1);
    header->addWidget(FormName, 0, 2, 1, 2);
    header->addWidget(MakeLabel(this, QStringLiteral("Nation")), 1, 0);
    header->addWidget(FormCountry, 1, 1);
    header->addWidget(CountryListBtn, 1, 2);
    header->addWidget(CountryStr, 1, 3);
    header->addWidget(MakeLabel(this, QStringLiteral("Available from")), 2, 0);
    header->addWidget(FormAvail, 2, 1);
    auto* until = new QHBoxLayout;
    until->addWidget(MakeLabel(this, QStringLiteral("Until")));
    until->addWidget(FormAvailUntil);
    until->addStretch(1);
    header->addLayout(until, 2, 3);
    header->addWidget(MakeLabel(this, QStringLiteral("Page")), 3, 0);
    header->addWidget(FormCategory, 3, 1);
    header->addWidget(SelPageBtn, 3, 2);
    header->addWidget(CategoryStr, 3, 3);
    header->addWidget(MakeLabel(this, QStringLiteral("Type")), 4, 0);
    header->addWidget(FormType, 4, 1);
    header->addWidget(SelTypebtn, 4, 2);
    header->addWidget(TypeStr, 4, 3);
    header->setColumnStretch(3, 1);

    auto* slotGrid = new QGridLayout;
    slotGrid->addWidget(MakeLabel(this, QStringLiteral("Time:")), 0, 6);
    for (int i = 1; i <= FormationSlotCount; ++i) {
        const size_t k = size_t(i - 1);
        slotGrid->addWidget(MakeLabel(this, QStringLiteral("Slot %1").arg(i, 2)), i, 0);
        slotGrid->addWidget(slotBox_[k], i, 1);
        slotGrid->addWidget(unitBtn_[k], i, 2);
        if (formBtn_[k]) {
            slotGrid->addWidget(formBtn_[k], i, 3);
            slotGrid->addWidget(slotImg_[k], i, 4);
        }
        slotStr_[k]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0123456789012345")) + 4);
        slotGrid->addWidget(slotStr_[k], i, 5);
        slotGrid->addWidget(slotTime_[k], i, 6);
    }
    slotGrid->setColumnStretch(5, 1);
    auto* count = new QHBoxLayout;
    count->addWidget(MakeLabel(this, QStringLiteral("Unit Count")));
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
    FormAvail->setText(QString::number(rec.AvailFrom));
    FormAvailUntil->setText(QString::number(rec.AvailUntil));
    FormName->setText(rec.Name.ToQString());
    FormCountry->setText(QString::number(rec.Nation));
    CountryStr->setText(NationName(rec.Nation));
    FormCategory->setText(QString::number(rec.Category));
    CategoryStr->setText(FormationPageName(rec.Category));
    FormType->setText(QString::number(rec.FormType));
    TypeStr->setText(FormationTypeName(rec.FormType));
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
    FormAvail->setText(QStringLiteral("00"));
    FormAvailUntil->setText(QStringLiteral("00"));
    FormName->setText(QString());
    FormCountry->setText(QStringLiteral("0"));
    FormCategory->setText(QStringLiteral("0"));
    FormType->setText(QStringLiteral("0"));
    CountryStr->setText(NationName(0));
    CategoryStr->setText(FormationPageName(0));
    TypeStr->setText(FormationTypeName(0));
    for (int i = 1; i <= FormationSlotCount; ++i) {
        SlotBox(i)->setText(QStringLiteral("0"));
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
    lampLit_[size_t(i - 1)] = lit;
    img->setPixmap(lit ? onPixmap_ : offPixmap_);
    img->setAccessibleName(lit ? QStringLiteral("Slot %1 holds a platoon").arg(i)
                               : QStringLiteral("Slot %1 holds no platoon").arg(i));
}

bool TFormViewDlg::SlotLampLit(int i) const { return lampLit_[size_t(i - 1)]; }

void TFormViewDlg::ShowSlot(int i, unsigned v)
{
    if (!HasMob())
        return;
    SlotStr(i)->setText(SlotNameText(Mob(), v));
    SetLamp(i, SlotLampOn(v));
}

TSlotValues TFormViewDlg::SlotBoxValues() const
{
    TSlotValues values {};
    for (int i = 1; i <= FormationSlotCount; ++i)
        values[size_t(i - 1)] = BoxValue(SlotBox(i), StoredSlotMax);
    return values;
}

void TFormViewDlg::RefreshSlotSummary()
{
    if (!HasMob())
        return;
    const TSlotSummary s = SummarizeSlots(Mob(), SlotBoxValues());
    for (int i = 1; i <= FormationSlotCount; ++i)
        SlotTime(i)->setText(s.Times[size_t(i - 1)]);
    UnitCountStr->setText(s.CountText);
    UcountErrorStr->setText(s.ErrorText);
    QPalette pal = UcountErrorStr->palette();
    pal.setColor(QPalette::Window, UnitCountOverLimit(s.Count) ? QColor(Qt::red) : palette().color(QPalette::Button));
    UcountErrorStr->setPalette(pal);
    ShowPreview(s.Preview);
}

void TFormViewDlg::FillDisplayGrid()
{
    if (HasMob())
        ShowPreview(PreviewLines(Mob(), SlotBoxValues()));
}

void TFormViewDlg::ShowPreview(const QStringList& lines)
{
    // Row by row, changed rows only: the view and a screen reader keep their place.
    for (int r = 0; r < PreviewRowCount; ++r) {
        const QModelIndex at = preview_->index(r, 0);
        const QString text = r < lines.size() ? lines[r] : QString();
        if (at.data().toString() != text)
            preview_->setData(at, text);
    }
    FormationDisplaygrid->setCurrentIndex(preview_->index(PreviewSelectedRow, 0));
    FormationDisplaygrid->scrollToTop();
}

// ---- writing ----

void TFormViewDlg::CommitFields()
{
    TFormationRec rec = Mob().Formations[CurIndex()];
    rec.AvailFrom = uint8_t(BoxValue(FormAvail, HeaderMax));
    rec.AvailUntil = uint8_t(BoxValue(FormAvailUntil, HeaderMax));
    rec.Name = TMobName::FromQString(FormName->text());
    rec.Nation = uint8_t(BoxValue(FormCountry, HeaderMax));
    rec.Category = uint8_t(BoxValue(FormCategory, HeaderMax));
    rec.FormType = uint8_t(BoxValue(FormType, HeaderMax));
    for (int i = 1; i <= FormationSlotCount; ++i)
        rec.Slots[i] = uint16_t(BoxValue(SlotBox(i), StoredSlotMax));
    Document().CommitFormation(CurIndex(), rec);
}

void TFormViewDlg::AfterCommit() { ShowRecord(CurIndex()); }

void TFormViewDlg::GatherFields()
{
    TFormationRec& rec = Xfer.Rec;
    rec.Name = TMobName::FromQString(FormName->text());
    rec.AvailFrom = uint8_t(BoxValue(FormAvail, HeaderMax));
    rec.AvailUntil = uint8_t(BoxValue(FormAvailUntil, HeaderMax));
    rec.Nation = uint8_t(BoxValue(FormCountry, HeaderMax));
    rec.Category = uint8_t(BoxValue(FormCategory, HeaderMax));
    rec.FormType = uint8_t(BoxValue(FormType, HeaderMax));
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

void TFormViewDlg::YearExit(TMaskField* box)
{
    ApplyExitRule(box, HeaderMax);
    if (BoxValue(box, HeaderMax) < YearFloor)
        box->setText(QString::number(YearFloor));
    SetDirty();
}

void TFormViewDlg::FormAvailExit() { YearExit(FormAvail); }
void TFormViewDlg::FormAvailUntilExit() { YearExit(FormAvailUntil); }

void TFormViewDlg::FormCountryExit()
{
    SetDirty();
    CountryStr->setText(NationName(int(BoxValue(FormCountry, StoredSlotMax))));
}

void TFormViewDlg::FormCategoryExit()
{
    SetDirty();
    CategoryStr->setText(FormationPageName(int(BoxValue(FormCategory, StoredSlotMax))));
}

void TFormViewDlg::FormTypeExit()
{
    SetDirty();
    TypeStr->setText(FormationTypeName(int(BoxValue(FormType, StoredSlotMax))));
}

bool TFormViewDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == FormCategory || watched == FormType)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == FormCategory)
                CategoryStr->setText(FormationPageName(int(BoxValue(FormCategory, StoredSlotMax))));
            else
                TypeStr->setText(FormationTypeName(int(BoxValue(FormType, StoredSlotMax))));
        }
    }
    return TEditorFrame::eventFilter(watched, event);
}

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
    box->setText(QString::number(*v));
    label->setText(name(*v));
}

void TFormViewDlg::CountryListBtnClick()
{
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
    const unsigned v = *f >= 1 ? unsigned(SubFormationBase + *f) : 0u;
    SlotBox(i)->setText(QString::number(v));
    ShowSlot(i, v);
    RefreshSlotSummary();
}

} // namespace vz
