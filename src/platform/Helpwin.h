#pragma once
// The help window, opened at a topic number of the help file "VIZUZOR.HLP".
//
// One non-modal window ("Vizuzor Help") for the whole run: a text view of the
// topic, links between topics, Back and Contents. While a modal dialog runs, the
// window is attached to that dialog so it can still be read and clicked; it is
// set free again when the dialog ends.
class QWidget;
#include <QString>

namespace vz {

// Opens (or raises) the help window at topic; an unknown topic opens the contents (1).
void ShowHelpTopic(int topic, QWidget* from = nullptr);

// The help file's path: the environment variable VIZUZOR_HELP_FILE when set, else
// <program dir>/../share/vizuzor/VIZUZOR.HLP (in an installed program, the installed
// file; in the build tree, <build>/share/vizuzor/VIZUZOR.HLP).
QString HelpFilePath();

} // namespace vz
