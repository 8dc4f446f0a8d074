#pragma once
class QWidget;

namespace vz {
// Brings a top-level window to the top of the window stack and activates it.
void BringToTop(QWidget* window);
} // namespace vz
