/*
 * Lays out and paints a scatter plot and finds the points under a position. PlotGeometry turns a
 * rectangle and the data into axis ranges, a plotting area and a legend box; Place then maps
 * values to positions for painting and hit tests alike. Both must use the same rectangle and data,
 * or the mouse would find points where none are drawn. Nothing is kept between calls, so the same
 * functions serve a window and a saved picture.
 */
#include "Plotdraw.h"

#include "Mobpaths.h"
#include "Reftables.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <set>

namespace vz {

namespace {
constexpr double Margin = 10;
constexpr double MarkerSize = 7;
constexpr double LegendRow = 15;
constexpr double LegendWidth = 190;
// Wider than a marker's half size of 3.5, so a near miss still finds the point.
constexpr double HitRadius = 6;

// Seven markers and eight colours: 7 and 8 share no factor, so the 51 mobs get 51 pairs.
const QColor Palette[] = {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28), QColor(0x2c, 0xa0, 0x2c),
                          QColor(0x94, 0x67, 0xbd), QColor(0xff, 0x7f, 0x0e), QColor(0x8c, 0x56, 0x4b),
                          QColor(0x17, 0xbe, 0xcf), QColor(0x40, 0x40, 0x40)};

// Rounds a fifth of the span up to 1, 2 or 5 times a power of ten, or to the next power. A span of
// 23 gives 4.6 and so 5; a span of 40 gives 8 and so 10. The span must be above 0 for the
// logarithm, which PlotGeometry ensures by keeping its ranges at least 1 wide.
double NiceStep(double span)
{
    const double raw = span / 5;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * mag)
            return m * mag;
    return 10 * mag;
}

// Leaves its pen and filled brush set on the painter, so callers choose their own again before
// drawing anything else. The cross, plus and star are lines only and use just the pen.
void DrawMarker(QPainter& p, TMarker m, const QPointF& c, double size, const QColor& color)
{
    const double r = size / 2;
    p.setPen(QPen(color, 1.5));
    p.setBrush(color);
    switch (m) {
    case TMarker::Circle: p.drawEllipse(c, r, r); break;
    case TMarker::Square: p.drawRect(QRectF(c.x() - r, c.y() - r, size, size)); break;
    case TMarker::Triangle: {
        const QPointF pts[] = {{c.x(), c.y() - r}, {c.x() + r, c.y() + r}, {c.x() - r, c.y() + r}};
        p.drawPolygon(pts, 3);
        break;
    }
    case TMarker::Diamond: {
        const QPointF pts[] = {{c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}};
        p.drawPolygon(pts, 4);
        break;
    }
    case TMarker::Cross:
        p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
        p.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
        break;
    case TMarker::Plus:
        p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
        break;
    case TMarker::Star:
        p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
        p.drawLine(QPointF(c.x() - r * 0.6, c.y() - r), QPointF(c.x() + r * 0.6, c.y() + r));
        p.drawLine(QPointF(c.x() - r * 0.6, c.y() + r), QPointF(c.x() + r * 0.6, c.y() - r));
        break;
    }
}

// Six significant digits hide the rounding left by adding steps: three steps of 0.2 make
// 0.6000000000000001, shown as 0.6. From a million on the form changes, to 1e+06.
QString Number(double v) { return QString::number(v, 'g', 6); }
} // namespace

// Mobs 1 and 8 share marker 1 but take colours 1 and 0. The pairs repeat only after 56 mobs. The
// number must not be negative, as it indexes the palette.
TMarker MobMarker(int mob) { return TMarker(mob % 7); }
QColor MobColor(int mob) { return Palette[mob % 8]; }

QPointF TPlotGeometry::Place(double x, double y) const
{
    // A range of no width would divide by zero, so its values go to the middle instead.
    const double fx = XMax > XMin ? (x - XMin) / (XMax - XMin) : 0.5;
    const double fy = YMax > YMin ? (y - YMin) / (YMax - YMin) : 0.5;
    // Painter y grows downwards, so a larger value is taken off the bottom edge. On an axis from 0
    // to 50, the value 40 lands four fifths of the way up.
    return {Area.left() + fx * Area.width(), Area.bottom() - fy * Area.height()};
}

