// The timeline's rows, and its picture written as PNG and SVG.
#include "Picturefile.h"
#include "Reftables.h"
#include "Testdir.h"
#include "Timelinedraw.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vz;

namespace {

// Units of two classes (one with reversed years), formations of two pages, one of
// them holding a unit that comes later than the formation.
std::unique_ptr<TMobData> FixtureMob()
{
    auto doc = std::make_unique<TMobData>();
    // Years are stored as a byte counted from 1900, so 72 is shown as 1972 and 99 as 1999.
    auto unit = [&](int n, const char* name, int cls, int from, int until) {
        TUnitRec& u = doc->Units[n];
        u.Name = name;
        u.ClassId = uint8_t(cls);
        u.AvailFrom = uint8_t(from);
        u.AvailUntil = uint8_t(until);
    };
    // Record numbers run against the class order: 3 and 9 are in class 5 and 7 is in class 1. Rows
    // sorted by number alone would put 3 first, while the grouped list has to start with 7.
    unit(3, "T-72A", 5, 72, 90);
    unit(7, "BMP-2", 1, 80, 99);
    unit(9, "T-55", 5, 99, 60);
    unit(12, "", 5, 50, 99); // empty: no row
    // Members fill the slots from 1 in the order given, and slot 0 is left as it was. A plain
    // number such as 3 names a unit, and 1000 more than a number names a formation.
    auto form = [&](int n, const char* name, int page, int from, int until, std::initializer_list<int> members) {
        TFormationRec& f = doc->Formations[n];
        f.Name = name;
        f.Category = uint8_t(page);
        f.AvailFrom = uint8_t(from);
        f.AvailUntil = uint8_t(until);
        int s = 1;
        for (int v : members)
            f.Slots[s++] = uint16_t(v);
    };
    // From 1970 to 1999, unit 3 covers 1972 to 1990 and unit 7 covers 1980 to 1999. A year counts
    // as missing when either member is absent, so the gaps join into 1970 to 1979 and 1991 to
    // 1999.
    form(17, "Mech Coy", 0, 70, 99, {3, 7});
    // 1002 is formation 2, the very record being made, so the row has to report the loop instead
    // of following it without end. Its years equal those of unit 3, so no missing years mix into
    // the text.
    form(2, "Tank Plt", 1, 72, 90, {3, 1002});
    return doc;
}

// Turns rows into plain strings for comparison. The "# " mark keeps a heading from passing for a
// record row with the same text.
std::vector<std::string> Texts(const std::vector<TTimelineRow>& rows)
{
    std::vector<std::string> out;
    for (const TTimelineRow& r : rows)
        out.push_back((r.Heading ? "# " : "") + TimelineRowText(r).toStdString());
    return out;
}

TEST(Timelinedraw, RowsGroupedByClassAndPageInRecordOrder)
{
    const auto doc = FixtureMob();
    const auto units = TimelineRows(*doc, TTimelineKind::Units);
    const std::string classOne = "# " + UnitClassName(1).toStdString();
    const std::string classFive = "# " + UnitClassName(5).toStdString();
    EXPECT_EQ(Texts(units),
              (std::vector<std::string> {
                  classOne,
                  "007 - BMP-2, 1980 to 1999",
                  classFive,
                  "003 - T-72A, 1972 to 1990",
                  "009 - T-55, 1999 to 1960, years reversed (1999 to 1960)",
              }));
    EXPECT_TRUE(units[4].Bad());
    EXPECT_FALSE(units[3].Bad());

    const auto forms = TimelineRows(*doc, TTimelineKind::Formations);
    // Two headings with one record under each, so the records are rows 1 and 3. The assertion
    // stops the test before those rows are read from a shorter list.
    ASSERT_EQ(forms.size(), 4u);
    EXPECT_EQ(TimelineRowText(forms[1]), "017 - Mech Coy, 1970 to 1999, members missing 1970 to 1979, 1991 to 1999");
    // The row text joins the gaps of all members, while these lines keep them apart by member.
    // Unit 7 has no "not after" part because it ends in 1999, the same year as the formation.
    EXPECT_EQ(forms[1].MissingText,
              (QStringList {"unit 003 - T-72A not before 1972, not after 1990", "unit 007 - BMP-2 not before 1980"}));
    EXPECT_EQ(TimelineRowText(forms[3]), "002 - Tank Plt, 1972 to 1990, holds formation 002 - Tank Plt again");
    EXPECT_EQ(TimelineRowHint(forms[1]),
              "017 - Mech Coy, 1970 to 1999, members missing 1970 to 1979, 1991 to 1999\n"
              "unit 003 - T-72A not before 1972, not after 1990\nunit 007 - BMP-2 not before 1980");

    // One record's row is the row the whole list holds.
    const TTimelineRow one = TimelineRecordRow(*doc, TTimelineKind::Formations, 17);
    EXPECT_EQ(TimelineRowHint(one), TimelineRowHint(forms[1]));
}

TEST(Timelinedraw, AxisRunsToTheLatestYear)
{
    auto doc = FixtureMob();
    TYearAxis axis = TimelineAxis(*doc);
    EXPECT_EQ(axis.First, 1950);
    EXPECT_EQ(axis.Last, 1999);
    doc->Units[3].AvailUntil = 120;
    // The axis is a value worked out from the records at the time of the call, so it has to be
    // asked for again after a year changes. 120 stands for 1900 + 120 = 2020.
    axis = TimelineAxis(*doc);
    EXPECT_EQ(axis.Last, 2020);
    // The bar starts at 100 and gives each year ten units, so 1960 begins at 100 + 10 * 10 = 200.
    const QRectF bar(100, 0, axis.Years() * 10, 10);
    EXPECT_EQ(axis.X(1950, bar), 100);
    EXPECT_EQ(axis.X(1960, bar), 200);
    EXPECT_EQ(axis.X(1900, bar), 100); // clamped
    // Any place inside a year's column gives that year: 205 lies between 200 and 210, hence 1960.
    // Places off either end give the first or the last year.
    EXPECT_EQ(axis.YearAt(205, bar), 1960);
    EXPECT_EQ(axis.YearAt(-5, bar), 1950);
    EXPECT_EQ(axis.YearAt(1e6, bar), 2020);
}

// The colour at the middle of row i of a page drawn at its own size, at year's column.
QRgb RowPixel(const QImage& image, const TTimelineMetrics& m, const TYearAxis& axis, int row, int year)
{
    const QRectF bars(m.Margin + m.LabelWidth, 0, axis.Years() * m.YearWidth, 1);
    // Half a year's width is added to sample the middle of the column, away from the edge it
    // shares with the year before.
    const int x = int(axis.X(year, bars) + m.YearWidth / 2);
    const int y = m.Margin + m.TitleHeight + m.AxisHeight + row * m.RowHeight + m.RowHeight / 2;
    // The mask drops the alpha byte, so images of different formats compare by colour alone.
    return image.pixel(x, y) & 0xFFFFFF;
}

// Each row of the page is where it belongs: headings' bands, bars over their years,
// background after them.
void ExpectRows(const QImage& image, const std::vector<TTimelineRow>& rows, const TYearAxis& axis)
{
    const TTimelineMetrics m;
    const TTimelineColors c;
    // A failed assertion leaves only this helper, not the test that called it, but it does keep
    // the loop from reading pixels outside an image of the wrong size.
    ASSERT_EQ(image.size(), TimelinePageSize(int(rows.size()), axis, m));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const TTimelineRow& r = rows[i];
        if (r.Heading) {
            EXPECT_EQ(RowPixel(image, m, axis, int(i), 1955), c.HeadingBack.rgb() & 0xFFFFFF);
        } else if (!r.Bad()) {
            // The last year belongs to the bar: for 1980 to 1999 the column of 1999 must still be
            // filled.
            EXPECT_EQ(RowPixel(image, m, axis, int(i), r.Years.Until), c.Bar.rgb() & 0xFFFFFF);
            // This holds for rows that start after 1951. The sound units of the fixture start in
            // 1972 and 1980.
            EXPECT_EQ(RowPixel(image, m, axis, int(i), 1951), c.Background.rgb() & 0xFFFFFF);
        } else {
            // Wrong years are never drawn as a sound bar.
            for (int y = std::min(r.Years.From, r.Years.Until); y <= std::max(r.Years.From, r.Years.Until); ++y)
                EXPECT_NE(RowPixel(image, m, axis, int(i), y), c.Bar.rgb() & 0xFFFFFF) << y;
        }
    }
}

