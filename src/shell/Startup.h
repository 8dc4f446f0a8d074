#pragma once
// The windows that exist once for the whole run, after the main window: about box,
// progress window (the data layer's display), the six code pick lists, preferences,
// paste-buffer review, buffer chooser, save-as.
namespace vz {

// Makes them all, in that order (for a run that wants them made before use).
void MakeLongLivedWindows();

// What start-up does in the turn after the main window's first paint: the window
// icon, and the progress window installed as the data layer's display. The
// long-lived windows are then made in the order they are first used, each by its
// accessor, so input is taken without waiting for a dozen hidden dialogs.
void FinishStartup();

} // namespace vz
