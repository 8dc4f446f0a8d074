/*
 * Keeps one entry per mob number with what the last scan found on disk and the documents open for
 * it, and answers from a document that counts, else from the decoded file. Refresh stores a new
 * scan and lets Update decide for each number whether Read must run. Documents enter through
 * AddDocument, move to the front of their entry's list when activated, and leave by removal or
 * destruction, after which the file is looked at again if no other document counts. State is
 * updated before signals go out, so a slot may query the index at once.
 */
#include "Folderindex.h"

#include "Filekind.h"
#include "Mobcodec.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vz {

namespace {

// Lets two spellings of a folder compare equal, as "/a/b/../c" and "/a/c". An empty name stays
// empty, since QDir would take it for the current folder.
QString Normal(const QString& dir) { return dir.isEmpty() ? QString() : QDir::cleanPath(QDir(dir).absolutePath()); }

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

template<typename Stat>
qint64 Ns(const Stat& t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

TFolderIndex::TFolderIndex(QObject* parent) : QObject(parent) {}

TFolderIndex::~TFolderIndex() = default;

void TFolderIndex::SetFolder(const QString& dir)
{
    dir_ = dir;
    // Clearing Tried makes Refresh read every regular file that no document stands for. Docs is
    // kept: documents stay registered across folders.
    for (TEntry& e : entries_) {
        e.Disk = {};
        e.File.reset();
        e.Tried = false;
        e.Key = {};
        e.Problem.clear();
    }
    // Not announced, because the loop below announces every number, emptied ones included.
    Refresh(false);
    for (int n = 0; n <= MaxMobNumber; ++n)
        emit MobChanged(n);
}

void TFolderIndex::FolderChanged() { Refresh(true); }

void TFolderIndex::Refresh(bool announce)
{
    const TMobEntries found = dir_.isEmpty() ? TMobEntries {} : ScanMobEntries(dir_);
    std::vector<int> changed;
    for (int n = 0; n <= MaxMobNumber; ++n) {
        TEntry& e = entries_[size_t(n)];
        const bool moved = e.Disk.Path != found[size_t(n)].Path || e.Disk.Kind != found[size_t(n)].Kind;
        e.Disk = found[size_t(n)];
        if (Update(n, moved))
            changed.push_back(n);
    }
    RebuildProblems();
    if (announce)
        for (int n : changed)
            emit MobChanged(n);
}

bool TFolderIndex::Update(int n, bool rescanned)
{
    TEntry& e = entries_[size_t(n)];
    if (Current(n))
        return false; // the document counts; its file is read when it no longer does
    if (IsRegularKind(e.Disk.Kind)) {
        struct stat st {};
        const QByteArray path = QFile::encodeName(e.Disk.Path);
        // A file is skipped only if it was tried before, sits at the same path and has the same
        // key. A failed open leaves the key's Size at -1, which no real file has, so it is tried
        // again each time; a file that opened but was too short waits until it changes.
        const bool same = !rescanned && e.Tried && ::stat(path.constData(), &st) == 0 &&
            TStatKey {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), Ns(st.st_mtim), Ns(st.st_ctim)} ==
                e.Key;
        return !same && Read(e);
    }
    // A missing number is normal and is no problem to report.
    const QString problem = e.Disk.Kind == TFileKind::Missing ? QString() : FileKindText(e.Disk.Kind);
    const bool changed = e.File || e.Problem != problem;
    e.File.reset();
    // A regular file that later takes this place must be read, whatever its key.
    e.Tried = false;
    e.Problem = problem;
    return changed;
}

bool TFolderIndex::Read(TEntry& e)
{
    const bool had = e.File != nullptr;
    e.File.reset();
    e.Tried = true;
    e.Key = {};
    const int fd = OpenRegularFile(e.Disk.Path);
    if (fd < 0) {
        // Saved at once, since the look-up on the next line can overwrite errno. The kind is asked
        // anew because it may have changed since the scan.
        const int err = errno;
        const TFileKind kind = FileKindOf(e.Disk.Path);
        e.Problem = IsRegularKind(kind) || kind == TFileKind::Missing ? SystemReason(err) : FileKindText(kind);
        return true;
    }
    ++filesRead_;
    struct stat st {};
    // The key is taken from the open descriptor and before the bytes, so a write during the read
    // leaves a key that differs from the file's later times.
    if (::fstat(fd, &st) == 0)
        e.Key = {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), Ns(st.st_mtim), Ns(st.st_ctim)};
    QByteArray image(MobFileSize, '\0');
    qint64 total = 0;
    int err = 0;
    // A read may return less than asked for, so it goes on until the image is full, the file ends
    // or an error comes. Bytes beyond MobFileSize are not read.
    while (total < MobFileSize) {
        const ssize_t got = ::read(fd, image.data() + total, size_t(MobFileSize - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            err = errno;
        if (got <= 0)
            break;
        total += got;
    }
    ::close(fd);
    if (err != 0) {
        e.Problem = SystemReason(err);
    } else if (total < MobFileSize) {
        e.Problem = QStringLiteral("only %1 of %2 bytes").arg(total).arg(MobFileSize);
    } else {
        e.File = std::make_unique<TMobData>();
        DecodeMob(image, *e.File);
        e.Problem.clear();
    }
    // New records are not compared with the old ones: a file read again counts as changed even if
    // its content is equal.
    return had || e.File || !e.Problem.isEmpty();
}

// Worked out at each question, so SetFolder alone can bring a document in or drop it without a new
// registration.
bool TFolderIndex::Counts(const TMobDocument* doc) const
{
    return doc && doc->MobNumber() >= 0 && doc->MobNumber() <= MaxMobNumber && !dir_.isEmpty() &&
        Normal(doc->Directory()) == Normal(dir_);
}

TMobDocument* TFolderIndex::Current(int n) const
{
    // The list is in order of activation, so the first document that counts is the latest.
    for (const QPointer<TMobDocument>& d : entries_[size_t(n)].Docs)
        if (Counts(d))
            return d;
    return nullptr;
}

void TFolderIndex::AddDocument(TMobDocument* doc)
{
    // The number is used as an index into entries_, so one out of range is refused; a second
    // registration would connect the signals twice.
    if (!doc || doc->MobNumber() < 0 || doc->MobNumber() > MaxMobNumber ||
        std::find(docs_.begin(), docs_.end(), doc) != docs_.end())
        return;
    docs_.push_back(doc);
    Connect(doc);
    // Must follow the push into docs_, because DocumentActivated ignores unregistered documents.
    DocumentActivated(doc);
}

void TFolderIndex::Connect(TMobDocument* doc)
{
    const int n = doc->MobNumber();
    connect(doc, &TMobDocument::RecordChanged, this, [this, doc, n](TRecordKind kind, int record) {
        // Changes in a document that is not the one counting for its mob are not passed on.
        if (Current(n) == doc)
            emit RecordChanged(n, kind, record);
    });
    connect(doc, &TMobDocument::AllChanged, this, [this, doc, n] {
        if (Current(n) == doc)
            emit MobChanged(n);
    });
    // By the time destroyed is sent the document's own members are gone: only the
    // number taken now and the pointers that went null are used.
    connect(doc, &QObject::destroyed, this, [this, n] {
        TEntry& e = entries_[size_t(n)];
        // Must be asked before the null pointers are erased: a null at the front means the
        // document activated last is the one that died.
        const bool wasCurrent = !e.Docs.empty() && e.Docs.front().isNull();
        std::erase_if(docs_, [](const QPointer<TMobDocument>& d) { return d.isNull(); });
        std::erase_if(e.Docs, [](const QPointer<TMobDocument>& d) { return d.isNull(); });
        if (wasCurrent && !dir_.isEmpty() && !Current(n)) {
            Update(n, false);
            RebuildProblems();
        }
        if (wasCurrent)
            emit MobChanged(n);
    });
}

void TFolderIndex::RemoveDocument(TMobDocument* doc)
{
    if (!doc || std::find(docs_.begin(), docs_.end(), doc) == docs_.end())
        return;
    const int n = doc->MobNumber();
    const TMobDocument* before = Current(n);
    // From here on the document's signals, destroyed included, no longer reach the index.
    disconnect(doc, nullptr, this, nullptr);
    std::erase(docs_, doc);
    std::erase(entries_[size_t(n)].Docs, doc);
    if (before == doc) {
        if (!Current(n)) {
            // The file is compared with the key of its last read, so one saved by the document
            // meanwhile is read again.
            Update(n, false);
            RebuildProblems();
        }
        emit MobChanged(n);
    }
}

void TFolderIndex::DocumentActivated(TMobDocument* doc)
{
    if (!doc || std::find(docs_.begin(), docs_.end(), doc) == docs_.end())
        return;
    const int n = doc->MobNumber();
    const TMobDocument* before = Current(n);
    auto& list = entries_[size_t(n)].Docs;
    std::erase(list, doc);
    list.insert(list.begin(), doc);
    // Activating the document that already counts emits nothing.
    if (Current(n) != before) {
        RebuildProblems();
        emit MobChanged(n);
    }
}

const TMobData* TFolderIndex::Mob(int number) const
{
    if (number < 0 || number > MaxMobNumber)
        return nullptr;
    // The pointer leads into the document or the entry's File, which a later read replaces, so
    // callers should ask again after a change.
    if (const TMobDocument* d = Current(number))
        return &d->Data();
    return entries_[size_t(number)].File.get();
}

const TMobDocument* TFolderIndex::DocumentOf(int number) const
{
    return number < 0 || number > MaxMobNumber ? nullptr : Current(number);
}

QString TFolderIndex::PathOf(int number) const
{
    if (number < 0 || number > MaxMobNumber)
        return {};
    if (const TMobDocument* d = Current(number))
        return d->FilePath();
    return entries_[size_t(number)].Disk.Path;
}

std::vector<int> TFolderIndex::Mobs() const
{
    std::vector<int> out;
    for (int n = 0; n <= MaxMobNumber; ++n)
        if (Mob(n))
            out.push_back(n);
    return out;
}

void TFolderIndex::RebuildProblems()
{
    std::vector<TIndexProblem> now;
    for (int n = 0; n <= MaxMobNumber; ++n) {
        const TEntry& e = entries_[size_t(n)];
        // A file's problem stays in its entry while a document counts, and shows again when none
        // does.
        if (!e.Problem.isEmpty() && !Current(n))
            now.push_back({n, e.Disk.Path, e.Problem});
    }
    // Compared first, so ProblemsChanged is sent only for a real difference.
    if (now != problems_) {
        problems_ = std::move(now);
        emit ProblemsChanged();
    }
}

} // namespace vz
