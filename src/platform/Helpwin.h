#pragma once
// The help window, opened at a topic number of the help file "VIZUZOR.HLP".
class QWidget;
#include <QString>
#include <functional>

namespace vz {

// Opens (or raises) the help window at topic; an unknown topic opens the contents (1).
void ShowHelpTopic(int topic, QWidget* from = nullptr);

// The help file's path: the build-time location, overridden by VIZUZOR_HELP_FILE.
QString HelpFilePath();

// Test hook: while set, ShowHelpTopic only reports the topic to the hook.
void SetHelpHook(std::function<void(int topic)> hook);

} // namespace vz
