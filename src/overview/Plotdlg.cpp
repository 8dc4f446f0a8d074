/*
 * Plots one numeric column of a table against another, names the point under the mouse and turns a
 * click into a table row. The model and the two combos feed Rebuild, which makes a whole new
 * TPlotData and hands it to the view; painting, hit tests, clicks and saving all read the view's
 * copy. Points are known by their index in that data, so an index holds only until the next
 * SetData.
 */
#include "Plotdlg.h"

#include "Helpwin.h"
#include "Keys.h"
#include "Mobpaths.h"
#include "Msgbox.h"
#include "Namedctl.h"
#include "Nationsmodel.h"
#include "Picturefile.h"
#include "Progres.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

namespace vz {

TPlotView::TPlotView(QWidget* parent) : QWidget(parent)
{
    // Without tracking Qt sends move events only while a button is held, and hovering would find
    // nothing.
    setMouseTracking(true);
    setMinimumSize(500, 350);
    setFocusPolicy(Qt::StrongFocus);
}

// The hovered index counts into the old points, so it is dropped along with them; the next mouse
// move finds the new one.
void TPlotView::SetData(TPlotData data)
{
    data_ = std::move(data);
    hovered_ = -1;
    setAccessibleDescription(
        QStringLiteral("%1 points, %2 against %3").arg(data_.Points.size()).arg(data_.YName, data_.XName));
    update();
}

// Worked out on each call from the widget's present rectangle, the same one paintEvent draws into,
// so hit tests match the marks after a resize.
TPlotGeometry TPlotView::Geometry() const { return PlotGeometry(QRectF(rect()), data_); }

void TPlotView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintPlot(p, QRectF(rect()), data_, hovered_);
}

void TPlotView::mouseMoveEvent(QMouseEvent* e)
{
    const int at = PlotPointAt(Geometry(), data_, e->position());
    // A repaint is asked for only when the point changes, not on each pixel the mouse moves.
    if (at != hovered_) {
        hovered_ = at;
        update();
    }
    // The point's name shows as the hint at once; the view's own hint stays for the rest.
    const QString text = PlotPointText(data_, at);
    // The text is empty when at is -1, so leaving a point takes its hint away.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(e->globalPosition().toPoint(), text, this);
}

void TPlotView::mousePressEvent(QMouseEvent* e)
{
    // The point is looked up at the press itself, so a click does not depend on a move event
    // having set hovered_.
    const int at = PlotPointAt(Geometry(), data_, e->position());
    if (at >= 0 && e->button() == Qt::LeftButton)
        emit PointClicked(at);
    QWidget::mousePressEvent(e);
}

void TPlotView::leaveEvent(QEvent* e)
{
    // No more moves arrive once the mouse is outside, so the enlarged mark would stay drawn.
    if (hovered_ >= 0) {
        hovered_ = -1;
        update();
    }
    QWidget::leaveEvent(e);
}

