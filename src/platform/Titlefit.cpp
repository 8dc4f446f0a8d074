#include "Titlefit.h"

#include <QApplication>
#include <QFontMetrics>

namespace vz {

namespace {
// Window icon, minimise / maximise / close buttons and the frame's margins.
constexpr int TitleBarChrome = 140;
} // namespace

int CaptionFitWidth(const QString& caption)
{
    QFont f = QApplication::font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(caption) + TitleBarChrome;
}

} // namespace vz
