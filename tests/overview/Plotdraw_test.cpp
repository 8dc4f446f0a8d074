// The plot's drawing without widgets: where points land, which one lies under a
// position, the legend, and the pixels painted.
#include "Plotdraw.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace vz;

namespace {

// Within what antialiasing does to a marker's middle pixel.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
        std::abs(a.blue() - b.blue()) < 24;
}

TPlotData Fixture()
{
    TPlotData d;
    d.Title = "Units: SteelArmour1 against Cost";
    d.XName = "Cost";
    d.YName = "SteelArmour1";
    d.Points = {{40, 25, 11, 0, "MOB11 001 - T-72A"},
                {45, 20, 12, 1, "MOB12 001 - M60A3"},
                {100, 9, 12, 2, "MOB12 002 - abrams"}};
    return d;
}

TEST(Plotdraw, EveryMobHasItsOwnMarkerAndColour)
{
    std::set<std::pair<int, QRgb>> pairs;
    for (int mob = 0; mob <= 50; ++mob)
        pairs.insert({int(MobMarker(mob)), MobColor(mob).rgb()});
    EXPECT_EQ(pairs.size(), 51u);
}

TEST(Plotdraw, PointsLandInsideTheAxesAndAreFoundThere)
{
    const TPlotData d = Fixture();
    const QRectF rect(0, 0, 900, 600);
    const TPlotGeometry g = PlotGeometry(rect, d);
    EXPECT_EQ(g.LegendMobs, (std::vector<int> {11, 12}));
    EXPECT_LE(g.XMin, 0);
    EXPECT_GE(g.XMax, 100);
    EXPECT_GE(g.YMax, 25);
    EXPECT_FALSE(g.Legend.intersects(g.Area));
    for (int i = 0; i < 3; ++i) {
        const QPointF at = g.Place(d.Points[size_t(i)].X, d.Points[size_t(i)].Y);
        EXPECT_TRUE(g.Area.contains(at)) << i;
        EXPECT_EQ(PlotPointAt(g, d, at + QPointF(2, -2)), i);
    }
    // Larger costs further right, more armour further up.
    EXPECT_LT(g.Place(40, 25).x(), g.Place(100, 9).x());
    EXPECT_LT(g.Place(40, 25).y(), g.Place(100, 9).y());
    EXPECT_EQ(PlotPointAt(g, d, g.Area.topRight()), -1);
    EXPECT_EQ(PlotPointText(d, 0), "MOB11 001 - T-72A: Cost 40, SteelArmour1 25");
    EXPECT_EQ(PlotPointText(d, 7), "");
    // Records with the same two values share a spot: the hint names them all.
    TPlotData same = d;
    same.Points.push_back({45, 20, 11, 3, "MOB11 013 - T-62"});
    EXPECT_EQ(PlotPointsWith(same, 1), (std::vector<int> {1, 3}));
    EXPECT_EQ(PlotPointText(same, 1), "MOB12 001 - M60A3: Cost 45, SteelArmour1 20\nMOB11 013 - T-62");
    EXPECT_EQ(PlotPointText(same, 0), "MOB11 001 - T-72A: Cost 40, SteelArmour1 25");
    // No points: no legend, nothing found, nothing breaks.
    const TPlotData empty;
    EXPECT_TRUE(PlotGeometry(rect, empty).LegendMobs.empty());
    EXPECT_EQ(PlotPointAt(PlotGeometry(rect, empty), empty, QPointF(100, 100)), -1);
}

TEST(Plotdraw, PaintsEachPointInItsMobsColourAndTheLegend)
{
    const TPlotData d = Fixture();
    for (const QSize size : {QSize(900, 600), QSize(450, 300)}) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            PaintPlot(p, QRectF(QPointF(), size), d);
        }
        const TPlotGeometry g = PlotGeometry(QRectF(QPointF(), size), d);
        for (const TPlotPoint& pt : d.Points) {
            const QPoint at = g.Place(pt.X, pt.Y).toPoint();
            EXPECT_TRUE(Near(image.pixelColor(at), MobColor(pt.Mob))) << pt.Label.toStdString();
        }
        // The legend's markers: one per mob, in its colour.
        for (size_t i = 0; i < g.LegendMobs.size(); ++i) {
            const QPoint at(int(g.Legend.left() + 10), int(g.Legend.top() + 4 + 15 * double(i) + 7.5));
            EXPECT_TRUE(Near(image.pixelColor(at), MobColor(g.LegendMobs[i]))) << i;
        }
        // The page is filled: a picture never has a see-through background.
        EXPECT_EQ(image.pixelColor(1, 1).rgb(), QColor(Qt::white).rgb());
    }
}

} // namespace
