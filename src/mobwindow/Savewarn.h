#pragma once
// The warning of a save that succeeded but could not keep everything (the old file's
// owner, its other hard links, the folder's sync): shown once per open mob, in an
// information box after the first such save, from Save and Move To alike.
#include "Mobcodec.h"

class QWidget;

namespace vz {

class TMobDocument;

// Shows r's warning unless one has been shown for doc already. Nothing for a result
// without a warning.
void ShowSaveWarning(const TFileResult& r, TMobDocument& doc, QWidget* owner);

} // namespace vz