TPlotDlg::TPlotDlg(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TPlotDlg"));
    setWindowTitle(QStringLiteral("Plot"));
    XCombo = MakeControl<QComboBox>(this, "XCombo", QStringLiteral("The field across"), QStringLiteral("Across"));
    YCombo = MakeControl<QComboBox>(this, "YCombo", QStringLiteral("The field up"), QStringLiteral("Up"));
    View = MakeControl<TPlotView>(
        this, "View", QStringLiteral("Point at a mark to name it; click it to select its row"), QStringLiteral("Plot"));
    SaveBtn = MakeButton(this, "SaveBtn", QStringLiteral("&Save Picture..."),
                         QStringLiteral("Writes the plot as a PNG or SVG picture"));
    HelpBtn = MakeButton(this, "HelpBtn", QStringLiteral("&Help"));
    CloseBtn = MakeButton(this, "CloseBtn", QStringLiteral("Close"));

    auto* top = new QHBoxLayout;
    auto* xl = new QLabel(QStringLiteral("A&cross:"), this);
    // The buddy gives the label's mnemonic something to focus: Alt+C goes to XCombo, and Alt+U to
    // YCombo below.
    xl->setBuddy(XCombo);
    auto* yl = new QLabel(QStringLiteral("&Up:"), this);
    yl->setBuddy(YCombo);
    top->addWidget(xl);
    top->addWidget(XCombo);
    top->addSpacing(12);
    top->addWidget(yl);
    top->addWidget(YCombo);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveBtn);
    buttons->addStretch();
    buttons->addWidget(HelpBtn);
    buttons->addWidget(CloseBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(View, 1);
    lay->addLayout(buttons);

    connect(XCombo, &QComboBox::currentIndexChanged, this, [this] { Rebuild(); });
    connect(YCombo, &QComboBox::currentIndexChanged, this, [this] { Rebuild(); });
    // Rows that lack a value get no point, so a point's index can be lower than its row; the row
    // is read from the point itself.
    connect(View, &TPlotView::PointClicked, this,
            [this](int point) { emit RowChosen(View->Data().Points[size_t(point)].Row); });
    connect(SaveBtn, &QPushButton::clicked, this, &TPlotDlg::SaveBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TPlotDlg::HelpBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    AddHelpKey(this, HelpBtn);
    resize(950, 650);
}

// Setting the same model again returns at once and keeps the chosen columns. Another model gets
// its connections first and then fresh combos. The model is not owned here.
void TPlotDlg::SetModel(TNationsModel* model)
{
    if (model == model_)
        return;
    // On the first call these are empty handles, for which disconnect does nothing but return
    // false.
    for (auto& c : conns_)
        disconnect(c);
    model_ = model;
    if (model_) {
        auto rebuild = [this] { Rebuild(); };
        conns_[0] = connect(model_, &QAbstractItemModel::modelReset, this, rebuild);
        conns_[1] = connect(model_, &QAbstractItemModel::layoutChanged, this, rebuild);
        conns_[2] = connect(model_, &QAbstractItemModel::dataChanged, this, rebuild);
        // The pointer is cleared when the model dies first, so a later Rebuild from a combo takes
        // the path without a model.
        conns_[3] = connect(model_, &QObject::destroyed, this, [this] { model_ = nullptr; });
    }
    FillColumns();
}

void TPlotDlg::FillColumns()
{
    // Clearing and filling would fire currentIndexChanged several times; with the signals blocked
    // the plot is rebuilt once, by the call at the end.
    const QSignalBlocker bx(XCombo), by(YCombo);
    XCombo->clear();
    YCombo->clear();
    if (!model_)
        return Rebuild();
    const TRecordKind kind = model_->Kind();
    const auto& cols = NationsColumns(kind);
    for (int c = 0; c < int(cols.size()); ++c)
        if (cols[size_t(c)].Numeric()) {
            // The column number goes along as item data because text columns are skipped: if
            // columns 2 and 5 are the first numeric ones, they are items 0 and 1 but still carry 2
            // and 5.
            XCombo->addItem(cols[size_t(c)].Title, c);
            YCombo->addItem(cols[size_t(c)].Title, c);
        }
    if (kind == TRecordKind::Weapon)
        SetColumns(QStringLiteral("Range"), QStringLiteral("APPen"));
    else
        SetColumns(QStringLiteral("Cost"), QStringLiteral("SteelArmour1"));
    Rebuild();
}

// A title that is not in the list leaves its combo as it was. Called from outside FillColumns,
// each combo that changes rebuilds the plot through its signal.
void TPlotDlg::SetColumns(const QString& x, const QString& y)
{
    if (const int i = XCombo->findText(x); i >= 0)
        XCombo->setCurrentIndex(i);
    if (const int i = YCombo->findText(y); i >= 0)
        YCombo->setCurrentIndex(i);
}

// Starts from empty data, so without a model or a chosen column the view is cleared and the title
// falls back to the plain one.
void TPlotDlg::Rebuild()
{
    TPlotData data;
    if (model_ && XCombo->currentIndex() >= 0 && YCombo->currentIndex() >= 0) {
        const int xc = XCombo->currentData().toInt(), yc = YCombo->currentData().toInt();
        const TRecordKind kind = model_->Kind();
        data.XName = XCombo->currentText();
        data.YName = YCombo->currentText();
        const QString what = kind == TRecordKind::Unit ? QStringLiteral("Units") : QStringLiteral("Weapons");
        data.Title = QStringLiteral("%1: %2 against %3").arg(what, data.YName, data.XName);
        data.Points.reserve(size_t(model_->rowCount()));
        for (int row = 0; row < model_->rowCount(); ++row) {
            const TRecordKey key = model_->KeyAt(row);
            // A row whose mob has no data is passed over, as is one lacking either number further
            // down.
            const TMobData* doc = model_->Index().Mob(key.Mob);
            if (!doc)
                continue;
            const auto x = NationsCellNumber(*doc, key.Mob, kind, key.Record, xc);
            const auto y = NationsCellNumber(*doc, key.Mob, kind, key.Record, yc);
            // The row stored is the model's present one; sorting or filtering makes it stale,
            // which is why SetModel ties layoutChanged and modelReset to this method.
            if (x && y)
                data.Points.push_back(
                    {double(*x), double(*y), key.Mob, row, CompareHeading(model_->Index(), kind, key)});
        }
    }
    // Must come before SetData, which moves data and its title away.
    setWindowTitle(data.Title.isEmpty() ? QStringLiteral("Plot") : QStringLiteral("Plot - ") + data.Title);
    View->SetData(std::move(data));
}

// Paints the view's data again at the fixed picture size and with no highlighted point, so neither
// the window's size nor the mouse shows in the file.
bool TPlotDlg::SavePictureTo(const QString& path)
{
    const TPlotData& data = View->Data();
    const TFileResult r = SavePicture(
        path, PlotPictureSize(), [&](QPainter& p, const QSize& s) { PaintPlot(p, QRectF(QPointF(), s), data); },
        data.Title);
    ShowFileResult(r, this);
    return r.Ok;
}

void TPlotDlg::SaveBtnClick()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Picture"), QString(),
                                                      QStringLiteral("PNG picture (*.png);;SVG picture (*.svg)"));
    if (path.isEmpty())
        return;
    QString named = path;
    // A name with no known extension gets one, since the extension alone picks the format: "plot"
    // becomes "plot.png" and "plot.txt" becomes "plot.txt.png".
    if (!PictureFormatOf(named))
        named += QStringLiteral(".png");
    SavePictureTo(named);
}

void TPlotDlg::HelpBtnClick() { ShowHelpTopic(PlotHelpTopic, this); }

} // namespace vz
