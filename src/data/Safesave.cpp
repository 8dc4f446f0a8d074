#include "Safesave.h"

#include "Filekind.h"
#include "Filemeta.h"
#include "Safesaveseam.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vz {

namespace {

std::function<void(saveseam::TStep, int)>& StepHook()
{
    static std::function<void(saveseam::TStep, int)> hook;
    return hook;
}

std::function<int(int)>& SyncCall()
{
    static std::function<int(int)> call;
    return call;
}

void Step(saveseam::TStep step, int fd)
{
    if (StepHook())
        StepHook()(step, fd);
}

std::function<int(int, const char*, const char*, unsigned)>& RenameCall()
{
    static std::function<int(int, const char*, const char*, unsigned)> call;
    return call;
}

int Sync(int fd) { return SyncCall() ? SyncCall()(fd) : ::fsync(fd); }

// Renames from to to, both in the folder dirFd, with renameat2's flags.
int Rename(int dirFd, const char* from, const char* to, unsigned flags)
{
    if (RenameCall())
        return RenameCall()(dirFd, from, to, flags);
    return flags == 0 ? ::renameat(dirFd, from, dirFd, to) : ::renameat2(dirFd, from, dirFd, to, flags);
}

// The file system (or the kernel) does not offer the flag asked for. A rename within
// one folder is never across devices: a union file system that says so refuses the
// flag, and the plain rename that follows says what it has to say.
bool FlagRefused(int err)
{
    return err == EINVAL || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP || err == EXDEV;
}

QString Reason(int err)
{
    if (err == ELOOP)
        return QStringLiteral("a link on its path leads round in a loop");
    return QString::fromLocal8Bit(std::strerror(err));
}

constexpr char TempTag[] = ".vizuzor-";
constexpr int TempRandom = 6; // letters and digits after the tag
constexpr int MaxLinks = 40; // links followed before giving up, as the system does

bool IsTempName(const QByteArray& name, const QByteArray& prefix)
{
    if (name.size() != prefix.size() + TempRandom || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The kernel's rule for protected links, which a save that follows links itself must
// keep: a link in a sticky folder that everyone may write to is followed only when it
// belongs to the saving user or to the folder's owner. Otherwise another user could
// plant a link there that makes the save replace or create a file of their choosing.
bool MayFollow(const struct stat& link, const struct stat& folder)
{
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The file a save of path replaces: links are followed to the file they lead to
// (which may not exist yet). False with why set on a loop, an unreadable link or a
// link that must not be followed.
bool FollowLinks(QByteArray& path, QString& why)
{
    for (int depth = 0; depth < MaxLinks; ++depth) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        struct stat folder {};
        if (::stat(FolderOf(path).constData(), &folder) != 0) {
            why = Reason(errno);
            return false;
        }
        if (!MayFollow(st, folder)) {
            why = QStringLiteral("%1 is a link owned by another user in a shared folder; not followed")
                      .arg(QFile::decodeName(path.mid(path.lastIndexOf('/') + 1)));
            return false;
        }
        std::vector<char> buf(PATH_MAX);
        const ssize_t n = ::readlink(path.constData(), buf.data(), buf.size());
        if (n < 0 || size_t(n) >= buf.size()) {
            why = Reason(n < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        QByteArray target(buf.data(), n);
        if (!target.startsWith('/'))
            target.prepend(path.left(path.lastIndexOf('/') + 1));
        path = target;
    }
    why = QStringLiteral("it is ") + FileKindText(TFileKind::LinkLoop);
    return false;
}

// Whether another process holds a lock of any kind on the open file fd: a whole-file
// lock (flock) or a record lock (fcntl, of a process or of an open file).
bool HeldByAnyLock(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return true;
    struct flock query {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &query) != 0) {
        query = {};
        query.l_type = F_WRLCK;
        query.l_whence = SEEK_SET;
        if (::fcntl(fd, F_GETLK, &query) != 0)
            return true; // what cannot be checked is kept
    }
    return query.l_type != F_UNLCK;
}

// Removes the temporary files of prefix's target in the folder that no running save
// holds locked. Only regular files of exactly that pattern, of the saving user's own
// and held by no lock of any kind, are removed.
void RemoveLeftovers(int dirFd, const QByteArray& prefix)
{
    const int listFd = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0)
        return;
    DIR* d = ::fdopendir(listFd);
    if (!d) {
        ::close(listFd);
        return;
    }
    std::vector<QByteArray> names;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (IsTempName(name, prefix))
            names.push_back(name);
    }
    ::closedir(d);
    for (const QByteArray& name : names) {
        struct stat seen {};
        if (::fstatat(dirFd, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
            seen.st_uid != ::geteuid())
            continue;
        const int fd = OpenRegularAt(dirFd, name.constData(), false);
        if (fd < 0)
            continue;
        struct stat opened {};
        // The lock is free only when the save that made the file has ended.
        if (::fstat(fd, &opened) == 0 && SameFile(seen, opened) && opened.st_uid == ::geteuid() && !HeldByAnyLock(fd)) {
            struct stat still {};
            if (::fstatat(dirFd, name.constData(), &still, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(still, opened))
                ::unlinkat(dirFd, name.constData(), 0);
        }
        ::close(fd);
    }
}

// The temporary file of one save: removed again unless it has been renamed.
struct TTempFile {
    int DirFd = -1;
    int Fd = -1;
    QByteArray Name;
    bool Renamed = false;
    ~TTempFile()
    {
        if (Fd < 0)
            return;
        if (!Renamed)
            ::unlinkat(DirFd, Name.constData(), 0);
        ::close(Fd); // after the unlink, so the lock covers the file to the end
    }
};

// Creates and locks a new temporary file. -1 with errno set on failure.
int CreateTemp(int dirFd, const QByteArray& prefix, mode_t mode, QByteArray& name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < TempRandom; ++i)
            name += letters[QRandomGenerator::system()->bounded(int(sizeof letters - 1))];
        const int fd = ::openat(dirFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Where the file system has no locks, leftovers are kept rather than risked.
        ::flock(fd, LOCK_EX);
        // Another save may have taken the fresh file for a leftover before it was
        // locked: use it only if the name still leads to it.
        struct stat mine {
        }, named {};
        if (::fstat(fd, &mine) == 0 && ::fstatat(dirFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(mine, named))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const char* data, qint64 n, int& err)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, size_t(n));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        if (w == 0) {
            err = ENOSPC;
            return false;
        }
        data += w;
        n -= w;
    }
    return true;
}

enum class TPlaced { Done, Moved, Failed, NotPutBack };

// Puts the temporary file in base's place only while base is still the file
// stillExpected accepts: checked right before the rename and, where the file system
// can exchange two names at once, checked again on the file taken out, which is put
// back if another program replaced or rewrote it in the meantime. With no file at
// the check, the rename refuses to replace one that came since. Where the file system
// offers neither, the check right before the rename stands. Failed with err set.
TPlaced PlaceChecked(TTempFile& temp, const QByteArray& base, const TStillExpected& stillExpected, int& err)
{
    const int dirFd = temp.DirFd;
    TFileKind kind = TFileKind::Missing;
    const int cur = OpenRegularAt(dirFd, base.constData(), false, &kind);
    struct TCloser {
        int Fd;
        ~TCloser()
        {
            if (Fd >= 0)
                ::close(Fd);
        }
    } curCloser {cur};
    if (cur < 0) {
        if (kind == TFileKind::Regular || (kind == TFileKind::Missing && errno != ENOENT)) {
            err = errno;
            return TPlaced::Failed;
        }
        if (kind != TFileKind::Missing)
            return TPlaced::Moved; // something else stands there now
    }
    if (!stillExpected(cur))
        return TPlaced::Moved;
    // Held while it is taken out, so no other save takes it for a leftover.
    if (cur >= 0)
        ::flock(cur, LOCK_EX | LOCK_NB);
    Step(saveseam::TStep::Checked, dirFd);

    const char* tempName = temp.Name.constData();
    if (cur >= 0 && Rename(dirFd, tempName, base.constData(), RENAME_EXCHANGE) == 0) {
        struct stat out {
        }, checked {};
        const bool same = ::fstatat(dirFd, tempName, &out, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(cur, &checked) == 0 &&
            SameFile(out, checked) && stillExpected(cur);
        if (!same) {
            if (Rename(dirFd, tempName, base.constData(), RENAME_EXCHANGE) != 0) {
                temp.Renamed = true; // the other program's file now has the temporary name
                return TPlaced::NotPutBack;
            }
            return TPlaced::Moved;
        }
        temp.Renamed = true;
        ::unlinkat(dirFd, tempName, 0);
        return TPlaced::Done;
    }
    if (cur >= 0 && errno == ENOENT)
        return TPlaced::Moved; // removed since the compare
    if (cur < 0 && Rename(dirFd, tempName, base.constData(), RENAME_NOREPLACE) == 0) {
        temp.Renamed = true;
        return TPlaced::Done;
    }
    if (cur < 0 && errno == EEXIST)
        return TPlaced::Moved;
    if (!FlagRefused(errno)) {
        err = errno;
        return TPlaced::Failed;
    }
    if (Rename(dirFd, tempName, base.constData(), 0) != 0) {
        err = errno;
        return TPlaced::Failed;
    }
    temp.Renamed = true;
    return TPlaced::Done;
}

QString JoinAnd(const QStringList& items)
{
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + items.last();
}

} // namespace

namespace saveseam {
void SetStepHook(std::function<void(TStep, int)> hook) { StepHook() = std::move(hook); }
void SetSyncCall(std::function<int(int)> call) { SyncCall() = std::move(call); }
void SetRenameCall(std::function<int(int, const char*, const char*, unsigned)> call) { RenameCall() = std::move(call); }
} // namespace saveseam

TFileResult SaveFileBytes(const QString& path, const QByteArray& bytes, qint64 chunk,
                          const std::function<void(qint64)>& progress, const TStillExpected& stillExpected)
{
    TFileResult r;
    r.Path = path;
    auto fail = [&r](const QString& why) {
        r.Ok = false;
        r.Error = why;
        return r;
    };
    QByteArray target = QFile::encodeName(path);
    if (target.isEmpty())
        return fail(Reason(ENOENT));
    if (target.size() > PATH_MAX - 1)
        return fail(QStringLiteral("the path is longer than the system's limit of %1 bytes").arg(PATH_MAX - 1));
    int err = 0;
    QString why;
    if (!FollowLinks(target, why))
        return fail(why);
    const QByteArray dirPath = FolderOf(target);
    const QByteArray base = target.mid(target.lastIndexOf('/') + 1);
    if (base.isEmpty() || base == "." || base == "..")
        return fail(Reason(EISDIR));

    // A folder that can be searched but not read still takes the file; it cannot be
    // synced or searched for leftovers then.
    int dirFd = ::open(dirPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool folderReadable = dirFd >= 0;
    if (dirFd < 0 && errno == EACCES)
        dirFd = ::open(dirPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        const int e = errno;
        if (e == ENOENT && FileKindOf(QFile::decodeName(dirPath)) == TFileKind::NotUtf8)
            return fail(QStringLiteral("its path holds a name that is not valid UTF-8"));
        return fail(Reason(e));
    }
    struct TCloser {
        int Fd;
        ~TCloser() { ::close(Fd); }
    } dirCloser {dirFd};

    struct stat old {};
    const bool hasOld = ::fstatat(dirFd, base.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!hasOld && errno != ENOENT)
        return fail(Reason(errno));
    if (hasOld) {
        if (S_ISDIR(old.st_mode))
            return fail(Reason(EISDIR));
        if (!S_ISREG(old.st_mode))
            return fail(
                QStringLiteral("it is %1, not a file").arg(FileKindText(FileKindOf(QFile::decodeName(target)))));
        // A file the process may not write stays as it is, though the folder would
        // let it be replaced.
        if (::faccessat(dirFd, base.constData(), W_OK, AT_EACCESS) != 0)
            return fail(Reason(errno));
    }

    const QByteArray prefix = "." + base + TempTag;
    long nameMax = ::fpathconf(dirFd, _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    if (prefix.size() + TempRandom > nameMax)
        return fail(QStringLiteral("the file name is too long for the temporary file of a safe save (%1 bytes with it; "
                                   "the limit for a name is %2)")
                        .arg(prefix.size() + TempRandom)
                        .arg(nameMax));
    if (folderReadable)
        RemoveLeftovers(dirFd, prefix);

    TTempFile temp;
    temp.DirFd = dirFd;
    // An existing file's content stays private until its own mode is copied over.
    temp.Fd = CreateTemp(dirFd, prefix, hasOld ? 0600 : 0666, temp.Name);
    if (temp.Fd < 0)
        return fail(Reason(errno));
    Step(saveseam::TStep::Created, temp.Fd);

    const qint64 total = bytes.size();
    const qint64 step = chunk > 0 ? chunk : qMax<qint64>(total, 1);
    for (qint64 done = 0; done < total;) {
        const qint64 n = qMin(step, total - done);
        if (!WriteAll(temp.Fd, bytes.constData() + done, n, err))
            return fail(Reason(err));
        done += n;
        Step(saveseam::TStep::Wrote, temp.Fd);
        if (progress)
            progress(done);
    }

    QStringList lost;
    if (hasOld)
        lost = KeepFileMetadata(temp.Fd, dirFd, base, target, old);
    if (Sync(temp.Fd) != 0)
        return fail(Reason(errno));
    Step(saveseam::TStep::DataSynced, temp.Fd);

    if (!stillExpected) {
        if (Rename(dirFd, temp.Name.constData(), base.constData(), 0) != 0)
            return fail(Reason(errno));
        temp.Renamed = true;
    } else {
        const TPlaced placed = PlaceChecked(temp, base, stillExpected, err);
        if (placed == TPlaced::Failed)
            return fail(Reason(err));
        if (placed == TPlaced::Moved) {
            r.ChangedOnDisk = true;
            return fail(QStringLiteral("another program changed it while it was being saved; nothing was written"));
        }
        if (placed == TPlaced::NotPutBack)
            return fail(QStringLiteral("another program changed it while it was being saved, and its version could "
                                       "not be put back: it is kept as %1")
                            .arg(QFile::decodeName(temp.Name)));
    }
    Step(saveseam::TStep::Renamed, dirFd);

    QStringList warnings;
    if (!lost.isEmpty())
        warnings << QStringLiteral("%1 was saved, but %2 could not be kept.").arg(path, JoinAnd(lost));
    if (hasOld && old.st_nlink == 2)
        warnings
            << QStringLiteral("%1 was saved as a new file: its other hard link still holds the old content.").arg(path);
    else if (hasOld && old.st_nlink > 2)
        warnings << QStringLiteral("%1 was saved as a new file: its %2 other hard links still hold the old content.")
                        .arg(path)
                        .arg(old.st_nlink - 1);
    const int syncErr = !folderReadable ? EACCES : Sync(dirFd) != 0 ? errno : 0;
    if (syncErr != 0)
        warnings << QStringLiteral("%1 was saved, but its folder could not be synced (%2): the save may not survive "
                                   "a power loss.")
                        .arg(path, Reason(syncErr));
    Step(saveseam::TStep::FolderSynced, dirFd);
    r.Warning = warnings.join(QLatin1Char('\n'));
    return r;
}

} // namespace vz
