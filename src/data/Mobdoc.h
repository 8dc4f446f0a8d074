#pragma once
// One open mob: its records, where it lives, whether it holds changes not yet
// saved, what its file looked like when this document last read or wrote it, and
// its history of steps for undo and redo.
//
// Windows change records only through Commit*, one call per record and one undo
// step per change, and learn of changes from the signals. Typing in an editor is
// not part of the document, but marks it changed at once (MarkChanged), so that
// closing the window can ask before the work is lost; while an editor holds such
// typing (SetTypingHeld) the document stays changed, also after a save.
//
// The history lives here rather than in a QUndoStack (Qt Gui): the document stays
// QtCore-only, testable without a display and usable by mobtool. Each step holds
// its kind, its record number and the record before and after (the whole records
// for a new version read from disk).
#include "Fileidentity.h"
#include "Mobcodec.h"
#include "Mobrecords.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace vz {

// NotAFile: something else (a FIFO, a device, a folder...) now has the file's name.
enum class TDiskChange { None, Changed, Removed, NotAFile };

// The undo history of one mob keeps at most this many steps, and at most about this
// many bytes of records; beyond either, the oldest steps are dropped.
constexpr size_t MaxUndoSteps = 1000;
constexpr size_t MaxUndoBytes = size_t(64) << 20;

class TMobDocument : public QObject {
    Q_OBJECT
public:
    TMobDocument(int number, const QString& dir, QObject* parent = nullptr);

    int MobNumber() const { return number_; }
    const QString& Directory() const { return dir_; }
    // The path of the document's own file (its existing name, any letter case).
    QString FilePath() const;
    const TMobData& Data() const { return data_; }
    // Changes not yet saved: marked ones (commits, an editor's exits, cuts and
    // pastes) and typing an editor holds now.
    bool Dirty() const { return dirty_ || TypingHeld(); }

    // The records as just read from the file whose identity is given: no step, clean.
    void SetLoaded(const TMobData& data, const TFileIdentity& file);
    // The new version of the file, read after another program changed it: one step
    // (so it can be undone), and the document matches the file again.
    void LoadNewVersion(const TMobData& data, const TFileIdentity& file);
    // The document was written to its own file: clean, the file's identity recorded.
    // The history is kept.
    void MarkSaved(const TFileIdentity& file);
    // The document's records were written to its own file by a copy (Move To onto
    // its own number): the file's identity is recorded, Dirty stays as it is.
    void NoteWritten(const TFileIdentity& file);
    // Whether mob number in dir is this document's own file (the same folder
    // however its path is spelled).
    bool IsOwnFile(int number, const QString& dir) const;
    // Writes the records as mob number into dir (Move To). Onto its own file the
    // write is recorded as its own (NoteWritten); Dirty stays as it is. Asks nothing.
    // expected, when given, is the file the write may replace (the writer checks it
    // again right before it replaces it).
    TFileResult WriteCopy(int number, const QString& dir, const TProgress& progress = {},
                          const TFileIdentity* expected = nullptr);
    const TFileIdentity& File() const { return file_; }

    // Reads the document's own file (as ReadMobFile does) and takes it as loaded, or
    // as the new version (one step) with newVersion. Returns ReadMobFile's result;
    // on failure the document is untouched.
    TFileResult Load(bool newVersion = false, const TProgress& progress = {});
    // Writes the records to the document's own file; on success the document is
    // saved (MarkSaved with the identity of the bytes written). Asks nothing. With
    // expected, the file is replaced only while it is still that one (else the
    // result has ChangedOnDisk and nothing was written).
    TFileResult Save(const TProgress& progress = {}, const TFileIdentity* expected = nullptr);

    // Whether the warning of a save of this document has been shown (once per open mob).
    bool SaveWarningShown() const { return saveWarningShown_; }
    void SetSaveWarningShown() { saveWarningShown_ = true; }

