/*
 * Holds one mob's records beside a copy of what its file last held, and turns changes into steps
 * that can be undone. A commit runs through Commit, PushStep and Apply; undo and redo move done_
 * and send the stored side of a step through Apply again, then compare data_ with fileData_ to
 * decide whether the mob still counts as changed. Loading the mob's own file or writing it renews
 * fileData_ and file_ and clears noticed_ together, so later checks of the disk measure from that
 * moment.
 */
#include "Mobdoc.h"

#include "Filekind.h"
#include "Mobscan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vz {

namespace {

// These stand in noticed_ where a hash would, so a missing file and a name taken by something else
// are two distinct states for NewDiskChange.
constexpr char RemovedMark[] = "removed";
constexpr char NotAFileMark[] = "not a file";

// What a step holds, for the history's bound: the step itself and, for a new
// version, its two whole copies of the records.
size_t StepBytes(bool whole) { return 256 + (whole ? 2 * sizeof(TMobData) : 0); }

} // namespace

TMobDocument::TMobDocument(int number, const QString& dir, QObject* parent)
    : QObject(parent), number_(number), dir_(dir)
{}

QString TMobDocument::FilePath() const { return MobFilePath(dir_, number_); }

void TMobDocument::SetLoaded(const TMobData& data, const TFileIdentity& file)
{
    data_ = data;
    fileData_ = data;
    file_ = file;
    noticed_.clear();
    SetDirty(false);
    emit AllChanged();
}

// The step must be pushed before SetLoaded overwrites data_, which is its Before side. Identical
// records add no step, but the file's new identity is still taken. Undoing the step leaves data_
// unlike fileData_, so the mob then counts as changed.
void TMobDocument::LoadNewVersion(const TMobData& data, const TFileIdentity& file)
{
    if (!(data == data_))
        PushStep(
            {TRecordKind::Unit, 0, std::make_shared<const TMobData>(data_), std::make_shared<const TMobData>(data)});
    SetLoaded(data, file);
    emit HistoryChanged();
}

void TMobDocument::MarkSaved(const TFileIdentity& file)
{
    fileData_ = data_;
    file_ = file;
    noticed_.clear();
    // Typing an editor still holds is not in the file: Dirty() stays true for it.
    SetDirty(false);
    emit Saved();
}

TFileResult TMobDocument::Load(bool newVersion, const TProgress& progress)
{
    // Reading into a local lets a failed read return before data_ or file_ is touched.
    TMobData data;
    TFileIdentity read;
    const TFileResult r = ReadMobFile(data, number_, dir_, progress, &read);
    if (!r.Ok)
        return r;
    if (newVersion)
        LoadNewVersion(data, read);
    else
        SetLoaded(data, read);
    return r;
}

TFileResult TMobDocument::Save(const TProgress& progress, const TFileIdentity* expected)
{
    TFileIdentity written;
    TFileResult r = WriteMobFile(data_, number_, dir_, progress, expected, &written);
    if (r.Ok)
        MarkSaved(written);
    return r;
}

// Although dirty_ is left alone, fileData_ is renewed, so a later undo or redo that lands on these
// same records clears it.
void TMobDocument::NoteWritten(const TFileIdentity& file)
{
    fileData_ = data_;
    file_ = file;
    noticed_.clear();
}

bool TMobDocument::IsOwnFile(int number, const QString& dir) const
{
    if (number != number_)
        return false;
    // The canonical path resolves links and dots but is empty for a folder that does not exist;
    // then only the cleaned spellings can be compared.
    const QString a = QFileInfo(dir).canonicalFilePath();
    return !a.isEmpty() ? a == QFileInfo(dir_).canonicalFilePath() : QDir::cleanPath(dir) == QDir::cleanPath(dir_);
}

TFileResult TMobDocument::WriteCopy(int number, const QString& dir, const TProgress& progress,
                                    const TFileIdentity* expected)
{
    const bool own = IsOwnFile(number, dir);
    TFileIdentity written;
    // The identity is asked for only when the target is the own file: recording that of a copy
    // elsewhere would make the disk checks compare against the wrong file.
    TFileResult r = WriteMobFile(data_, number, dir, progress, expected, own ? &written : nullptr);
    if (r.Ok && own)
        NoteWritten(written);
    return r;
}

void TMobDocument::MarkChanged() { SetDirty(true); }

