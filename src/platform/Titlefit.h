#pragma once
// Room for a window's caption: small boxes size themselves to their contents, and
// a caption longer than the contents would be cut short in the title bar.
#include <QString>

namespace vz {

// The least width at which a title bar shows caption whole: the caption in a bold
// face of the application font, plus room for the window icon and its buttons.
int CaptionFitWidth(const QString& caption);

} // namespace vz
