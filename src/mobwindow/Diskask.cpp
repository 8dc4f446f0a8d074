/*
 * Guards a mob's file against being overwritten unasked and reports outside changes when its
 * window is activated. A save checks the file, asks if it changed, and passes the identity it saw
 * on to the write, so a Yes covers only the state that was asked about. When the write finds yet
 * another change, the question comes again. The report at activation is separate and offers to
 * load only into a document without changes.
 */
#include "Diskask.h"

#include "Filekind.h"
#include "Listlines.h"
#include "Mobdoc.h"
#include "Msgbox.h"
#include "Progres.h"
#include "Savewarn.h"

namespace vz {

QString DocumentName(const TMobDocument& doc) { return TargetLine(doc.MobNumber(), true); }

namespace {

// Asks whether to write doc's file after change; a file that is no longer a file is
// not asked about: the write refuses it and says what it is.
bool AskWrite(TMobDocument& doc, TDiskChange change, QWidget* owner)
{
    const QString name = DocumentName(doc);
    switch (change) {
    case TDiskChange::None:
    case TDiskChange::NotAFile: return true;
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
    // Reached only by a value outside the four cases; it refuses the write.
    return false;
}

} // namespace

bool MayWriteOwnFile(TMobDocument& doc, QWidget* owner, TFileIdentity* seen)
{
    return AskWrite(doc, doc.DiskChangeToAsk(seen), owner);
}

std::optional<TFileResult> WriteOwnFile(TMobDocument& doc, QWidget* owner,
                                        const std::function<TFileResult(const TFileIdentity& expected)>& write)
{
    TFileIdentity seen;
    if (!MayWriteOwnFile(doc, owner, &seen))
        return std::nullopt;
    // Ends in one of two ways: a write that met no new change, or a No. Each round refreshes seen,
    // so the next write expects the file just asked about.
    for (;;) {
        TFileResult r = write(seen);
        // Other failures are returned as they are, for the caller to report.
        if (!r.ChangedOnDisk)
            return r;
        // Another program wrote the file while this one was being written: asked as
        // any change is, even when the file now holds what the document last saw.
        const TDiskChange change = doc.DiskChangeToAsk(&seen);
        if (!AskWrite(doc, change == TDiskChange::None ? TDiskChange::Changed : change, owner))
            return std::nullopt;
    }
}

bool SaveDocument(TMobDocument& doc, QWidget* owner)
{
    const std::optional<TFileResult> r =
        WriteOwnFile(doc, owner, [&doc](const TFileIdentity& expected) { return doc.Save(FileProgress(), &expected); });
    // The answer was No, so there is no result to show and the document stays unsaved.
    if (!r)
        return false;
    ShowFileResult(*r, owner);
    ShowSaveWarning(*r, doc, owner);
    return r->Ok;
}

void TellDiskChange(TMobDocument& doc, QWidget* owner)
{
    const TDiskChange change = doc.NewDiskChange();
    if (change == TDiskChange::None)
        return;
    const QString name = DocumentName(doc);
    if (change == TDiskChange::NotAFile) {
        ShowWarningBox(name +
                           QStringLiteral(" is now %1 on disk, not a file. Your changes are kept; it cannot be "
                                          "saved there while it is not a file.")
                               .arg(FileKindText(FileKindOf(doc.FilePath()))),
                       owner);
        return;
    }
    // Loading replaces the records, so it is offered only when there are no edits to lose.
    if (change == TDiskChange::Changed && !doc.Dirty()) {
        if (AskWarningYesNo(name + QStringLiteral(" was changed on disk. Load the new version?"), owner)) {
            const TFileResult r = doc.Load(true, FileProgress());
            ShowFileResult(r);
            if (r.Ok && !r.Warning.isEmpty())
                ShowWarningBox(r.Warning, owner);
        }
        return;
    }
    // Reached by a changed file under an edited document, and by a removed file whether the
    // document is edited or not.
    const QString what = change == TDiskChange::Changed ? QStringLiteral(" was changed on disk by another program.")
                                                        : QStringLiteral(" was removed from disk by another program.");
    ShowWarningBox(name + what + QStringLiteral(" Your changes are kept; saving will ask before overwriting it."),
                   owner);
}

} // namespace vz
