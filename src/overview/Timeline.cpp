/*
 * Shows units and formations as rows of bars over a year axis, with one year cursor shared by both
 * pages. The cursor's year lives in the dialog; the row painters and the axis bars hold references
 * to it, so a change needs only a repaint. Clicks and keys on an axis and edits in the spin box
 * all go through SetYear, which keeps the box, both pages and the count in step. The models and
 * the year must be set before the pages are built, since each page refers to them.
 */
#include "Timeline.h"

#include "Helpwin.h"
#include "Hints.h"
#include "Keys.h"
#include "Mobavail.h"
#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Msgbox.h"
#include "Namedctl.h"
#include "Picturefile.h"
#include "Progres.h"
#include "Timelinemodel.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vz {

namespace {

constexpr int TimelineHelpTopic = 2100;
const TTimelineMetrics Metrics;

// The bars' column within a row or the axis of width w.
QRectF BarsRect(const QRectF& r)
{
    return QRectF(r.left() + Metrics.LabelWidth, r.top(), r.width() - Metrics.LabelWidth, r.height());
}

// Paints each row with the drawing unit, the year cursor across it, and the
// selection and focus over it.
class TTimelineDelegate : public QStyledItemDelegate {
public:
    // Keeps references, not copies: the model and the year must outlive the delegate, and a moved
    // cursor shows at the next paint.
    TTimelineDelegate(const TTimelineModel& model, const int& year, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), year_(year)
    {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A row beyond the model's present count must not reach Row.
        if (!index.isValid() || index.row() >= model_.rowCount())
            return;
        const TTimelineRow& row = model_.Row(index.row());
        const QRectF rect = option.rect;
        p->save();
        p->fillRect(rect, TTimelineColors().Background);
        p->setFont(option.font);
        PaintTimelineRow(*p, rect, row, model_.Axis(), Metrics.LabelWidth);
        const QRectF bars = BarsRect(rect);
        const TYearAxis& axis = model_.Axis();
        // Headings get no cursor, and neither does a year outside the axis.
        if (!row.Heading && year_ >= axis.First && year_ <= axis.Last) {
            // The cursor is a band one year wide, from the start of the year to the start of the
            // next; its low alpha lets the bar show through.
            const double x0 = axis.X(year_, bars), x1 = axis.X(year_ + 1, bars);
            const QColor c = TTimelineColors().Cursor;
            p->fillRect(QRectF(x0, rect.top(), x1 - x0, rect.height()), QColor(c.red(), c.green(), c.blue(), 60));
        }
        if (option.state & QStyle::State_Selected) {
            QColor h = option.palette.color(QPalette::Highlight);
            // A solid highlight would hide the bars painted before it.
            h.setAlpha(70);
            p->fillRect(rect, h);
        }
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(option.palette.color(QPalette::Highlight), 1, Qt::DotLine));
            p->setBrush(Qt::NoBrush);
            // The inset of half a pixel and more keeps the whole dotted line within the row, so
            // neighbours do not paint over it.
            p->drawRect(rect.adjusted(0.5, 0.5, -1.5, -1.5));
        }
        p->restore();
    }

    // Does not look at the index, so rows all have one size, which the view's uniform item sizes
    // rely on. Each year asks for 4 pixels, and a large font can raise the height above RowHeight.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {Metrics.LabelWidth + model_.Axis().Years() * 4,
                std::max(Metrics.RowHeight, option.fontMetrics.height() + 4)};
    }

private:
    const TTimelineModel& model_;
    const int& year_;
};

} // namespace