    // An editor holds a change not yet committed (typing, a cut, a paste).
    void MarkChanged();
    // holder (an editor) holds typing not yet committed, or no longer does. The
    // document counts as changed while anyone holds typing, also after a save or an
    // undo back to the file; typing dropped (navigation, Exit) counts no more.
    void SetTypingHeld(const void* holder, bool held);
    bool TypingHeld() const { return !typingHolders_.empty(); }
    // Writes one record; sets Dirty. A record that changes no byte adds no step.
    void CommitUnit(int n, const TUnitRec& rec);
    void CommitWeapon(int n, const TWeaponRec& rec);
    void CommitFormation(int n, const TFormationRec& rec);

    // What became of the file on disk since this document last read or wrote it,
    // reported once per change: a second call for the same state on disk is None.
    TDiskChange NewDiskChange();
    // The same, without the once-only rule (before this document writes its file).
    TDiskChange DiskChange() const;
    // DiskChange, before a write that asks about it: the change then counts as told,
    // so activating the window does not tell it again. seen, when given, receives
    // the identity of the file as it was found (what the write may replace).
    TDiskChange DiskChangeToAsk(TFileIdentity* seen = nullptr);

    // Undo and redo. typingHeld says whether an editor still holds typing: only
    // without it does a step back to the file as last read or written clear Dirty.
    // The function form is asked after the step's signals were handled, so an
    // editor that showed the record again in answer no longer counts as typing.
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    QString UndoText() const; // "Undo commit of unit 12 MBT W"; empty when none
    QString RedoText() const;
    // How many of the oldest steps the history has dropped to stay within its bounds,
    // and the words the Undo hint adds for them ("; the oldest 3 steps were
    // dropped"; empty when none were).
    size_t DroppedSteps() const { return dropped_; }
    QString DroppedText() const;
    void Undo(bool typingHeld = false);
    void Redo(bool typingHeld = false);
    void Undo(const std::function<bool()>& typingHeld);
    void Redo(const std::function<bool()>& typingHeld);

signals:
    // Record n of kind changed in the document (a commit, an undo or a redo).
    void RecordChanged(vz::TRecordKind kind, int n);
    // Every record may have changed (a new version loaded, or that step undone).
    void AllChanged();
    void DirtyChanged(bool dirty);
    void Saved();
    void HistoryChanged();
    // Whether some editor holds typing not yet committed changed.
    void TypingHeldChanged(bool held);

private:
    using TRecordValue = std::variant<TUnitRec, TWeaponRec, TFormationRec, std::shared_ptr<const TMobData>>;
    struct TStep {
        TRecordKind Kind = TRecordKind::Unit;
        int Record = 0; // 0 for a whole new version
        TRecordValue Before;
        TRecordValue After;
    };

    template<typename Rec>
    void Commit(TRecordKind kind, int n, const Rec& rec);
    void PushStep(TStep step);
    void Apply(const TStep& step, const TRecordValue& value);
    void SetDirty(bool dirty);
    TDiskChange CurrentDiskChange(QByteArray* mark, TFileIdentity* seen = nullptr) const;
    void AfterHistoryMove(const std::function<bool()>& typingHeld);
    QString StepText(const TStep& step) const;

    int number_;
    QString dir_;
    TMobData data_;
    TMobData fileData_; // the records as last read from or written to the file
    TFileIdentity file_;
    QByteArray noticed_; // hash (or "removed") of the last change on disk reported
    bool dirty_ = false; // marked changed; Dirty() adds the typing held
    bool saveWarningShown_ = false;
    std::vector<const void*> typingHolders_;
    std::deque<TStep> steps_;
    size_t done_ = 0; // steps_[0..done_) are done, the rest can be redone
    size_t stepBytes_ = 0; // what the steps hold, as counted by StepBytes
    size_t dropped_ = 0; // oldest steps dropped to keep within the bounds
};

} // namespace vz
