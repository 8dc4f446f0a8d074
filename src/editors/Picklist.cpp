/*
 * Runs every kind of pick list from one table: the TPickLook row of a kind sets the size, layout,
 * rows and result function, and the dialog code branches on that row, not on the kind. The
 * constructor builds the controls, connects them, sizes the window and then fills any fixed rows.
 * A change of row passes through ListBox1Click into SelValue; OK or a double click computes the
 * result afresh and ends exec() with it. Event filters refit the list whenever its area or
 * viewport changes size.
 */
#include "Picklist.h"

#include "Helpwin.h"
#include "Keys.h"
#include "Namedctl.h"
#include "Pickrows.h"
#include "Resguard.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <iterator>

namespace vz {

// One table row per kind. Fields that a row leaves out take the defaults below; Width counts only
// where HeldWidth is 0.
struct TPickLook {
    const char* ClassName; // objectName of the dialog
    const char* Caption;
    int HelpTopic;
    QStringList (*FixedRows)(); // rows filled when made; null for the lists of a mob's records
    int (*Result)(int row, const QString& rowText, int rowCount);
    bool KeepsRow = false; // SelValue holds the row index rather than the result
    bool TwoColumns = false; // top-to-bottom flow, wrapping, scrolling sideways
    int HeldWidth = 0; // width set back on every resize; 0 = not held
    bool Resizable = false; // resizable in height (only with HeldWidth)
    int Width = 300; // initial size
    int Height = 300;
    bool ButtonsRight = true; // button panel on the right, else along the bottom
    bool OkHasFocus = false; // the OK button has the focus when shown
    bool Centred = true; // opens in the middle of the screen, else near its top left
    const char* CancelName = "CancelBtn";
};

namespace {
// These adapters share one signature so that the table can hold them; arguments a result does not
// depend on stay unnamed.
int CodeResult(int row, const QString&, int rowCount) { return CodeListResult(row, rowCount); }
int TypeResult(int row, const QString&, int) { return FormationTypeResult(row); }
int PageResult(int row, const QString&, int) { return FormationPageResult(row); }
int NumberResult(int row, const QString& rowText, int rowCount)
{
    // The list leaves out some formations, so the number is read from the row text: row 2 may read
    // "003  ..." and then gives 1003, not 1002.
    return row >= 0 && row < rowCount ? FormationRowResult(rowText) : PickNoChoice;
}

// In the order of TPickKind.
const TPickLook Looks[] = {
    {.ClassName = "TClassLstDlg",
     .Caption = "Selecting Unit Class",
     .HelpTopic = 2050,
     .FixedRows = UnitClassRows,
     .Result = CodeResult,
     .HeldWidth = 395,
     .Resizable = true,
     .Height = 420},
    {.ClassName = "TSelNationDlg",
     .Caption = "Selecting Nationality",
     .HelpTopic = 2060,
     .FixedRows = NationRows,
     .Result = CodeResult,
     .HeldWidth = 396,
     .Resizable = true,
     .Height = 420},
    {.ClassName = "TMCSelDlg",
     .Caption = "Selecting Move Class",
     .HelpTopic = 2055,
     .FixedRows = MoveClassRows,
     .Result = CodeResult,
     .Width = 300,
     .Height = 170,
     .OkHasFocus = true},
    {.ClassName = "TWpnClassListDlg",
     .Caption = "Select Weapon Class",
     .HelpTopic = 2095,
     .FixedRows = WeaponClassRows,
     .Result = CodeResult,
     .Width = 320,
     .Height = 380,
     .Centred = false,
     .CancelName = "Cancelbtn"},
    {.ClassName = "TWpnListDlg",
     .Caption = "Select Weapon",
     .HelpTopic = 2096,
     .FixedRows = nullptr,
     .Result = CodeResult,
     .TwoColumns = true,
     .HeldWidth = 400,
     .Resizable = true,
     .Height = 420,
     .ButtonsRight = false},
    {.ClassName = "TUnitSeldlg",
     .Caption = "Select A Unit",
     .HelpTopic = 2090,
     .FixedRows = nullptr,
     .Result = CodeResult,
     .TwoColumns = true,
     .HeldWidth = 400,
     .Resizable = true,
     .Height = 420,
     .ButtonsRight = false},
    {.ClassName = "TFormSelDlg",
     .Caption = "Select a Formation",
     .HelpTopic = 2070,
     .FixedRows = nullptr,
     .Result = NumberResult,
     .KeepsRow = true,
     .TwoColumns = true,
     .HeldWidth = 400,
     .Height = 380,
     .ButtonsRight = false},
    {.ClassName = "TSelFormTypedlg",
     .Caption = "Select Formation Type",
     .HelpTopic = 20,
     .FixedRows = FormationTypeRows,
     .Result = TypeResult,
     .KeepsRow = true,
     .Width = 280,
     .Height = 150,
     .OkHasFocus = true},
    {.ClassName = "TSelFormPageDlg",
     .Caption = "Select Purchase Screen Page",
     .HelpTopic = 2065,
     .FixedRows = FormationPageRows,
     .Result = PageResult,
     .KeepsRow = true,
     .Width = 280,
     .Height = 190,
     .OkHasFocus = true},
};
// This checks the count only. Two rows in the wrong order would still build and give each kind the
// other's look, so the table must follow TPickKind by hand.
static_assert(std::size(Looks) == size_t(TPickKind::FormationPage) + 1);
} // namespace

// look_ refers into the static table, which outlives every dialog. The order of the steps below
// matters: the controls must exist before they are laid out and connected, and the size must be
// set before the rows are.
TPickListDlg::TPickListDlg(TPickKind kind, QWidget* parent) : QDialog(parent), look_(Looks[static_cast<size_t>(kind)])
{
    CheckResources();
    const QString caption = QLatin1String(look_.Caption);
    setObjectName(QLatin1String(look_.ClassName));
    setWindowTitle(caption);

    MakeList(caption);
    QWidget* panel = MakeButtonPanel();
    QBoxLayout* main = look_.ButtonsRight ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                          : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    main->addWidget(listArea_ ? listArea_ : static_cast<QWidget*>(ListBox1), 1);
    main->addWidget(panel);

    ConnectControls();
    SetSize();
    // Comes after SetSize() because FitLongestRow() may widen the fixed size set there. Lists
    // without fixed rows stay empty until SetRows() is called.
    if (look_.FixedRows)
        SetRows(look_.FixedRows());
    if (!look_.Centred)
        move(50, 50); // placed near the top left of the screen when made
}

// The list, in an area of whole rows when it has one column.
void TPickListDlg::MakeList(const QString& caption)
{
    // The area has no layout of its own, so FitWholeRows() can give the list a height smaller than
    // the area's.
    if (!look_.TwoColumns)
        listArea_ = MakeControl<QWidget>(this, "ListArea");
    ListBox1 =
        MakeControl<QListWidget>(listArea_ ? listArea_ : static_cast<QWidget*>(this), "ListBox1", QString(), caption);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    if (look_.TwoColumns) {
        ListBox1->setFlow(QListView::TopToBottom);
        ListBox1->setWrapping(true);
        ListBox1->setResizeMode(QListView::Adjust);
        ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The viewport is watched rather than the list, because the grid cells are computed from
        // the viewport's width.
        ListBox1->viewport()->installEventFilter(this);
    } else {
        listArea_->installEventFilter(this);
    }
}

// OK, Cancel and Help, in a column on the right or along the bottom.
QWidget* TPickListDlg::MakeButtonPanel()
{
    OKBtn = MakeButton(this, "OKBtn", QStringLiteral("OK"));
    CancelBtn = MakeButton(this, look_.CancelName, QStringLiteral("Cancel"));
    HelpBtn = MakeButton(this, "HelpBtn", QStringLiteral("&Help"));
    OKBtn->setDefault(true);

    auto* panel = MakeControl<QWidget>(this, "Panel1");
    QBoxLayout* buttons = look_.ButtonsRight ? static_cast<QBoxLayout*>(new QVBoxLayout(panel))
                                             : static_cast<QBoxLayout*>(new QHBoxLayout(panel));
    buttons->setContentsMargins(0, 0, 0, 0);
    // A stretch before the buttons pushes them to the right end of the bottom row; the one after
    // them, in a column, pushes them to the top.
    if (!look_.ButtonsRight)
        buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    if (look_.ButtonsRight)
        buttons->addStretch();
    return panel;
}

void TPickListDlg::ConnectControls()
{
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    // Clicking the row that is already current changes no row, so this second connection is
    // needed: after SetRows() the first row is current while SelValue is still 0.
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    // A control-click must not leave the list without a selected row.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        // An empty list is left alone, as it has no row to select. Selecting a row here fires this
        // signal again, but then the selection is no longer empty and the handler stops.
        if (ListBox1->count() > 0 && ListBox1->selectedItems().isEmpty()) {
            const int row = ListBox1->currentRow();
            ListBox1->setCurrentRow(row >= 0 ? row : 0, QItemSelectionModel::ClearAndSelect);
        }
    });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    AddHelpKey(this, HelpBtn);
}

