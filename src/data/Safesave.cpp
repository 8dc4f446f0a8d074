#include "Safesave.h"

#include "Filekind.h"
#include "Filemeta.h"
#include "Safesaveseam.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <climits>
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

int Sync(int fd) { return SyncCall() ? SyncCall()(fd) : ::fsync(fd); }

QString Reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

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

// The file a save of path replaces: links are followed to the file they lead to
// (which may not exist yet). False with err set on a loop or an unreadable link.
bool FollowLinks(QByteArray& path, int& err)
{
    for (int depth = 0; depth < MaxLinks; ++depth) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::vector<char> buf(PATH_MAX);
        const ssize_t n = ::readlink(path.constData(), buf.data(), buf.size());
        if (n < 0 || size_t(n) >= buf.size()) {
            err = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        QByteArray target(buf.data(), n);
        if (!target.startsWith('/'))
            target.prepend(path.left(path.lastIndexOf('/') + 1));
        path = target;
    }
    err = ELOOP;
    return false;
}

// Removes the temporary files of prefix's target in the folder that no running save
// holds locked. Only regular files of exactly that pattern are considered.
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
        if (::fstatat(dirFd, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode))
            continue;
        const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        // The lock is free only when the save that made the file has ended.
        if (::fstat(fd, &opened) == 0 && SameFile(seen, opened) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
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
} // namespace saveseam

TFileResult SaveFileBytes(const QString& path, const QByteArray& bytes, qint64 chunk,
                          const std::function<void(qint64)>& progress)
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
    if (!FollowLinks(target, err))
        return fail(Reason(err));
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray dirPath = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const QByteArray base = target.mid(slash + 1);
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

    if (::renameat(dirFd, temp.Name.constData(), dirFd, base.constData()) != 0)
        return fail(Reason(errno));
    temp.Renamed = true;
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