// The holder is only compared as an address, and repeating a call changes nothing. With two
// editors holding typing, the first to let go emits nothing; the second empties the list and
// TypingHeldChanged(false) goes out. DirtyChanged follows only if dirty_ was not keeping the mob
// changed anyway.
void TMobDocument::SetTypingHeld(const void* holder, bool held)
{
    const auto at = std::find(typingHolders_.begin(), typingHolders_.end(), holder);
    const bool was = TypingHeld();
    const bool wasDirty = Dirty();
    if (held && at == typingHolders_.end())
        typingHolders_.push_back(holder);
    else if (!held && at != typingHolders_.end())
        typingHolders_.erase(at);
    if (was == TypingHeld())
        return;
    emit TypingHeldChanged(TypingHeld());
    if (wasDirty != Dirty())
        emit DirtyChanged(Dirty());
}

// Pass n from 1 up: a step with Record 0 is taken for a whole version, in its byte count as well
// as in its text.
template<typename Rec>
void TMobDocument::Commit(TRecordKind kind, int n, const Rec& rec)
{
    SetDirty(true);
    TStep step {kind, n, {}, rec};
    const Rec* old = nullptr;
    if constexpr (std::is_same_v<Rec, TUnitRec>)
        old = &data_.Units[n];
    else if constexpr (std::is_same_v<Rec, TWeaponRec>)
        old = &data_.Weapons[n];
    else
        old = &data_.Formations[n];
    if (*old == rec)
        return;
    // Before is copied and the step stored ahead of Apply, so if storing it runs out of memory the
    // record still has its old value.
    step.Before = *old;
    PushStep(step);
    Apply(step, step.After);
    emit HistoryChanged();
}

// Adds step after the steps done, in place of those that could be redone; either
// the step is added or, when memory runs out, the history is as it was. Then drops
// the oldest steps beyond the history's bounds.
void TMobDocument::PushStep(TStep step)
{
    const auto bytesOf = [](const TStep& st) { return StepBytes(st.Record == 0); };
    if (done_ < steps_.size()) {
        // With 5 steps of which 3 are done, the new step replaces index 3 and index 4 is cut off.
        // Both leave the byte count here, while they can still be measured.
        for (size_t i = done_; i < steps_.size(); ++i)
            stepBytes_ -= bytesOf(steps_[i]);
        steps_[done_] = std::move(step);
        steps_.resize(done_ + 1);
    } else {
        steps_.push_back(std::move(step));
    }
    stepBytes_ += bytesOf(steps_.back());
    done_ = steps_.size();
    // A thousand single-record steps count only 256,000 bytes, so the byte bound matters only once
    // whole versions are held. The newest step stays even if it alone exceeds that bound. As done_
    // counts from the front, it drops with each step removed there.
    while (steps_.size() > MaxUndoSteps || (steps_.size() > 1 && stepBytes_ > MaxUndoBytes)) {
        stepBytes_ -= bytesOf(steps_.front());
        steps_.pop_front();
        --done_;
        ++dropped_;
    }
}

void TMobDocument::CommitUnit(int n, const TUnitRec& rec) { Commit(TRecordKind::Unit, n, rec); }
void TMobDocument::CommitWeapon(int n, const TWeaponRec& rec) { Commit(TRecordKind::Weapon, n, rec); }
void TMobDocument::CommitFormation(int n, const TFormationRec& rec) { Commit(TRecordKind::Formation, n, rec); }

void TMobDocument::Apply(const TStep& step, const TRecordValue& value)
{
    // A whole version is announced by AllChanged alone, because its Record 0 names no single
    // record.
    if (const auto* whole = std::get_if<std::shared_ptr<const TMobData>>(&value)) {
        data_ = **whole;
        emit AllChanged();
        return;
    }
    if (const auto* u = std::get_if<TUnitRec>(&value))
        data_.Units[step.Record] = *u;
    else if (const auto* w = std::get_if<TWeaponRec>(&value))
        data_.Weapons[step.Record] = *w;
    else if (const auto* f = std::get_if<TFormationRec>(&value))
        data_.Formations[step.Record] = *f;
    emit RecordChanged(step.Kind, step.Record);
}

