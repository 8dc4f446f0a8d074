/*
 * Finds the widget's top-level window, restores it if minimized, then raises and activates it.
 */
#include "Bringtop.h"

#include <QWidget>

namespace vz {

void BringToTop(QWidget* window)
{
    if (!window)
        return;
    QWidget* top = window->window();
    if (top->isMinimized())
        top->showNormal();
    top->raise();
    top->activateWindow();
}

} // namespace vz