// The year axis above a page's rows, lined up with their bars. A click, or Left and
// Right (Home, End, Page Up and Page Down by tens) with the focus on it, moves the
// year cursor.
class TTimelineAxisBar : public QWidget {
public:
    TTimelineAxisBar(const TTimelineModel& model, const int& year, QWidget* parent)
        : QWidget(parent), model_(model), year_(year)
    {
        setFocusPolicy(Qt::StrongFocus);
        // The 4 extra pixels are the 2 above and 2 below that paintEvent takes off again.
        setFixedHeight(Metrics.AxisHeight + 4);
    }
    // Called with the picked year; the bar never changes the year itself. It may be unset, so both
    // handlers test it first.
    std::function<void(int)> YearPicked;

protected:
    QRectF Bars() const
    {
        // The contents rectangle leaves out the margins MakePage sets for the list's frame and
        // scroll bar, which is what puts the years over the bars.
        const QRectF inner = QRectF(contentsRect());
        return BarsRect(inner);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        PaintTimelineAxis(p, Bars().adjusted(0, 2, 0, -2), model_.Axis(), TTimelineColors(), year_);
        if (hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -1.5, -1.5));
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // A click in the label column or the margins picks no year.
        if (e->button() == Qt::LeftButton && Bars().contains(e->position()) && YearPicked)
            YearPicked(model_.Axis().YearAt(e->position().x(), Bars()));
        QWidget::mousePressEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        const TYearAxis& axis = model_.Axis();
        // Steps count from the dialog's present year and are clamped below: PageDown four years
        // before the end stops at the last year.
        int to = year_;
        switch (e->key()) {
        case Qt::Key_Left: to = year_ - 1; break;
        case Qt::Key_Right: to = year_ + 1; break;
        case Qt::Key_PageUp: to = year_ - 10; break;
        case Qt::Key_PageDown: to = year_ + 10; break;
        case Qt::Key_Home: to = axis.First; break;
        case Qt::Key_End: to = axis.Last; break;
        // Other keys, such as Tab, go on to the base class and must not be accepted here.
        default: QWidget::keyPressEvent(e); return;
        }
        if (YearPicked)
            YearPicked(std::clamp(to, axis.First, axis.Last));
        e->accept();
    }

private:
    const TTimelineModel& model_;
    const int& year_;
};