// The legend is placed first at the right and the area takes what is left. A picture of 900 by 600
// gets its legend at x 700 and an area from (60, 34) to (680, 556).
TPlotGeometry PlotGeometry(const QRectF& rect, const TPlotData& data)
{
    TPlotGeometry g;
    std::set<int> mobs;
    // The set drops repeats and sorts, which gives the legend one entry per mob in increasing
    // order.
    for (const TPlotPoint& pt : data.Points)
        mobs.insert(pt.Mob);
    g.LegendMobs.assign(mobs.begin(), mobs.end());
    const double titleH = 24, axisH = 44, axisW = 60;
    g.Legend = QRectF(rect.right() - LegendWidth - Margin, rect.top() + titleH + Margin, LegendWidth,
                      std::min(rect.height() - titleH - 2 * Margin, LegendRow * double(g.LegendMobs.size()) + 8));
    g.Area = QRectF(rect.left() + axisW, rect.top() + titleH + Margin, 0, 0);
    // Moves only the right edge, keeping the left one set above; setBottom does likewise for the
    // height.
    g.Area.setRight(g.Legend.left() - 2 * Margin);
    g.Area.setBottom(rect.bottom() - axisH);
    // With no points there is no smallest or largest to read, so the axes keep their default range
    // of 0 to 1.
    if (data.Points.empty())
        return g;
    auto [xl, xh] = std::minmax_element(data.Points.begin(), data.Points.end(),
                                        [](const TPlotPoint& a, const TPlotPoint& b) { return a.X < b.X; });
    auto [yl, yh] = std::minmax_element(data.Points.begin(), data.Points.end(),
                                        [](const TPlotPoint& a, const TPlotPoint& b) { return a.Y < b.Y; });
    // Axes start at 0 (the fields are quantities) and end on a round step.
    auto range = [](double lo, double hi, double& from, double& to) {
        // Negative values pull the start below 0. Values from -3 to 20 span 23, so the step is 5
        // and the axis runs from -5 to 20. If all values are 0, the end is raised to 1 to leave a
        // span.
        from = std::min(0.0, lo);
        to = std::max(hi, from + 1);
        const double step = NiceStep(to - from);
        to = std::ceil(to / step) * step;
        from = std::floor(from / step) * step;
    };
    range(xl->X, xh->X, g.XMin, g.XMax);
    range(yl->Y, yh->Y, g.YMin, g.YMax);
    return g;
}

int PlotPointAt(const TPlotGeometry& g, const TPlotData& data, const QPointF& pos)
{
    int best = -1;
    // Distances are compared squared, which saves the root; a point exactly 6 pixels away still
    // counts.
    double bestD = HitRadius * HitRadius;
    for (int i = 0; i < int(data.Points.size()); ++i) {
        const QPointF d = g.Place(data.Points[size_t(i)].X, data.Points[size_t(i)].Y) - pos;
        const double dd = d.x() * d.x() + d.y() * d.y();
        // On a tie the later point wins, which is also the one painted on top.
        if (dd <= bestD) {
            bestD = dd;
            best = i;
        }
    }
    return best;
}

std::vector<int> PlotPointsWith(const TPlotData& data, int point)
{
    std::vector<int> out;
    // Also catches the -1 that means no point, and from here PlotPointText gets its empty text.
    if (point < 0 || point >= int(data.Points.size()))
        return out;
    out.push_back(point);
    const TPlotPoint& pt = data.Points[size_t(point)];
    // Values are compared exactly: points that merely overlap on the screen are not listed
    // together.
    for (int i = 0; i < int(data.Points.size()); ++i)
        if (i != point && data.Points[size_t(i)].X == pt.X && data.Points[size_t(i)].Y == pt.Y)
            out.push_back(i);
    return out;
}

QString PlotPointText(const TPlotData& data, int point)
{
    const std::vector<int> same = PlotPointsWith(data, point);
    if (same.empty())
        return {};
    const TPlotPoint& pt = data.Points[size_t(point)];
    // All values go into one arg call, so a percent sign within a label is not taken for a
    // placeholder.
    QString text = QStringLiteral("%1: %2 %3, %4 %5").arg(pt.Label, data.XName, Number(pt.X), data.YName, Number(pt.Y));
    // A long list is cut: the hint must fit on the screen.
    constexpr size_t MaxNamed = 12;
    // Index 0 is the point already named above. With 20 records on one spot, 12 more are listed
    // and the last line says "and 7 more".
    for (size_t i = 1; i < same.size() && i <= MaxNamed; ++i)
        text += QLatin1Char('\n') + data.Points[size_t(same[i])].Label;
    if (same.size() > MaxNamed + 1)
        text += QStringLiteral("\nand %1 more").arg(same.size() - MaxNamed - 1);
    return text;
}

// Sets the size of a saved plot, whatever the size of the window.
QSize PlotPictureSize() { return {900, 600}; }

