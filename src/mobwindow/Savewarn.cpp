/*
 * Shows a save's warning once per document; the flag in doc is set before the box opens.
 */
#include "Savewarn.h"

#include "Mobdoc.h"
#include "Msgbox.h"

namespace vz {

void ShowSaveWarning(const TFileResult& r, TMobDocument& doc, QWidget* owner)
{
    if (!r.Ok || r.Warning.isEmpty() || doc.SaveWarningShown())
        return;
    doc.SetSaveWarningShown();
    ShowInformationBox(r.Warning, QStringLiteral("File Saved"), owner);
}

} // namespace vz
