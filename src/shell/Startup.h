#pragma once
// The windows that exist once for the whole run, made in their fixed order after
// the main window: about box, progress window (installed as the data layer's
// display), the six code pick lists, preferences, paste-buffer review, buffer
// chooser, save-as.
namespace vz {

void MakeLongLivedWindows();

// What start-up does in the turn after the main window's first paint: the window
// icon, then the long-lived windows.
void FinishStartup();

} // namespace vz