void TPickListDlg::SetSize()
{
    // A held width with Resizable leaves only the height free, from 120 upwards. In the other
    // cases both sides are fixed.
    if (look_.HeldWidth > 0) {
        resize(look_.HeldWidth, look_.Height);
        if (look_.Resizable) {
            setMinimumWidth(look_.HeldWidth);
            setMaximumWidth(look_.HeldWidth);
            setMinimumHeight(120);
        } else {
            setFixedSize(look_.HeldWidth, look_.Height);
        }
    } else {
        setFixedSize(look_.Width, look_.Height);
    }
}

int TPickListDlg::HelpTopic() const { return look_.HelpTopic; }

int TPickListDlg::SelectedRow() const
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return -1;
    // The current row wins if it is selected; current and selected are separate states in Qt, so
    // the first selected row is the fallback.
    QListWidgetItem* current = ListBox1->currentItem();
    return ListBox1->row(current && current->isSelected() ? current : selected.first());
}

// A row out of range is ignored and the selection stays. A real change of row also updates
// SelValue through currentRowChanged.
void TPickListDlg::SelectRow(int row)
{
    if (row >= 0 && row < ListBox1->count())
        ListBox1->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

int TPickListDlg::RowCount() const { return ListBox1->count(); }

QString TPickListDlg::RowText(int row) const
{
    // item() gives null for a row outside the list, -1 included, which becomes an empty text.
    QListWidgetItem* item = ListBox1->item(row);
    return item ? item->text() : QString();
}

int TPickListDlg::ResultForRow(int row) const { return look_.Result(row, RowText(row), ListBox1->count()); }

// On the page list, row 5 has the result 1010 but the value 5; on the unit class list, row 5 gives
// 1005 for both. With no row the value is -1 where the row is kept, else PickNoChoice.
int TPickListDlg::ValueForRow(int row) const { return look_.KeepsRow ? row : ResultForRow(row); }

void TPickListDlg::SetRows(const QStringList& rows)
{
    ListBox1->clear();
    ListBox1->addItems(rows);
    if (listArea_)
        FitWholeRows();
    FitLongestRow();
    if (!rows.isEmpty())
        ListBox1->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    // Must come last: selecting the first row above has already run ListBox1Click(), which would
    // leave 1000 here in a list that keeps results.
    SelValue = 0;
    UpdateGrid();
}

// Setting texts in place touches neither the selection nor SelValue. With another row count, the
// old row index could stand for a different record, so everything is refilled.
void TPickListDlg::UpdateRows(const QStringList& rows)
{
    if (rows.size() != ListBox1->count()) {
        SetRows(rows);
        return;
    }
    for (int i = 0; i < rows.size(); ++i)
        ListBox1->item(i)->setText(rows.at(i));
}

int TPickListDlg::exec()
{
    CheckResources();
    // Done on every run, so a centred dialog returns to the middle even if the user moved it last
    // time. The other kind is not moved here.
    if (look_.Centred) {
        QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    return QDialog::exec();
}

// The cast loses nothing for three-digit numbers: the largest result they can give is 1999.
void TPickListDlg::ListBox1Click() { SelValue = int16_t(ValueForRow(SelectedRow())); }

void TPickListDlg::ListBox1DblClick() { OKBtnClick(); }

void TPickListDlg::OKBtnClick()
{
    // SelValue is set again because it is still 0 when the user accepts the first row without
    // clicking. It is set before done(), so a caller can read it once exec() returns.
    const int row = SelectedRow();
    SelValue = int16_t(ValueForRow(row));
    done(ResultForRow(row));
}

// SelValue keeps what the last click put there, so only the result of exec() tells a cancel from a
// choice.
void TPickListDlg::CancelBtnClick() { reject(); }

void TPickListDlg::HelpBtnClick() { ShowHelpTopic(look_.HelpTopic, this); }

void TPickListDlg::FormResize()
{
    // The resize calls this method again through resizeEvent(), and the width test ends that
    // second round.
    if (look_.HeldWidth > 0 && width() != look_.HeldWidth)
        resize(look_.HeldWidth, height());
}

void TPickListDlg::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    FormResize();
}

void TPickListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The grid comes before the scrolling, since the position of the current item depends on the
    // cell size.
    UpdateGrid();
    if (QListWidgetItem* item = ListBox1->currentItem())
        ListBox1->scrollToItem(item);
    if (look_.OkHasFocus)
        OKBtn->setFocus();
    else
        ListBox1->setFocus();
}

