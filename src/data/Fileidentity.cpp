#include "Fileidentity.h"

#include "Filekind.h"
#include "Mobrecords.h"

#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vz {

namespace {

TFileIdentity FromStat(const struct stat& st)
{
    TFileIdentity id;
    id.Exists = true;
    id.Device = quint64(st.st_dev);
    id.Inode = quint64(st.st_ino);
    id.MTimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

TFileIdentity StatIdentity(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return FromStat(st);
}

// Two 64-bit hashes of the bytes with different seeds. Identities are compared only
// within one run, and this is many times faster than a cryptographic hash of the
// 44,500 bytes, which opening a mob and each activation pay for.
QByteArray HashOf(const QByteArray& bytes)
{
    const size_t a = qHashBits(bytes.constData(), size_t(bytes.size()), 0x6d6f6231);
    const size_t b = qHashBits(bytes.constData(), size_t(bytes.size()), 0x2d766973);
    QByteArray out(2 * sizeof(size_t), Qt::Uninitialized);
    memcpy(out.data(), &a, sizeof a);
    memcpy(out.data() + sizeof a, &b, sizeof b);
    return out;
}

// The first MobFileSize bytes of the open file fd, read from its start (a mob file is
// never longer; reading stops there whatever the file is). False on a read error.
bool ReadHead(int fd, QByteArray& out)
{
    out.resize(MobFileSize);
    qint64 total = 0;
    while (total < MobFileSize) {
        const ssize_t n = ::pread(fd, out.data() + total, size_t(MobFileSize - total), off_t(total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        total += n;
    }
    out.truncate(total);
    return true;
}

} // namespace

TFileIdentity ReadFileIdentity(const QString& path)
{
    const int fd = OpenRegularFile(path);
    QByteArray head;
    TFileIdentity id;
    if (fd >= 0 && ReadHead(fd, head))
        id = ReadBytesIdentity(fd, head);
    if (fd >= 0)
        ::close(fd);
    return id;
}

bool IsSameFile(int fd, const TFileIdentity& id)
{
    if (fd < 0)
        return !id.Exists;
    QByteArray head;
    return id.Exists && ReadHead(fd, head) && HashOf(head) == id.Hash;
}

TFileIdentity WrittenFileIdentity(const QString& path, const QByteArray& bytes)
{
    TFileIdentity id = StatIdentity(path);
    id.Exists = true;
    id.Hash = HashOf(bytes);
    return id;
}

TFileIdentity ReadBytesIdentity(int fd, const QByteArray& bytes)
{
    struct stat st {};
    TFileIdentity id;
    if (fd >= 0 && ::fstat(fd, &st) == 0)
        id = FromStat(st);
    id.Exists = true;
    id.Hash = HashOf(bytes);
    return id;
}

} // namespace vz
