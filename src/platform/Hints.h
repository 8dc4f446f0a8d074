#pragma once
// Pop-up hints: pure yellow, shown after 2000 ms, switched on or off per window.
class QApplication;
class QWidget;

namespace vz {

// Application-wide hint look and delay (yellow background, 2000 ms wake-up delay).
void InstallHintSettings(QApplication& app);

// Switches the pop-up hints of a window and all its controls. Tool tips of a
// window whose hints are off are swallowed; the tool tip texts stay set.
void SetWindowHints(QWidget* window, bool on);
bool WindowHintsOn(const QWidget* window);

} // namespace vz
