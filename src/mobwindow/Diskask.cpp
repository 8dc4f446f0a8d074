#include "Diskask.h"

#include "Listlines.h"
#include "Mobdoc.h"
#include "Msgbox.h"
#include "Progres.h"
#include "Savewarn.h"

namespace vz {

QString DocumentName(const TMobDocument& doc) { return TargetLine(doc.MobNumber(), true); }

bool MayWriteOwnFile(TMobDocument& doc, QWidget* owner)
{
    const QString name = DocumentName(doc);
    switch (doc.DiskChangeToAsk()) {
    case TDiskChange::None: return true;
    case TDiskChange::Changed:
        return AskWarningYesNo(
            name +
                QStringLiteral(" was changed on disk by another program since it was opened. Overwrite it with your "
                               "version?"),
            owner);
    case TDiskChange::Removed:
        return AskWarningYesNo(
            name + QStringLiteral(" was removed from disk by another program since it was opened. Save it again?"),
            owner);
    }
    return false;
}

bool SaveDocument(TMobDocument& doc, QWidget* owner)
{
    if (!MayWriteOwnFile(doc, owner))
        return false;
    const TFileResult r = doc.Save(FileProgress());
    ShowFileResult(r, owner);
    ShowSaveWarning(r, doc, owner);
    return r.Ok;
}

void TellDiskChange(TMobDocument& doc, QWidget* owner)
{
    const TDiskChange change = doc.NewDiskChange();
    if (change == TDiskChange::None)
        return;
    const QString name = DocumentName(doc);
    if (change == TDiskChange::Changed && !doc.Dirty()) {
        if (AskWarningYesNo(name + QStringLiteral(" was changed on disk. Load the new version?"), owner)) {
            const TFileResult r = doc.Load(true, FileProgress());
            ShowFileResult(r);
            if (r.Ok && !r.Warning.isEmpty())
                ShowWarningBox(r.Warning, owner);
        }
        return;
    }
    const QString what = change == TDiskChange::Changed ? QStringLiteral(" was changed on disk by another program.")
                                                        : QStringLiteral(" was removed from disk by another program.");
    ShowWarningBox(name + what + QStringLiteral(" Your changes are kept; saving will ask before overwriting it."),
                   owner);
}

} // namespace vz
