#include "Drawnicons.h"

#include <QPainter>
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
        p.setPen(QPen(edge, 1.0));
        p.setBrush(back);
        p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.0, 3.5}, {7.5, 5.0}, {14.5, 5.0}, {14.5, 13.5}, {1.5, 13.5}}));
        p.setBrush(front);
        p.drawRect(QRectF(1.5, 6.5, 13.0, 7.0));
    });
}

QStyle* WithDrawnIcons(QStyle* base) { return new TDrawnIconStyle(base); }

} // namespace vz
