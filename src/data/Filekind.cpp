/*
 * Sorts what a path names into a TFileKind and opens it only when it turns out to be regular.
 * FileKindAt does the sorting from a folder listing's type or a look-up on disk; FileKindOf adds
 * the slower search for undecodable names when that finds nothing. OpenRegularAt sorts first,
 * opens second and then asks the descriptor itself, because the name may stand for something else
 * by then. Failures travel in errno as well as in the optional kind, so calls made on the way out
 * must not disturb errno.
 */
#include "Filekind.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vz {

namespace {

TFileKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return TFileKind::Regular;
    if (S_ISDIR(mode))
        return TFileKind::Folder;
    if (S_ISFIFO(mode))
        return TFileKind::Fifo;
    if (S_ISSOCK(mode))
        return TFileKind::Socket;
    // Character and block devices end here, as does any mode that no test above matched.
    return TFileKind::Device;
}

// Decoding puts U+FFFD in place of invalid bytes, so the round trip cannot give back a name in
// which something was replaced.
bool IsValidUtf8(const QByteArray& bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

// True when the first part of path that does not exist is a name that only misses
// because its bytes are not UTF-8: its folder holds an entry in other bytes that
// reads as the same text.
bool MissesForNotUtf8(const QString& path)
{
    // An undecodable name reaches the program with U+FFFD in it, so a path without that character
    // is settled here without touching the disk.
    if (!path.contains(QChar::ReplacementCharacter))
        return false;
    // The search starts at 1 so that a leading slash does not end an empty first part. For "/a/x"
    // the first pass tests "/a" with parent "/", the second tests "/a/x" with parent "/a" and name
    // "x".
    qsizetype end = path.indexOf(QLatin1Char('/'), 1);
    QString parent = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral(".");
    qsizetype start = path.startsWith(QLatin1Char('/')) ? 1 : 0;
    for (;;) {
        const QString upTo = end < 0 ? path : path.left(end);
        struct stat st {};
        // lstat, so a link counts as existing even when its target does not.
        if (::lstat(QFile::encodeName(upTo).constData(), &st) != 0) {
            const QString name = path.mid(start, end < 0 ? -1 : end - start);
            // The first missing part decides: if it is plain text it is simply missing, whatever
            // later parts hold.
            if (!name.contains(QChar::ReplacementCharacter))
                return false;
            DIR* d = ::opendir(QFile::encodeName(parent).constData());
            if (!d)
                return false;
            bool found = false;
            while (const dirent* e = ::readdir(d)) {
                const QByteArray raw(e->d_name);
                if (!IsValidUtf8(raw) && QString::fromUtf8(raw) == name) {
                    found = true;
                    break;
                }
            }
            ::closedir(d);
            return found;
        }
        // The whole path exists, so nothing misses.
        if (end < 0)
            return false;
        parent = upTo;
        start = end + 1;
        end = path.indexOf(QLatin1Char('/'), start);
    }
}

} // namespace

TFileKind FileKindAt(int dirFd, const char* name, unsigned char direntType)
{
    switch (direntType) {
    case DT_REG: return TFileKind::Regular;
    case DT_DIR: return TFileKind::Folder;
    case DT_FIFO: return TFileKind::Fifo;
    case DT_SOCK: return TFileKind::Socket;
    case DT_CHR:
    case DT_BLK: return TFileKind::Device;
    default: break; // a link, or a type the listing did not give
    }
    struct stat st {};
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return TFileKind::Missing;
    if (!S_ISLNK(st.st_mode))
        return KindOfMode(st.st_mode);
    // This time the link is followed. A loop is told apart by ELOOP; any other failure to reach
    // the target counts as leading nowhere.
    if (::fstatat(dirFd, name, &st, 0) != 0)
        return errno == ELOOP ? TFileKind::LinkLoop : TFileKind::DanglingLink;
    const TFileKind target = KindOfMode(st.st_mode);
    // Only a regular target keeps the fact that a link was involved; a link to a folder is
    // reported as Folder.
    return target == TFileKind::Regular ? TFileKind::LinkToRegular : target;
}

TFileKind FileKindOf(const QString& path)
{
    const TFileKind kind = FileKindAt(AT_FDCWD, QFile::encodeName(path).constData(), DT_UNKNOWN);
    if (kind == TFileKind::Missing && MissesForNotUtf8(path))
        return TFileKind::NotUtf8;
    return kind;
}

bool IsRegularKind(TFileKind kind) { return kind == TFileKind::Regular || kind == TFileKind::LinkToRegular; }

QString FileKindText(TFileKind kind)
{
    switch (kind) {
    case TFileKind::Missing: return QStringLiteral("missing");
    case TFileKind::Regular: return QStringLiteral("a file");
    case TFileKind::LinkToRegular: return QStringLiteral("a link to a file");
    case TFileKind::Folder: return QStringLiteral("a folder");
    case TFileKind::Fifo: return QStringLiteral("a FIFO");
    case TFileKind::Device: return QStringLiteral("a device");
    case TFileKind::Socket: return QStringLiteral("a socket");
    case TFileKind::DanglingLink: return QStringLiteral("a link that leads nowhere");
    case TFileKind::LinkLoop: return QStringLiteral("a link that leads round in a loop");
    case TFileKind::NotUtf8: return QStringLiteral("a path with a name that is not valid UTF-8");
    }
    return QString();
}

QString NotUtf8Note(const QString& path)
{
    return FileKindOf(path) == TFileKind::NotUtf8 ? QStringLiteral(": its path holds a name that is not valid UTF-8")
                                                  : QString();
}

int OpenRegularAt(int dirFd, const char* name, bool followLinks, TFileKind* kind)
{
    TFileKind found = TFileKind::Missing;
    if (followLinks) {
        found = FileKindAt(dirFd, name, DT_UNKNOWN);
    } else {
        struct stat st {};
        // Without followLinks a link is not resolved: LinkToRegular here stands for a link to
        // anything, and is refused below with ELOOP, as O_NOFOLLOW would do.
        if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            found = S_ISLNK(st.st_mode) ? TFileKind::LinkToRegular : KindOfMode(st.st_mode);
    }
    if (kind)
        *kind = found;
    if (found != TFileKind::Regular && (!followLinks || found != TFileKind::LinkToRegular)) {
        // For Missing, errno still holds the look-up's own reason and is left alone; the other
        // kinds had no failing call to set it, or need a plainer code, such as EISDIR for a
        // folder.
        if (found == TFileKind::LinkLoop || (!followLinks && found == TFileKind::LinkToRegular))
            errno = ELOOP;
        else if (found != TFileKind::Missing)
            errno = found == TFileKind::Folder ? EISDIR : EINVAL;
        return -1;
    }
    // Non-blocking, so a FIFO put in the file's place since the look-up cannot hang
    // the open; the descriptor's own kind decides.
    const int fd = ::openat(dirFd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (kind)
            *kind = KindOfMode(st.st_mode);
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int OpenRegularFile(const QString& path, TFileKind* kind)
{
    TFileKind found = TFileKind::Missing;
    const int fd = OpenRegularAt(AT_FDCWD, QFile::encodeName(path).constData(), true, &found);
    if (fd < 0 && found == TFileKind::Missing) {
        // The search for an undecodable name makes system calls of its own, so the reason for the
        // failed open is put aside and restored.
        const int err = errno;
        if (MissesForNotUtf8(path))
            found = TFileKind::NotUtf8;
        errno = err;
    }
    if (kind)
        *kind = found;
    return fd;
}

} // namespace vz
