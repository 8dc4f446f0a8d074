#pragma once
// Icons the program draws instead of reading image files. The first image read of
// a run looks up the image plug-ins, a few milliseconds that the main window would
// otherwise pay before its first paint (the menu bar asks the style for its
// overflow button's icon, the directory tree for a folder icon, every window for
// the program's icon).
#include <QIcon>

class QStyle;

namespace vz {

// A closed folder, 16 and 32 pixels.
QIcon DrawnFolderIcon();

// The program's own icon (a unit marker on a field map, with an editing pen), the
// picture of share/vizuzor.svg, 16 to 64 pixels.
QIcon DrawnAppIcon();

// The style base (taken over) with the tool bar and menu bar overflow buttons'
// icons drawn.
QStyle* WithDrawnIcons(QStyle* base);

} // namespace vz