TDiskChange TMobDocument::CurrentDiskChange(QByteArray* mark, TFileIdentity* seen) const
{
    const QString path = FilePath();
    const TFileIdentity now = ReadFileIdentity(path);
    TDiskChange change = TDiskChange::None;
    if (!now.Exists) {
        const TFileKind kind = FileKindOf(path);
        // A missing name or a dangling link counts as removed only if the document knew a file
        // before; a mob that never had one reports no change.
        if (kind != TFileKind::Missing && !IsRegularKind(kind) && kind != TFileKind::DanglingLink)
            change = TDiskChange::NotAFile;
        else
            change = file_.Exists ? TDiskChange::Removed : TDiskChange::None;
    } else if (!now.SameContent(file_)) {
        change = TDiskChange::Changed;
    }
    *mark = change == TDiskChange::Removed ? QByteArray(RemovedMark)
        : change == TDiskChange::NotAFile  ? QByteArray(NotAFileMark)
                                           : now.Hash;
    if (seen)
        *seen = now;
    return change;
}

TDiskChange TMobDocument::DiskChange() const
{
    QByteArray mark;
    return CurrentDiskChange(&mark);
}

TDiskChange TMobDocument::DiskChangeToAsk(TFileIdentity* seen)
{
    QByteArray mark;
    const TDiskChange change = CurrentDiskChange(&mark, seen);
    if (change != TDiskChange::None)
        noticed_ = mark;
    return change;
}

// If the file changes to contents A, the first call reports it and the next returns None; contents
// B are reported again. Once the original contents are back noticed_ is emptied, so A would be
// news a second time.
TDiskChange TMobDocument::NewDiskChange()
{
    QByteArray mark;
    const TDiskChange change = CurrentDiskChange(&mark);
    if (change == TDiskChange::None) {
        noticed_.clear(); // back as it was: a later change is new again
        return change;
    }
    if (mark == noticed_)
        return TDiskChange::None;
    noticed_ = mark;
    return change;
}

QString TMobDocument::StepText(const TStep& step) const
{
    if (step.Record == 0)
        return QStringLiteral("loading the new version from disk");
    // The name comes from After, so the undo of a rename also shows the new name.
    QString name;
    if (const auto* u = std::get_if<TUnitRec>(&step.After))
        name = u->Name.ToQString();
    else if (const auto* w = std::get_if<TWeaponRec>(&step.After))
        name = w->Name.ToQString();
    else if (const auto* f = std::get_if<TFormationRec>(&step.After))
        name = f->Name.ToQString();
    QString text = QStringLiteral("commit of %1 %2").arg(QLatin1String(RecordKindWord(step.Kind))).arg(step.Record);
    if (!name.isEmpty())
        text += QLatin1Char(' ') + name;
    return text;
}

QString TMobDocument::UndoText() const
{
    return CanUndo() ? QStringLiteral("Undo ") + StepText(steps_[done_ - 1]) : QString();
}

QString TMobDocument::RedoText() const
{
    return CanRedo() ? QStringLiteral("Redo ") + StepText(steps_[done_]) : QString();
}

QString TMobDocument::DroppedText() const
{
    if (dropped_ == 0)
        return QString();
    if (dropped_ == 1)
        return QStringLiteral("; the oldest step was dropped");
    return QStringLiteral("; the oldest %1 steps were dropped").arg(dropped_);
}

void TMobDocument::Undo(bool typingHeld)
{
    Undo([typingHeld] { return typingHeld; });
}

void TMobDocument::Redo(bool typingHeld)
{
    Redo([typingHeld] { return typingHeld; });
}

void TMobDocument::Undo(const std::function<bool()>& typingHeld)
{
    if (!CanUndo())
        return;
    // Moving done_ first lets handlers of Apply's signals find the history in its new position.
    // With 3 steps done, undo sets done_ to 2 and applies the Before of index 2; redo sets it to 3
    // and applies the After of that same step.
    --done_;
    Apply(steps_[done_], steps_[done_].Before);
    AfterHistoryMove(typingHeld);
}

void TMobDocument::Redo(const std::function<bool()>& typingHeld)
{
    if (!CanRedo())
        return;
    ++done_;
    Apply(steps_[done_ - 1], steps_[done_ - 1].After);
    AfterHistoryMove(typingHeld);
}

void TMobDocument::AfterHistoryMove(const std::function<bool()>& typingHeld)
{
    // The function is called only when the records equal the file's, and an empty one counts as no
    // typing held.
    SetDirty(!(data_ == fileData_) || (typingHeld && typingHeld()));
    emit HistoryChanged();
}

void TMobDocument::SetDirty(bool dirty)
{
    // Dirty() is compared rather than dirty_, so no signal goes out while held typing keeps the
    // mob changed either way.
    const bool was = Dirty();
    dirty_ = dirty;
    if (was != Dirty())
        emit DirtyChanged(Dirty());
}

} // namespace vz