// Only reacts to the resize and passes the event on, so the watched widget still handles it.
bool TPickListDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize) {
        if (watched == ListBox1->viewport())
            UpdateGrid();
        else if (listArea_ && watched == listArea_)
            FitWholeRows();
    }
    return QDialog::eventFilter(watched, e);
}

// One column: the list takes the height of the whole rows that fit in its area, so
// no row is shown cut off at the bottom.
void TPickListDlg::FitWholeRows()
{
    const int frame = 2 * ListBox1->frameWidth();
    const int rowHeight = ListBox1->count() > 0 ? ListBox1->sizeHintForRow(0) : 0;
    int height = listArea_->height();
    if (rowHeight > 0) {
        // With an area 150 high, a frame of 2 and rows of 17, 148 / 17 gives 8 rows and a height
        // of 8 * 17 + 2 = 138. At least one row is counted, and qMin keeps the list inside an area
        // too low even for that.
        const int rows = qMax(1, (height - frame) / rowHeight);
        height = qMin(height, rows * rowHeight + frame);
    }
    ListBox1->setGeometry(0, 0, listArea_->width(), height);
}

// A dialog of fixed size is made wide enough for its longest row, so that no row is
// shown cut off (the weapon class names are long).
void TPickListDlg::FitLongestRow()
{
    // Held widths are never widened, and an empty list has no row to measure.
    if (look_.HeldWidth > 0 || ListBox1->count() == 0)
        return;
    // Room for the vertical scroll bar is included even while it is hidden, so its appearance does
    // not cover the row ends.
    const int need = ListBox1->sizeHintForColumn(0) + 2 * ListBox1->frameWidth() +
        ListBox1->verticalScrollBar()->sizeHint().width() + 4;
    QWidget* area = listArea_ ? listArea_ : static_cast<QWidget*>(ListBox1);
    area->setMinimumWidth(need);
    // The layout must take in the new minimum width first, or minimumSize() below could still be
    // the old one. The table width remains the lower bound.
    layout()->activate();
    setFixedSize(qMax(look_.Width, layout()->minimumSize().width()), look_.Height);
}

// Two columns: each grid cell is half the viewport wide, so the rows fill the first
// column from top to bottom and continue in the second.
void TPickListDlg::UpdateGrid()
{
    if (!look_.TwoColumns)
        return;
    const int rowHeight = ListBox1->fontMetrics().height() + 2;
    // A viewport 381 wide gives cells of 190, so two always fit side by side. The lower bound of 1
    // keeps the grid size from being empty, which would switch the grid off in QListView.
    const int cellWidth = qMax(1, ListBox1->viewport()->width() / 2);
    const QSize grid(cellWidth, rowHeight);
    // An unchanged grid is not set again, which spares a new layout of the items.
    if (ListBox1->gridSize() != grid)
        ListBox1->setGridSize(grid);
}

} // namespace vz
