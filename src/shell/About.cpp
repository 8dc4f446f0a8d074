/*
 * Draws the program's picture in code and shows it in a fixed-size dialog above the version and an
 * Exit button. The dialog's constructor calls ProgramPicture() once and hands the pixmap to a
 * label, so nothing is redrawn by hand later. AboutBox() gives access to one shared dialog, which
 * closing by the button hides.
 */
#include "About.h"

#include "Helpwin.h"
#include "Longlived.h"
#include "Namedctl.h"
#include "Titlefit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vz {

// Positions and most sizes are fractions of width and height, so the picture scales with them.
// Shapes are painted from back to front: a later one covers what lies under it, so the order of
// the drawing calls matters.
QPixmap ProgramPicture(int width, int height)
{
    QPixmap pix(width, height);
    pix.fill(QColor(196, 186, 140));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);

    // Hex grid of the map.
    const double r = width / 16.0;
    // The hexes have flat tops and corner radius r: columns lie 1.5 r apart and rows h apart. A
    // width of 160 gives r = 10 and h of about 17.3.
    const double h = std::sqrt(3.0) * r;
    p.setPen(QPen(QColor(150, 140, 100), 1));
    // Starting at -1 and running past the far edge fills the borders with cut-off hexes. At width
    // 160 the columns run from -1 to 11, the last centred at 165.
    for (int col = -1; col * 1.5 * r < width + r; ++col) {
        for (int row = -1; row * h < height + h; ++row) {
            const double cx = col * 1.5 * r;
            // Odd columns sit half a row lower so that the hexes interlock; the bit test also
            // holds for column -1.
            const double cy = row * h + ((col & 1) ? h / 2 : 0);
            QPolygonF hex;
            for (int k = 0; k < 6; ++k) {
                const double a = M_PI / 3 * k;
                hex << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
            }
            p.drawPolygon(hex);
        }
    }
    // A wood and a road.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 120, 60));
    p.drawEllipse(QRectF(width * 0.62, height * 0.08, width * 0.3, height * 0.28));
    p.setPen(QPen(QColor(120, 90, 60), height / 20.0));
    p.drawLine(QPointF(0, height * 0.85), QPointF(width, height * 0.62));

    // The tank: hull, tracks, turret and gun.
    const QRectF hull(width * 0.18, height * 0.5, width * 0.5, height * 0.16);
    p.setPen(QPen(QColor(30, 40, 20), 1.5));
    p.setBrush(QColor(70, 90, 50));
    // The tracks start 2 pixels above the hull's lower edge, and the hull drawn afterwards covers
    // that overlap, leaving no gap.
    p.drawRoundedRect(QRectF(hull.left() - width * 0.02, hull.bottom() - 2, hull.width() + width * 0.04, height * 0.1),
                      6, 6);
    p.setBrush(QColor(40, 45, 35));
    // Five wheels, centred at 10, 30, 50, 70 and 90 percent of the hull's length.
    for (int w = 0; w < 5; ++w)
        p.drawEllipse(QPointF(hull.left() + hull.width() * (0.1 + 0.2 * w), hull.bottom() + height * 0.045),
                      height * 0.035, height * 0.035);
    p.setBrush(QColor(85, 105, 60));
    p.drawRect(hull);
    const QRectF turret(width * 0.3, height * 0.38, width * 0.22, height * 0.13);
    p.drawRoundedRect(turret, 5, 5);
    p.setBrush(QColor(60, 75, 45));
    // The gun begins at the turret's right edge, 0.52 of the width, and ends at 0.82.
    p.drawRect(QRectF(turret.right(), turret.center().y() - height * 0.018, width * 0.3, height * 0.036));

    // Name plate.
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    // A size in pixels rather than points keeps the lettering in proportion to the picture at any
    // screen resolution; height 120 gives 17.
    f.setPixelSize(height / 7);
    p.setFont(f);
    p.setPen(QColor(128, 0, 0));
    p.drawText(QRectF(0, height * 0.8, width, height * 0.2), Qt::AlignCenter, QStringLiteral("VIZUZOR"));
    return pix;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("About Vizuzor"));

    auto* picture = MakeControl<QLabel>(this, "ProgramIcon", QString(), QStringLiteral("Vizuzor"));
    picture->setPixmap(ProgramPicture());
    auto* version =
        Named(new QLabel(QStringLiteral("Version 1.00"), this), "Version", QString(), QStringLiteral("Version 1.00"));
    version->setAlignment(Qt::AlignCenter);
    QPushButton* ok = MakeButton(this, "OKButton", QStringLiteral("Exit"));
    ok->setDefault(true);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(picture, 0, Qt::AlignHCenter);
    lay->addWidget(version);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addStretch(1);
    lay->addLayout(row);
    // Comes after the title and the layout are complete, as it measures both. The wider of
    // contents and caption sets the width; the 0 leaves the height to the contents.
    setFixedSize(sizeHint().expandedTo(QSize(CaptionFitWidth(windowTitle()), 0)));

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::keyPressEvent(QKeyEvent* e)
{
    // F1 opens the about box's help topic, as the Exit button's help context.
    if (e->key() == Qt::Key_F1) {
        // Returning here keeps F1 from the base class, while other keys reach it, so Escape still
        // closes the dialog.
        ShowHelpTopic(3080, this);
        return;
    }
    QDialog::keyPressEvent(e);
}

TAboutBox& AboutBox() { return LongLived<TAboutBox>(); }

} // namespace vz
