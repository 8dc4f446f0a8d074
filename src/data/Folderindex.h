#pragma once
// The records of every mob of one folder, for the windows and verbs that look at all
// of them at once.
//
// A mob open in the editor counts as its document holds it (the committed records,
// followed through the document's signals at once); a mob open in several windows
// counts as the document activated last. Every other mob counts as its file on disk:
// read once (one read and one decode), and read again only when the folder is said
// to have changed and the file's identity on disk (device, inode, size, times) is not
// the one read. A file that cannot be read (too short, unreadable, not a regular
// file) is left out and named with its reason; the rest are still there. Anything
// named like a mob that is not a regular file is never opened, so a FIFO cannot block.
#include "Mobdoc.h"
#include "Mobrecords.h"
#include "Mobscan.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace vz {

// A mob of the folder left out, and why ("a FIFO", "only 120 of 44,500 bytes", the
// system's reason for a read that failed).
struct TIndexProblem {
    int Number = 0;
    QString Path;
    QString Reason;
    friend bool operator==(const TIndexProblem&, const TIndexProblem&) = default;
};

class TFolderIndex : public QObject {
    Q_OBJECT
public:
    explicit TFolderIndex(QObject* parent = nullptr);
    ~TFolderIndex() override;

    // Takes dir as the folder and reads its mob files (those no registered document
    // holds). An empty dir holds nothing.
    void SetFolder(const QString& dir);
    const QString& Folder() const { return dir_; }

    // The folder changed on disk (the window layer's watcher says so): mob files that
    // appeared, went or changed are read or dropped; unchanged ones are not read.
    void FolderChanged();

    // A document of an open mob. It counts for its mob while it lives and its folder is
    // this one, from now on as the one activated last; it is forgotten when destroyed.
    void AddDocument(TMobDocument* doc);
    void RemoveDocument(TMobDocument* doc);
    // The window of doc was activated: doc counts for its mob from now on.
    void DocumentActivated(TMobDocument* doc);

    // The mob of number as it counts now; null when the folder has none (or it was left out).
    const TMobData* Mob(int number) const;
    // The document it is taken from; null when it is the file's.
    const TMobDocument* DocumentOf(int number) const;
    // The path of its file.
    QString PathOf(int number) const;
    // The numbers of the mobs there, in increasing order.
    std::vector<int> Mobs() const;
    // The mobs left out, in increasing order of number.
    const std::vector<TIndexProblem>& Problems() const { return problems_; }
    // Files read since the index was made (each a single read and decode).
    int FilesRead() const { return filesRead_; }

signals:
    // Any record of mob number may have changed, or it came or went.
    void MobChanged(int number);
    // Record n of kind in mob number changed (a commit, undo or redo of its document).
    void RecordChanged(int number, vz::TRecordKind kind, int n);
    // The list of mobs left out changed.
    void ProblemsChanged();

private:
    // What the file on disk was when last read (or found unreadable).
    struct TStatKey {
        quint64 Device = 0, Inode = 0;
        qint64 Size = -1, MTimeNs = 0, CTimeNs = 0;
        friend bool operator==(const TStatKey&, const TStatKey&) = default;
    };
    struct TEntry {
        TMobEntry Disk; // as last scanned
        std::unique_ptr<TMobData> File; // the file's records, when read
        bool Tried = false; // Key holds the identity of the last read (or failed read)
        TStatKey Key;
        QString Problem; // why it is left out, when it is
        std::vector<QPointer<TMobDocument>> Docs; // activated last first
    };

    void Refresh(bool announce);
    // Reads the file of entry n again when it is not known as read; returns whether
    // what counts for n changed.
    bool Update(int n, bool rescanned);
    bool Read(TEntry& e);
    TMobDocument* Current(int n) const;
    bool Counts(const TMobDocument* doc) const;
    void Forget(TMobDocument* doc);
    void Connect(TMobDocument* doc);
    void RebuildProblems();

    QString dir_;
    std::array<TEntry, MaxMobNumber + 1> entries_;
    std::vector<TIndexProblem> problems_;
    std::vector<QPointer<TMobDocument>> docs_; // every registered document
    int filesRead_ = 0;
};

} // namespace vz
