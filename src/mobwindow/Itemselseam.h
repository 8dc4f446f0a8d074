#pragma once
// What tests may read of a mob window beyond what it shows: how many list lines it
// has made or remade since it opened, and how many editors it has made.
#include "Itemsel.h"

namespace vz {

int ListLinesBuilt(const TMultPageDlg& w);
int EditorsMade(const TMultPageDlg& w);

} // namespace vz
