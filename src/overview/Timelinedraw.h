#pragma once
// A mob's order of battle over the years, drawn: one row per named record with a bar
// over a year axis, grouped under headings. The rows are built from the records, and
// painted into any QPainter (a widget's, an image's, an SVG generator's) by the same
// functions, so the window, its saved picture and mobtool's picture agree.
//
// Only Qt Gui: no widgets.
#include "Mobavail.h"
#include "Mobrecords.h"

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

class QPainter;

namespace vz {

enum class TTimelineKind { Units, Formations };

// One line of the timeline: a group heading (a unit class, a formation page) or a
// named record.
struct TTimelineRow {
    bool Heading = false;
    QString Label; // "012 - T-72A"; for a heading, the class's or page's name
    int Group = 0; // the unit class or formation page code
    int Number = 0; // the record's number; 0 for a heading
    TYears Years; // the record's years as stored
    // Formations: the years of the formation in which some member is not available,
    // and what is missing when ("unit 045 - BMP-2 not before 1980"), one entry each.
    std::vector<TYearRange> Missing;
    QStringList MissingText;
    // Why the years are drawn in the bad style (reversed, outside 1950..1999), or a
    // formation that holds itself; empty when nothing is wrong.
    QString Problem;

    bool Bad() const { return !Heading && !Years.Sound(); }
};

// The rows of kind: every named record, grouped by unit class or formation page
// (groups by code), in record order within a group, each group after its heading.
std::vector<TTimelineRow> TimelineRows(const TMobData& doc, TTimelineKind kind);

// The row of one named record, as TimelineRows makes it (to repaint one changed
// record without building the rest).
TTimelineRow TimelineRecordRow(const TMobData& doc, TTimelineKind kind, int number);

// What a screen reader says of a row: "012 - T-72A, 1972 to 1990", then
// ", members missing 1970 to 1979" and ", years reversed (...)" where they apply.
QString TimelineRowText(const TTimelineRow& row);

// The hint of a row: the accessible text, then each missing member on a line.
QString TimelineRowHint(const TTimelineRow& row);

// The years shown, First to Last inclusive, each the same width.
struct TYearAxis {
    int First = FirstGameYear;
    int Last = LastGameYear;
    int Years() const { return Last - First + 1; }
    // The left edge of year's column within bar (years beyond the axis clamp to its ends).
    double X(int year, const QRectF& bar) const;
    // The year under x within bar, clamped to the axis.
    int YearAt(double x, const QRectF& bar) const;
};

// 1950 to the latest year the mob names (at least 1999).
TYearAxis TimelineAxis(const TMobData& doc);

struct TTimelineColors {
    QColor Background {255, 255, 255};
    QColor Text {0, 0, 0};
    QColor Grid {210, 210, 210};
    QColor Decade {150, 150, 150};
    QColor HeadingBack {228, 232, 240};
    QColor Bar {46, 110, 180}; // available
    QColor Missing {235, 160, 40}; // available, but some member is not
    QColor Bad {200, 30, 30}; // years reversed or outside 1950..1999
    QColor Cursor {0, 140, 60};
};

// Sizes of the page in pixels (the window's delegate uses RowHeight and
// LabelWidth too).
struct TTimelineMetrics {
    int Margin = 8;
    int TitleHeight = 28;
    int AxisHeight = 22;
    int RowHeight = 18;
    int LabelWidth = 150;
    int YearWidth = 14;
};

// The axis: a tick per year, a longer one with its number per decade, along the
// bottom of rect (the bars' column). cursorYear, when on the axis, is marked.
void PaintTimelineAxis(QPainter& p, const QRectF& rect, const TYearAxis& axis, const TTimelineColors& colors = {},
                       int cursorYear = 0);

// One row's bar (or a heading's band) across rect, the bars' column, with the
// decade lines behind it.
void PaintTimelineBar(QPainter& p, const QRectF& rect, const TTimelineRow& row, const TYearAxis& axis,
                      const TTimelineColors& colors = {});

// One whole row into rect: the label in its first labelWidth pixels, the bar in the rest.
void PaintTimelineRow(QPainter& p, const QRectF& rect, const TTimelineRow& row, const TYearAxis& axis, int labelWidth,
                      const TTimelineColors& colors = {});

// The page's own size for rowCount rows over axis.
QSize TimelinePageSize(int rowCount, const TYearAxis& axis, const TTimelineMetrics& m = {});

// The page: the title, the axis and every row, scaled to fill target.
void PaintTimelinePage(QPainter& p, const QRectF& target, const QString& title, const std::vector<TTimelineRow>& rows,
                       const TYearAxis& axis, const TTimelineMetrics& m = {}, const TTimelineColors& colors = {});

// The title of a mob's picture: "MOB11 - USSR/CIS/Russia: Units".
QString TimelineTitle(int mobNumber, TTimelineKind kind);

} // namespace vz
