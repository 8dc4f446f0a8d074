#pragma once
// Test seam of the help window, for tests only.
#include <functional>

class QWidget;

namespace vz {

// While set, ShowHelpTopic only reports the topic to the hook; nullptr removes it.
void SetHelpHook(std::function<void(int topic)> hook);

// The help window if it exists (null otherwise) and the topic it shows.
QWidget* HelpWindowIfMade();
int HelpWindowTopic();

} // namespace vz
