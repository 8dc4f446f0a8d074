#include "Savewarn.h"

#include "Msgbox.h"

namespace vz {

void ShowSaveWarning(const TFileResult& r, bool& shown, QWidget* owner)
{
    if (!r.Ok || r.Warning.isEmpty() || shown)
        return;
    shown = true;
    ShowInformationBox(r.Warning, QStringLiteral("File Saved"), owner);
}

} // namespace vz
