/*
 * Turns a mob's records into timeline rows and paints those rows. TimelineRows sorts the named
 * records into groups and has TimelineRecordRow work out label, years and problems; the painters
 * then need only the row and not the records. Positions of years come from TYearAxis::X, so the
 * axis, decade lines, bars and gaps line up as long as they get the same column. PaintTimelinePage
 * stacks title, axis and rows through PaintTimelineAxis and PaintTimelineRow, which can also be
 * called on their own.
 */
#include "Timelinedraw.h"

#include "Mobpaths.h"
#include "Reftables.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <map>

namespace vz {

namespace {

// The name is joined on after arg() has run, so a percent sign in it is not taken for a
// placeholder.
QString Numbered(int n, const TMobName& name)
{
    return QStringLiteral("%1 - ").arg(n, 3, 10, QLatin1Char('0')) + name.ToQString();
}

// "not before 1980", "not after 1985", "not 1970 to 1979", "not in any of its years".
QString MissingPhrase(const TYears& whole, const std::vector<TYearRange>& missing)
{
    QStringList parts;
    for (const TYearRange& r : missing) {
        // The range that fills the whole span must be tested first, as it also meets the next two
        // conditions. With 1970 to 1990 whole, missing 1970 to 1979 gives "not before 1980" and
        // missing 1986 to 1990 gives "not after 1985".
        if (r.First == whole.From && r.Last == whole.Until)
            parts << QStringLiteral("not in any of its years");
        else if (r.First == whole.From)
            parts << QStringLiteral("not before %1").arg(r.Last + 1);
        else if (r.Last == whole.Until)
            parts << QStringLiteral("not after %1").arg(r.First - 1);
        else
            parts << QStringLiteral("not ") + YearRangeText(r);
    }
    return parts.join(QStringLiteral(", "));
}

// Number and Problem must be set before this runs: the number picks the formation, and a cycle is
// added after a problem already there, behind a semicolon.
void AddFormationDetail(const TMobData& doc, TTimelineRow& row)
{
    const TFormationAvail a = FormationAvailability(doc, row.Number);
    row.Missing = a.Missing;
    for (const TMemberGap& g : a.Gaps)
        row.MissingText << SlotStepText(doc, g.Path.back()) + QLatin1Char(' ') + MissingPhrase(a.Years, g.Missing);
    // Only the first cycle is named. It goes into Problem and leaves the years alone, so a
    // formation with sound years keeps its normal bar and tells of the cycle in its text.
    if (!a.Cycles.empty()) {
        const QString cycle =
            QStringLiteral("holds ") + SlotStepText(doc, a.Cycles.front().Path.back()) + QStringLiteral(" again");
        row.Problem = row.Problem.isEmpty() ? cycle : row.Problem + QStringLiteral("; ") + cycle;
    }
}

int GroupOf(const TMobData& doc, TTimelineKind kind, int n)
{
    return kind == TTimelineKind::Units ? doc.Units[n].ClassId : doc.Formations[n].Category;
}

QString GroupName(TTimelineKind kind, int code)
{
    return kind == TTimelineKind::Units ? UnitClassName(code) : FormationPageName(code);
}

constexpr double BarInset = 3; // free pixels above and below a bar
constexpr double HatchStep = 4;

// Diagonal lines across rect, drawn as segments that end at its edges (an SVG
// reader need not know patterns or clipping): rising ("/") or falling ("\\").
void Hatch(QPainter& p, const QRectF& r, bool rising)
{
    // On a rising line x + y is a constant k, on a falling one x - y is, so stepping k sweeps the
    // lines from corner to corner. For each k, x is limited to where y stays between top and
    // bottom. In a rectangle 10 wide and 6 high at (0, 0), rising k = 8 runs from (2, 6) to (8,
    // 0).
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    if (rising) {
        for (double k = l + t + HatchStep; k < rt + b; k += HatchStep) {
            const double x0 = std::max(l, k - b), x1 = std::min(rt, k - t);
            if (x0 < x1)
                p.drawLine(QPointF(x0, k - x0), QPointF(x1, k - x1));
        }
    } else {
        for (double k = l - b + HatchStep; k < rt - t; k += HatchStep) {
            const double x0 = std::max(l, k + t), x1 = std::min(rt, k + b);
            if (x0 < x1)
                p.drawLine(QPointF(x0, x0 - k), QPointF(x1, x1 - k));
        }
    }
}

} // namespace

TTimelineRow TimelineRecordRow(const TMobData& doc, TTimelineKind kind, int number)
{
    TTimelineRow row;
    row.Number = number;
    row.Group = GroupOf(doc, kind, number);
    if (kind == TTimelineKind::Units) {
        const TUnitRec& u = doc.Units[number];
        row.Label = Numbered(number, u.Name);
        row.Years = UnitYears(u);
    } else {
        const TFormationRec& f = doc.Formations[number];
        row.Label = Numbered(number, f.Name);
        row.Years = FormationYears(f);
    }
    row.Problem = row.Years.Problem();
    if (kind == TTimelineKind::Formations)
        AddFormationDetail(doc, row);
    return row;
}

std::vector<TTimelineRow> TimelineRows(const TMobData& doc, TTimelineKind kind)
{
    const int count = kind == TTimelineKind::Units ? MaxUnits : MaxFormations;
    // The map puts the groups in order of code, and a group exists only once a named record falls
    // into it, so no heading stands without records under it.
    std::map<int, std::vector<int>> groups;
    for (int n = 1; n <= count; ++n) {
        const bool named = kind == TTimelineKind::Units ? !doc.Units[n].IsEmpty() : !doc.Formations[n].IsEmpty();
        if (named)
            groups[GroupOf(doc, kind, n)].push_back(n);
    }
    std::vector<TTimelineRow> rows;
    for (const auto& [code, numbers] : groups) {
        TTimelineRow heading;
        heading.Heading = true;
        heading.Group = code;
        heading.Label = GroupName(kind, code);
        rows.push_back(heading);
        for (int n : numbers)
            rows.push_back(TimelineRecordRow(doc, kind, n));
    }
    return rows;
}

QString TimelineRowText(const TTimelineRow& row)
{
    if (row.Heading)
        return row.Label;
    QString text = row.Label + QStringLiteral(", %1 to %2").arg(row.Years.From).arg(row.Years.Until);
    if (!row.Missing.empty())
        text += QStringLiteral(", members missing ") + YearRangesText(row.Missing);
    if (!row.Problem.isEmpty())
        text += QStringLiteral(", ") + row.Problem;
    return text;
}

QString TimelineRowHint(const TTimelineRow& row)
{
    QStringList lines {TimelineRowText(row)};
    lines << row.MissingText;
    return lines.join(QLatin1Char('\n'));
}

double TYearAxis::X(int year, const QRectF& bar) const
{
    // Last + 1 is allowed because it marks the right edge of the last column; callers get a year's
    // right side by asking for the next year. With 1950 to 1999 on a bar 700 wide, 1980 lies 700 *
    // 30 / 50 = 420 from the left.
    const int y = std::clamp(year, First, Last + 1);
    return bar.left() + bar.width() * double(y - First) / double(Years());
}

int TYearAxis::YearAt(double x, const QRectF& bar) const
{
    // Undoes X: 425 from the left of a bar 700 wide with 50 years gives 30.4, cut to 30, so 1980.
    // A bar without width would divide by zero.
    if (bar.width() <= 0)
        return First;
    const int y = First + int((x - bar.left()) * Years() / bar.width());
    return std::clamp(y, First, Last);
}

TYearAxis TimelineAxis(const TMobData& doc) { return {FirstGameYear, LatestYear(doc)}; }

void PaintTimelineAxis(QPainter& p, const QRectF& rect, const TYearAxis& axis, const TTimelineColors& colors,
                       int cursorYear)
{
    p.save();
    p.setPen(colors.Text);
    const double bottom = rect.bottom();
    p.drawLine(QPointF(rect.left(), bottom), QPointF(rect.right(), bottom));
    const QFontMetricsF fm(p.font());
    // One tick more than there are years closes the last column. On an axis of 1950 to 1999 the
    // tick for 2000 is a long one but gets no number, as that year is not shown.
    for (int y = axis.First; y <= axis.Last + 1; ++y) {
        const double x = axis.X(y, rect);
        const bool decade = y % 10 == 0;
        p.setPen(decade ? colors.Text : colors.Decade);
        p.drawLine(QPointF(x, bottom), QPointF(x, bottom - (decade ? 7 : 3)));
        if (decade && y <= axis.Last) {
            const QString label = QString::number(y);
            const double w = fm.horizontalAdvance(label);
            p.setPen(colors.Text);
            p.drawText(QPointF(x - w / 2, bottom - 9), label);
        }
    }
    // Painted last and half transparent, so the ticks and numbers stay readable under it. The
    // default year 0 lies before the axis and marks nothing.
    if (cursorYear >= axis.First && cursorYear <= axis.Last) {
        const double x0 = axis.X(cursorYear, rect), x1 = axis.X(cursorYear + 1, rect);
        p.fillRect(QRectF(x0, rect.top(), x1 - x0, rect.height()),
                   QColor(colors.Cursor.red(), colors.Cursor.green(), colors.Cursor.blue(), 90));
    }
    p.restore();
}

void PaintTimelineBar(QPainter& p, const QRectF& rect, const TTimelineRow& row, const TYearAxis& axis,
                      const TTimelineColors& colors)
{
    p.save();
    if (row.Heading) {
        p.fillRect(rect, colors.HeadingBack);
        p.restore();
        return;
    }
    p.setPen(colors.Grid);
    for (int y = (axis.First + 9) / 10 * 10; y <= axis.Last; y += 10) {
        const double x = axis.X(y, rect);
        p.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
    const TYears& ys = row.Years;
    // Reversed years are put in order so that they still span a bar. The last year counts in full,
    // hence hi + 1: 1972 to 1990 covers 19 columns. Years wholly off the axis clamp to one edge
    // and leave a bar one pixel wide.
    const int lo = std::min(ys.From, ys.Until), hi = std::max(ys.From, ys.Until);
    const double top = rect.top() + BarInset, height = std::max(1.0, rect.height() - 2 * BarInset);
    const double x0 = axis.X(lo, rect), x1 = axis.X(hi + 1, rect);
    const QRectF bar(x0, top, std::max(1.0, x1 - x0), height);
    if (row.Bad()) {
        // Hatched and outlined: never mistaken for a sound bar, in colour or not.
        p.setPen(QPen(colors.Bad, 1));
        Hatch(p, bar, true);
        // The second direction makes a cross hatch, which tells reversed years from years that are
        // only out of range.
        if (ys.Reversed())
            Hatch(p, bar, false);
        p.setPen(QPen(colors.Bad, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(bar);
    } else {
        p.fillRect(bar, colors.Bar);
        // Gaps lie on top of the bar and are hatched the other way from a bad bar, so they can be
        // told apart without colour.
        for (const TYearRange& m : row.Missing) {
            const double m0 = axis.X(m.First, rect), m1 = axis.X(m.Last + 1, rect);
            const QRectF gap(m0, top, std::max(1.0, m1 - m0), height);
            p.fillRect(gap, colors.Missing);
            p.setPen(colors.Text);
            Hatch(p, gap, false);
        }
    }
    p.restore();
}

void PaintTimelineRow(QPainter& p, const QRectF& rect, const TTimelineRow& row, const TYearAxis& axis, int labelWidth,
                      const TTimelineColors& colors)
{
    const QRectF label(rect.left(), rect.top(), std::min<double>(labelWidth, rect.width()), rect.height());
    const QRectF bars(label.right(), rect.top(), std::max(0.0, rect.width() - label.width()), rect.height());
    p.save();
    if (row.Heading) {
        p.fillRect(rect, colors.HeadingBack);
        QFont bold = p.font();
        bold.setBold(true);
        p.setFont(bold);
    }
    p.setPen(row.Bad() ? colors.Bad : colors.Text);
    const QFontMetricsF fm(p.font());
    const QRectF textRect = label.adjusted(4, 0, -4, 0);
    const QString text = fm.elidedText(row.Label, Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
    p.restore();
    PaintTimelineBar(p, bars, row, axis, colors);
}

QSize TimelinePageSize(int rowCount, const TYearAxis& axis, const TTimelineMetrics& m)
{
    return {2 * m.Margin + m.LabelWidth + axis.Years() * m.YearWidth,
            2 * m.Margin + m.TitleHeight + m.AxisHeight + rowCount * m.RowHeight};
}

void PaintTimelinePage(QPainter& p, const QRectF& target, const QString& title, const std::vector<TTimelineRow>& rows,
                       const TYearAxis& axis, const TTimelineMetrics& m, const TTimelineColors& colors)
{
    const QSize size = TimelinePageSize(int(rows.size()), axis, m);
    p.save();
    // Moving before scaling keeps the target's corner unscaled. From here on coordinates are page
    // pixels as TimelinePageSize counts them; width and height scale separately, so a target of
    // other proportions stretches the page.
    p.translate(target.topLeft());
    p.scale(target.width() / size.width(), target.height() / size.height());
    p.fillRect(QRectF(0, 0, size.width(), size.height()), colors.Background);
    QFont titleFont = p.font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    p.save();
    p.setFont(titleFont);
    p.setPen(colors.Text);
    p.drawText(QRectF(m.Margin, m.Margin, size.width() - 2 * m.Margin, m.TitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               title);
    p.restore();
    const double barsLeft = m.Margin + m.LabelWidth;
    const double barsWidth = double(axis.Years()) * m.YearWidth;
    double y = m.Margin + m.TitleHeight;
    PaintTimelineAxis(p, QRectF(barsLeft, y, barsWidth, m.AxisHeight), axis, colors);
    y += m.AxisHeight;
    for (const TTimelineRow& row : rows) {
        PaintTimelineRow(p, QRectF(m.Margin, y, m.LabelWidth + barsWidth, m.RowHeight), row, axis, m.LabelWidth,
                         colors);
        y += m.RowHeight;
    }
    p.restore();
}

QString TimelineTitle(int mobNumber, TTimelineKind kind)
{
    return MobShortName(mobNumber) + QStringLiteral(" - ") + NationName(mobNumber) +
        (kind == TTimelineKind::Units ? QStringLiteral(": Units") : QStringLiteral(": Formations"));
}

} // namespace vz
