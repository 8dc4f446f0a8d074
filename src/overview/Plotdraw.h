#pragma once
// The scatter plot of two fields over many records: its points, where they land in a
// rectangle, which point lies under a position, and the painting (axes with the
// fields' names, one marker and colour per mob, a legend). Qt Gui only, so it draws
// on any painter: a window, an image, an SVG.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace vz {

struct TPlotPoint {
    double X = 0, Y = 0;
    int Mob = 0;
    int Row = 0; // the table row it stands for
    QString Label; // "MOB11 012 - T-72A"
};

struct TPlotData {
    QString Title;
    QString XName, YName;
    std::vector<TPlotPoint> Points;
};

enum class TMarker { Circle, Square, Triangle, Diamond, Cross, Plus, Star };

// Each of the 51 mobs has its own pair of marker and colour.
TMarker MobMarker(int mob);
QColor MobColor(int mob);

// Where things land when data is drawn in rect.
struct TPlotGeometry {
    QRectF Area; // the plotting area inside the axes
    double XMin = 0, XMax = 1, YMin = 0, YMax = 1;
    QRectF Legend;
    std::vector<int> LegendMobs; // the mobs with points, in increasing order
    QPointF Place(double x, double y) const;
};
TPlotGeometry PlotGeometry(const QRectF& rect, const TPlotData& data);

// The point nearest pos within a few pixels; -1 when none is that near.
int PlotPointAt(const TPlotGeometry& g, const TPlotData& data, const QPointF& pos);
// Every point drawn on the same spot as point (records with the same two values), itself first.
std::vector<int> PlotPointsWith(const TPlotData& data, int point);

// The text a point is named by: "MOB11 012 - T-72A: Cost 40, SteelArmour1 25"; the
// records drawn on the same spot follow, one a line ("MOB12 013 - MBT A2").
QString PlotPointText(const TPlotData& data, int point);

// The picture's natural size.
QSize PlotPictureSize();

// Paints the whole plot into rect; highlight is a point drawn larger (-1: none).
void PaintPlot(QPainter& p, const QRectF& rect, const TPlotData& data, int highlight = -1);

} // namespace vz