// Builds the models, the year box, the pages and the buttons in that order, as later parts use the
// earlier ones. The document is held by reference and must outlive the window.
TTimelineDlg::TTimelineDlg(TMobDocument& doc, QWidget* owner, bool hintsOn) : QWidget(owner, Qt::Window), doc_(doc)
{
    setObjectName(QStringLiteral("TTimelineDlg"));
    // Closing only hides the window, so it can be shown again with its page and year kept.
    setAttribute(Qt::WA_DeleteOnClose, false);
    models_[0] = new TTimelineModel(doc, TTimelineKind::Units, this);
    models_[1] = new TTimelineModel(doc, TTimelineKind::Formations, this);
    const TYearAxis axis = models_[0]->Axis();
    // Integer division cuts half the span down to a whole ten before 5 is added: a span of 50
    // years gives 25, then 20, then 25 after the first year.
    year_ = axis.First + (LastGameYear - axis.First) / 2 / 10 * 10 + 5; // 1975: the middle of the game's years

    YearLabel = Named(new QLabel(QStringLiteral("&Year:"), this), "YearLabel");
    YearEdit = MakeControl<QSpinBox>(
        this, "YearEdit",
        HintWithKey(QStringLiteral("The year the cursor stands on: how many units and formations it has"),
                    QStringLiteral("Left and Right on the axis")));
    YearEdit->setRange(axis.First, axis.Last);
    YearEdit->setValue(year_);
    YearLabel->setBuddy(YearEdit);
    CountLabel = Named(new QLabel(this), "CountLabel");
    // Connected only after the range and value are set. Setting the range can change the value,
    // and SetYear would then reach for axis bars and views that do not exist yet.
    connect(YearEdit, &QSpinBox::valueChanged, this, [this](int y) { SetYear(y); });

    TimelineTabs = MakeControl<QTabWidget>(this, "TimelineTabs");
    TimelineTabs->addTab(MakePage(0), QStringLiteral("Units"));
    TimelineTabs->addTab(MakePage(1), QStringLiteral("Formations"));
    // View looks the list up in the tabs, so this must follow addTab.
    UnitsTimeline = View(0);
    FormationsTimeline = View(1);

    SavePictureBtn = MakeButton(this, "SavePictureBtn", QStringLiteral("Save &Picture"),
                                QStringLiteral("Writes the page shown, all its rows, as a PNG or SVG picture"));
    HelpBtn = MakeButton(this, "HelpBtn", QStringLiteral("&Help"), QStringLiteral("Access help"));
    CloseBtn = MakeButton(this, "CloseBtn", QStringLiteral("&Close"),
                          HintWithKey(QStringLiteral("Closes the timeline"), QStringLiteral("Ctrl+W")));
    connect(SavePictureBtn, &QPushButton::clicked, this, &TTimelineDlg::SavePictureBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TTimelineDlg::HelpBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    AddHelpKey(this, HelpBtn);
    AddShortcut(this, QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    PressButtonsOnReturn();

    auto* top = new QHBoxLayout;
    top->addWidget(YearLabel);
    top->addWidget(YearEdit);
    top->addSpacing(12);
    top->addWidget(CountLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {SavePictureBtn, HelpBtn, CloseBtn})
        buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(TimelineTabs, 1);
    lay->addLayout(buttons);
    // Only the width is wanted, so the page is measured with no rows.
    resize(TimelinePageSize(0, axis).width() + 60, 560);

    for (int page = 0; page < 2; ++page)
        connect(models_[page], &TTimelineModel::AxisChanged, this, &TTimelineDlg::AxisMoved);
    // A change of a record changes the counts of the year too.
    connect(&doc, &TMobDocument::RecordChanged, this, &TTimelineDlg::ShowCount);
    connect(&doc, &TMobDocument::AllChanged, this, &TTimelineDlg::ShowCount);
    // The year was set before the signal was connected, so the first count has to be shown by
    // hand.
    ShowCount();
    SetWindowHints(this, hintsOn);
    UnitsTimeline->setFocus();
}

// The page has no parent until addTab takes it. Its list and axis bar share models_[page] and
// year_.
QWidget* TTimelineDlg::MakePage(int page)
{
    auto* w = new QWidget;
    auto* view = MakeControl<QListView>(w, page == 0 ? "UnitsTimeline" : "FormationsTimeline", QString(),
                                        page == 0 ? QStringLiteral("Units") : QStringLiteral("Formations"));
    view->setModel(models_[page]);
    view->setItemDelegate(new TTimelineDelegate(*models_[page], year_, view));
    // Lets the view take one size for all rows instead of asking for each.
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // A bar that came and went would change the width of the rows and shift them against the axis,
    // whose margin allows for a scroll bar at all times.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setMouseTracking(true);
    // The keyboard starts on the first record, not on its group's heading.
    const auto toFirstRecord = [view, model = models_[page]] {
        // Finds the first row that is not a heading; with no such row the current index is left
        // alone.
        for (int r = 0; r < model->rowCount(); ++r)
            if (!model->Row(r).Heading) {
                view->setCurrentIndex(model->index(r));
                return;
            }
    };
    toFirstRecord();
    // Connected after setModel, so the view's own reset, which drops the current row, has run
    // before the first record is picked again.
    connect(models_[page], &QAbstractItemModel::modelReset, view, toFirstRecord);
    connect(view, &QListView::doubleClicked, this, [this, page](const QModelIndex& i) { OpenRow(page, i); });
    // The current index can be invalid or a heading; OpenRow turns both away.
    OnReturnKey(view, [this, page, view] { OpenRow(page, view->currentIndex()); });
    axes_[page] = new TTimelineAxisBar(*models_[page], year_, w);
    axes_[page]->setObjectName(page == 0 ? QStringLiteral("UnitsAxis") : QStringLiteral("FormationsAxis"));
    // Nothing on the screen names the axis: a screen reader hears what it is.
    axes_[page]->setAccessibleName(QStringLiteral("Year axis"));
    axes_[page]->setToolTip(QStringLiteral("Click a year, or use Left and Right, to move the year cursor"));
    // Both bars lead to the same SetYear, so a year picked on one page moves the cursor on the
    // other too.
    axes_[page]->YearPicked = [this](int y) { SetYear(y); };
    // The axis stands over the bars: the view's frame on the left, its frame and
    // scroll bar on the right.
    const int frame = view->frameWidth();
    // The size hint stands in for the scroll bar's width, as the page has not been laid out yet.
    axes_[page]->setContentsMargins(frame, 0, frame + view->verticalScrollBar()->sizeHint().width(), 0);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(axes_[page]);
    lay->addWidget(view, 1);
    // The list was made before the axis, so without this Tab would reach it first, against the
    // order on the screen.
    QWidget::setTabOrder(axes_[page], view);
    return w;
}

void TTimelineDlg::SetCaption(const QString& mobCaption) { setWindowTitle(QStringLiteral("Timeline: ") + mobCaption); }

int TTimelineDlg::CurrentPage() const { return TimelineTabs->currentIndex(); }
void TTimelineDlg::SetCurrentPage(int page) { TimelineTabs->setCurrentIndex(page); }
TTimelineModel* TTimelineDlg::Model(int page) const { return models_[page]; }
// Needs the page to be in the tabs already. Each page holds one list view, so the search by type
// is enough.
QListView* TTimelineDlg::View(int page) const { return TimelineTabs->widget(page)->findChild<QListView*>(); }

int TTimelineDlg::Year() const { return year_; }

// The one place that moves the cursor. A year outside the axis is pulled to its nearest end rather
// than refused.
void TTimelineDlg::SetYear(int year)
{
    const TYearAxis& axis = models_[0]->Axis();
    year = std::clamp(year, axis.First, axis.Last);
    // Both are tested, because after an edit in the box its value is already new while year_ is
    // still the old one.
    if (year == year_ && YearEdit->value() == year)
        return;
    // Must be set before the box: setValue signals back into SetYear, which then finds both equal
    // and returns. Going from 1975 to 1976 by the axis thus does its work once.
    year_ = year;
    YearEdit->setValue(year);
    for (int page = 0; page < 2; ++page) {
        axes_[page]->update();
        // An item view paints its rows on the viewport, so that is the widget to repaint.
        View(page)->viewport()->update();
    }
    ShowCount();
}

QString TTimelineDlg::CountText() const
{
    // Counted anew on each call, so the text follows both the year and edits to the document.
    const TAvailableRecords a = AvailableIn(doc_.Data(), year_);
    return QStringLiteral("%1: %2 units and %3 formations available")
        .arg(year_)
        .arg(a.Units.size())
        .arg(a.Formations.size());
}

void TTimelineDlg::ShowCount() { CountLabel->setText(CountText()); }

// A narrower range makes the box clamp its value, and its signal then brings year_ along through
// SetYear.
void TTimelineDlg::AxisMoved()
{
    const TYearAxis& axis = models_[0]->Axis();
    YearEdit->setRange(axis.First, axis.Last);
    SetYear(year_);
    // SetYear returns early when the year still fits, so the bars are repainted here for their new
    // range.
    for (TTimelineAxisBar* a : axes_)
        a->update();
}

void TTimelineDlg::OpenRow(int page, const QModelIndex& index)
{
    // A heading stands for a group and has no record to open.
    if (!index.isValid() || index.data(TTimelineModel::HeadingRole).toBool())
        return;
    // The first argument is not the page number: formations, on page 1, are sent as 2.
    emit ShowRecordOf(page == 0 ? 0 : 2, index.data(TTimelineModel::NumberRole).toInt());
}

// Draws all the rows of the current page, not just those scrolled into view, so the picture's size
// comes from the row count. The result is returned and not shown; showing it is the caller's part.
TFileResult TTimelineDlg::SavePictureTo(const QString& path) const
{
    const TTimelineModel& m = *models_[CurrentPage()];
    const QString title = TimelineTitle(doc_.MobNumber(), m.Kind());
    const std::vector<TTimelineRow>& rows = m.Rows();
    const TYearAxis axis = m.Axis();
    const QFont font = this->font();
    return SavePicture(
        path, TimelinePageSize(int(rows.size()), axis),
        [&](QPainter& p, const QSize& size) {
            // A fresh painter does not have the window's font, so it is set before anything is
            // drawn.
            p.setFont(font);
            PaintTimelinePage(p, QRectF(QPointF(), size), title, rows, axis);
        },
        title);
}

void TTimelineDlg::SavePictureBtnClick()
{
    const QString kind = CurrentPage() == 0 ? QStringLiteral("units") : QStringLiteral("formations");
    // Offers a name next to the document, made of the mob's file name and the page's kind, ending
    // in "-units.png" or "-formations.png".
    const QString suggested =
        JoinPath(doc_.Directory(), MobFileName(doc_.MobNumber()) + QLatin1Char('-') + kind + QStringLiteral(".png"));
    QString filter;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Picture"), suggested,
                                                QStringLiteral("PNG picture (*.png);;SVG picture (*.svg)"), &filter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // The chosen filter decides only when the name has no known extension: "tanks" under the SVG
    // filter becomes "tanks.svg", while a typed "tanks.png" stays PNG.
    if (!PictureFormatOf(path))
        path += filter.contains(QLatin1String("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    ShowFileResult(SavePictureTo(path), this);
}

void TTimelineDlg::HelpBtnClick() { ShowHelpTopic(TimelineHelpTopic, this); }

} // namespace vz