TEST(Timelinedraw, PngAndSvgPicturesHoldEveryRow)
{
    const auto doc = FixtureMob();
    const auto rows = TimelineRows(*doc, TTimelineKind::Units);
    const TYearAxis axis = TimelineAxis(*doc);
    const QSize size = TimelinePageSize(int(rows.size()), axis);
    // The page rectangle comes from the size handed in, not from the outer size, which lets the
    // same function paint the double-sized image further down.
    const auto paint = [&](QPainter& p, const QSize& s) {
        PaintTimelinePage(p, QRectF(QPointF(0, 0), s), TimelineTitle(11, TTimelineKind::Units), rows, axis);
    };
    vztest::TestDir dir;
    ASSERT_TRUE(SavePicture(dir.File("t.png"), size, paint).Ok);
    ASSERT_TRUE(SavePicture(dir.File("t.SVG"), size, paint, QStringLiteral("MOB11")).Ok);

    // Naming the format makes the decoder accept the bytes only as PNG, whatever the file is
    // called.
    const QImage png = QImage::fromData(dir.Read("t.png"), "PNG");
    const TTimelineColors c;
    ExpectRows(png, rows, axis);

    QSvgRenderer svg(dir.Read("t.SVG"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.defaultSize(), size);
    // A new QImage holds undefined pixels, so it is filled before the SVG is drawn over it. The
    // painter's block ends before the pixels are read.
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter p(&drawn);
        svg.render(&p);
    }
    ExpectRows(drawn, rows, axis);
    // Hidden files are counted too, so a temporary file left behind by either save would show up
    // here.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // The page fills a painter of any size: twice as large, every place twice as far.
    QImage twice(size * 2, QImage::Format_RGB32);
    {
        QPainter p(&twice);
        paint(p, twice.size());
    }
    for (int x = 0; x < size.width(); x += 7)
        for (int y = 0; y < size.height(); y += 5) {
            // Pixel (x, y) becomes a block of four at twice the size, and its lower right one is
            // taken: (7, 5) is compared with (15, 11).
            const QRgb a = png.pixel(x, y), b = twice.pixel(2 * x + 1, 2 * y + 1);
            // Only the flat colours of bars and headings are compared, because text and thin lines
            // do not scale pixel for pixel.
            if (a == c.Bar.rgb() || a == c.HeadingBack.rgb())
                EXPECT_EQ(b, a) << x << "," << y;
        }
}

TEST(Timelinedraw, FailedWriteNamesThePathAndLeavesNoFile)
{
    vztest::TestDir dir;
    QDir(dir.Path()).mkdir(QStringLiteral("taken.png"));
    const QSize size(40, 30);
    const auto paint = [](QPainter& p, const QSize& s) { p.fillRect(QRect(QPoint(0, 0), s), Qt::blue); };
    const QString cases[] = {
        dir.File(QStringLiteral("missing/t.png")), // no such folder
        dir.File(QStringLiteral("taken.png")), // a folder in the way
        dir.File(QStringLiteral("t.gif")), // no picture format named
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        const TFileResult r = SavePicture(path, size, paint);
        EXPECT_FALSE(r.Ok);
        EXPECT_TRUE(r.Message.startsWith(QStringLiteral("Unable to save ") + path + QLatin1Char('\n')));
        EXPECT_FALSE(r.Error.isEmpty());
    }
    // Nothing beside the folder that was there: no picture, no leftover.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList {"taken.png"});
    // The folder in the way must also stay empty, which shows that nothing was written inside it.
    EXPECT_TRUE(QDir(dir.File("taken.png")).isEmpty());
}

} // namespace
