#pragma once
// The warning of a save that succeeded but could not keep everything (the old file's
// owner, its other hard links, the folder's sync): shown once per open mob, in an
// information box after the first such save, from Save and Move To alike.
#include "Mobcodec.h"

class QWidget;

namespace vz {

// Shows r's warning unless shown is already set, then sets it. Nothing for a result
// without a warning.
void ShowSaveWarning(const TFileResult& r, bool& shown, QWidget* owner);

} // namespace vz
