/*
 * Shows a small fixed-size window with a percentage gauge and drives it through three callbacks.
 * The callbacks hold no state: each looks up the shared window through ProgressDlg() when it is
 * called. Start has to come first, since it alone shows the window; the end call only hides it, so
 * the next start can use it again.
 */
#include "Progres.h"

#include "Longlived.h"
#include "Namedctl.h"

#include <QFrame>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace vz {

TProgressDlg::TProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TProgressDlg"));
    setFixedSize(296, 43);
    QFont f = font();
    f.setBold(true);
    setFont(f);

    Panel1 = MakeControl<QFrame>(this, "Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(0, 0, 296, 43);

    Gauge1 = MakeControl<QProgressBar>(Panel1, "Gauge1", QString(), QStringLiteral("Progress"));
    Gauge1->setOrientation(Qt::Horizontal);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(true);
    Gauge1->setFormat(QStringLiteral("%p%"));
    Gauge1->setAlignment(Qt::AlignCenter);
    Gauge1->setGeometry(3, 4, 289, 35);
    Gauge1->setStyleSheet(
        QStringLiteral("QProgressBar { background-color: #00ffff; border: 1px solid gray; color: black; }"
                       "QProgressBar::chunk { background-color: #800000; }"));
}

void TProgressDlg::ProgressStart(const QString& caption)
{
    setWindowTitle(caption);
    Gauge1->setValue(0);
    // With no screen the window keeps its position. An area of 1920 by 1040 at 0,0 has its centre
    // at 959,519, so the window goes to 811,498.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    // Paints at once, because a long load or save may not return to the event loop in between.
    repaint();
}

void TProgressDlg::ProgressSet(int percent)
{
    // QProgressBar ignores a value outside its range, so an unclamped 103 would leave the old
    // figure standing instead of showing 100.
    Gauge1->setValue(std::clamp(percent, 0, 100));
    Gauge1->repaint();
}

void TProgressDlg::ProgressEnd() { hide(); }

TProgressDlg& ProgressDlg() { return LongLived<TProgressDlg>(); }

TProgress FileProgress()
{
    return {[](const QString& caption) { ProgressDlg().ProgressStart(caption); },
            [](int percent) { ProgressDlg().ProgressSet(percent); }, [] { ProgressDlg().ProgressEnd(); }};
}

} // namespace vz