// Saves the painter's state first and restores it last, so the caller's pen, brush and font
// survive. The order counts: the grid goes under the points, and the highlighted point over them.
void PaintPlot(QPainter& p, const QRectF& rect, const TPlotData& data, int highlight)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(rect, Qt::white);
    const TPlotGeometry g = PlotGeometry(rect, data);
    QFont font = p.font();
    const QFontMetricsF fm(font);

    // Title.
    QFont bold = font;
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(QRectF(rect.left(), rect.top() + 4, rect.width(), 20), Qt::AlignHCenter | Qt::AlignVCenter, data.Title);
    // The plain font must be back before the ticks, since fm measures that one.
    p.setFont(font);

    // Grid, ticks and axes.
    const QRectF& a = g.Area;
    p.setBrush(Qt::NoBrush);
    const double xs = NiceStep(g.XMax - g.XMin), ys = NiceStep(g.YMax - g.YMin);
    // The sum of the steps can end slightly above the maximum; the extra thousandth of a step
    // keeps the last tick from being lost.
    for (double x = g.XMin; x <= g.XMax + xs / 1000; x += xs) {
        const double px = g.Place(x, g.YMin).x();
        p.setPen(QPen(QColor(0xe0, 0xe0, 0xe0), 1));
        p.drawLine(QPointF(px, a.top()), QPointF(px, a.bottom()));
        p.setPen(Qt::black);
        p.drawLine(QPointF(px, a.bottom()), QPointF(px, a.bottom() + 4));
        p.drawText(QRectF(px - 40, a.bottom() + 5, 80, fm.height()), Qt::AlignHCenter | Qt::AlignTop, Number(x));
    }
    for (double y = g.YMin; y <= g.YMax + ys / 1000; y += ys) {
        const double py = g.Place(g.XMin, y).y();
        p.setPen(QPen(QColor(0xe0, 0xe0, 0xe0), 1));
        p.drawLine(QPointF(a.left(), py), QPointF(a.right(), py));
        p.setPen(Qt::black);
        p.drawLine(QPointF(a.left() - 4, py), QPointF(a.left(), py));
        p.drawText(QRectF(a.left() - 50, py - fm.height() / 2, 44, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   Number(y));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(a.bottomLeft(), a.bottomRight());
    p.drawLine(a.bottomLeft(), a.topLeft());
    p.drawText(QRectF(a.left(), a.bottom() + 6 + fm.height(), a.width(), fm.height() + 4),
               Qt::AlignHCenter | Qt::AlignTop, data.XName);
    p.save();
    // The origin moves to the middle of the axis before the turn, so the name reads upwards and
    // its box, as wide as the area is high, is centred on it. The inner save and restore keep the
    // turn away from the points.
    p.translate(rect.left() + 4 + fm.height(), a.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-a.height() / 2, -fm.height(), a.height(), fm.height() + 2), Qt::AlignHCenter | Qt::AlignBottom,
               data.YName);
    p.restore();

    // Points, then the one in focus on top.
    for (const TPlotPoint& pt : data.Points)
        DrawMarker(p, MobMarker(pt.Mob), g.Place(pt.X, pt.Y), MarkerSize, MobColor(pt.Mob));
    // The bounds check lets -1, or an index past the end, mean no highlight.
    if (highlight >= 0 && highlight < int(data.Points.size())) {
        const TPlotPoint& pt = data.Points[size_t(highlight)];
        const QPointF c = g.Place(pt.X, pt.Y);
        DrawMarker(p, MobMarker(pt.Mob), c, MarkerSize * 1.8, MobColor(pt.Mob));
        p.setPen(QPen(Qt::black, 1.5));
        // DrawMarker left its fill set, and a filled ring would cover the marker.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, MarkerSize * 1.6, MarkerSize * 1.6);
    }

    // Legend: one line per mob with points.
    if (!g.LegendMobs.empty()) {
        p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(g.Legend);
        double y = g.Legend.top() + 4;
        for (int mob : g.LegendMobs) {
            // Rows that no longer fit are left out. In a rectangle 350 high the box is 306 high
            // and takes 20 rows.
            if (y + LegendRow > g.Legend.bottom() + 4)
                break;
            DrawMarker(p, MobMarker(mob), QPointF(g.Legend.left() + 10, y + LegendRow / 2), MarkerSize, MobColor(mob));
            p.setPen(Qt::black);
            // Long names are cut with an ellipsis to the width beside the marker.
            const QString text = fm.elidedText(MobShortName(mob) + QStringLiteral(" - ") + NationName(mob),
                                               Qt::ElideRight, g.Legend.width() - 24);
            p.drawText(QRectF(g.Legend.left() + 20, y, g.Legend.width() - 22, LegendRow),
                       Qt::AlignLeft | Qt::AlignVCenter, text);
            y += LegendRow;
        }
    }
    p.restore();
}

} // namespace vz
