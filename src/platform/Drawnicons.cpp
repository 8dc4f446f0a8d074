/*
 * Draws icons with QPainter at run time, each size into a transparent pixmap of its own, scaled
 * from a fixed grid so that one set of coordinates serves them all. The folder and overflow icons
 * share a helper that takes the drawing as a function; the application icon has its own loop, grid
 * and sizes. The overflow icons reach widgets through a proxy style that answers two standard icon
 * requests and passes the others to its base.
 */
#include "Drawnicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>

namespace vz {

namespace {

// side x side pixmaps, drawn on a 16 x 16 grid.
template<class Draw>
QIcon DrawnIcon(Draw draw)
{
    QIcon icon;
    for (const int side : {16, 32}) {
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side / 16.0, side / 16.0);
        draw(p);
        // Painting ends here so that the icon is given a pixmap no painter is still active on.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// Two chevrons pointing right (horizontal bars) or down (vertical ones).
QIcon OverflowIcon(Qt::Orientation orientation)
{
    return DrawnIcon([orientation](QPainter& p) {
        if (orientation == Qt::Vertical) {
            // Turns the right-pointing drawing clockwise: (x, y) lands on (16 - y, x), so the
            // first chevron's tip stays at (8, 8) and the second's moves from (12, 8) to (8, 12).
            p.translate(16, 0);
            p.rotate(90);
        }
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const qreal x : {4.5, 8.5})
            p.drawPolyline(QPolygonF({{x, 4.5}, {x + 3.5, 8.0}, {x, 11.5}}));
    });
}

class TDrawnIconStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (icon) {
        case SP_ToolBarHorizontalExtensionButton: {
            // Drawn at the first request and kept; later requests get copies of the same icon.
            static const QIcon right = OverflowIcon(Qt::Horizontal);
            return right;
        }
        case SP_ToolBarVerticalExtensionButton: {
            static const QIcon down = OverflowIcon(Qt::Vertical);
            return down;
        }
        default: return QProxyStyle::standardIcon(icon, option, widget);
        }
    }
};

} // namespace

QIcon DrawnFolderIcon()
{
    return DrawnIcon([](QPainter& p) {
        const QColor edge(0x9a, 0x74, 0x1c), back(0xe8, 0xc0, 0x5a), front(0xf6, 0xd7, 0x7e);
        // Coordinates on halves make the 1-wide outline fill whole pixels at side 16: the edge at
        // 1.5 covers 1 to 2.
        p.setPen(QPen(edge, 1.0));
        p.setBrush(back);
        p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.0, 3.5}, {7.5, 5.0}, {14.5, 5.0}, {14.5, 13.5}, {1.5, 13.5}}));
        p.setBrush(front);
        p.drawRect(QRectF(1.5, 6.5, 13.0, 7.0));
    });
}

QIcon DrawnAppIcon()
{
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64}) {
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side / 128.0, side / 128.0); // drawn on the picture's 128 x 128 grid
        const QColor ink(0x1d, 0x2a, 0x12), paper(0xf4, 0xf1, 0xe4), wood(0x3a, 0x2a, 0x08);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5b, 0x76, 0x34));
        p.drawRoundedRect(QRectF(4, 4, 120, 120), 18, 18);
        QColor contour(0xa9, 0xbf, 0x78);
        contour.setAlphaF(0.7);
        p.setPen(QPen(contour, 2));
        p.setBrush(Qt::NoBrush);
        for (const qreal y : {40.0, 92.0}) {
            QPainterPath line(QPointF(4, y));
            line.quadTo(QPointF(38, y - 12), QPointF(67, y + 4));
            line.quadTo(QPointF(94, y + 20), QPointF(124, y - 2));
            p.drawPath(line);
        }
        p.setPen(QPen(ink, 5));
        p.setBrush(paper);
        p.drawRect(QRectF(22, 38, 64, 42));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(33, 49, 42, 20), 10, 10);
        p.setPen(QPen(paper, 5));
        p.drawLine(QLineF(47, 22, 47, 33));
        p.drawLine(QLineF(61, 22, 61, 33));
        // From here the origin is (106, 48) and the y axis runs down and to the left, so the tip
        // at (0, 52) lands near (69, 85). Upright parts must be drawn before this.
        p.translate(106, 48);
        p.rotate(45);
        p.setPen(QPen(wood, 3));
        p.setBrush(QColor(0xe0, 0xa5, 0x26));
        p.drawRect(QRectF(-7, -8, 14, 46));
        p.setBrush(paper);
        p.drawPolygon(QPolygonF({{-7, 38}, {0, 52}, {7, 38}}));
        p.setBrush(QColor(0xb4, 0x47, 0x3c));
        p.drawRect(QRectF(-7, -16, 14, 8));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QStyle* WithDrawnIcons(QStyle* base) { return new TDrawnIconStyle(base); }

} // namespace vz
