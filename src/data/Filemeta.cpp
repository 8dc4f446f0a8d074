/*
 * Gives a new file the owner, group, mode and extended attributes of the file it replaces, working
 * through the new file's descriptor while the old file still has its name. Attributes come last,
 * because a chmod after an access control list is in place would rewrite the list's mask. A step
 * that fails adds a phrase to one shared list and the following steps still run, so the caller
 * learns of several losses at once.
 */
#include "Filemeta.h"

#include "Filekind.h"

#include <cstring>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace vz {

namespace {

QString XattrText(const std::string& name)
{
    if (name == "system.posix_acl_access")
        return QStringLiteral("its access control list");
    return QStringLiteral("its extended attribute ") + QString::fromStdString(name);
}

// The system returns the names back to back, each ended by a zero byte: "user.a" and "user.b" take
// 14 bytes, and i goes 0, 7, 14. size must be the count returned by the call.
std::vector<std::string> SplitNames(const std::vector<char>& list, ssize_t size)
{
    std::vector<std::string> names;
    for (ssize_t i = 0; i < size;) {
        const std::string name(list.data() + i);
        i += ssize_t(name.size()) + 1;
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

// The extended attributes of the old file (read through oldFd, or by path where the
// file cannot be opened) copied to fd; those fd has of its own (inherited from the
// folder) and the old file lacked are removed, except the security ones.
void KeepXattrs(int fd, int oldFd, const QByteArray& oldPath, QStringList& lost)
{
    // The call with a null buffer only asks for the length; the second one fills the buffer, and
    // its count is the one to use.
    auto list = [&](std::vector<char>& buf) -> ssize_t {
        const ssize_t n = oldFd >= 0 ? ::flistxattr(oldFd, nullptr, 0) : ::llistxattr(oldPath.constData(), nullptr, 0);
        if (n <= 0)
            return n;
        buf.resize(size_t(n));
        return oldFd >= 0 ? ::flistxattr(oldFd, buf.data(), buf.size())
                          : ::llistxattr(oldPath.constData(), buf.data(), buf.size());
    };
    // The path variants are the l ones, which read the name itself and do not follow a link.
    auto get = [&](const std::string& name, std::vector<char>& value) -> bool {
        const ssize_t n = oldFd >= 0 ? ::fgetxattr(oldFd, name.c_str(), nullptr, 0)
                                     : ::lgetxattr(oldPath.constData(), name.c_str(), nullptr, 0);
        if (n < 0)
            return false;
        value.resize(size_t(n));
        const ssize_t got = oldFd >= 0 ? ::fgetxattr(oldFd, name.c_str(), value.data(), value.size())
                                       : ::lgetxattr(oldPath.constData(), name.c_str(), value.data(), value.size());
        if (got < 0)
            return false;
        value.resize(size_t(got));
        return true;
    };
    std::vector<char> buf;
    const ssize_t size = list(buf);
    const std::vector<std::string> oldNames = size > 0 ? SplitNames(buf, size) : std::vector<std::string> {};
    for (const std::string& name : oldNames) {
        std::vector<char> value, mine;
        if (!get(name, value)) {
            lost << XattrText(name);
            continue;
        }
        // One byte more than the old value, so a longer value on fd cannot pass for an equal one,
        // and the size is never 0, which would only ask for the length.
        mine.resize(value.size() + 1);
        const ssize_t have = ::fgetxattr(fd, name.c_str(), mine.data(), mine.size());
        // An equal attribute is not set again, so one that the process may not set but the new
        // file already has is not reported as lost.
        if (have == ssize_t(value.size()) && std::memcmp(mine.data(), value.data(), value.size()) == 0)
            continue;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            lost << XattrText(name);
    }
    std::vector<char> ownBuf;
    ssize_t own = ::flistxattr(fd, nullptr, 0);
    if (own > 0) {
        ownBuf.resize(size_t(own));
        own = ::flistxattr(fd, ownBuf.data(), ownBuf.size());
    }
    // The second listing was taken after the copying and so includes the copied names; this set
    // keeps them from being removed.
    const std::set<std::string> kept(oldNames.begin(), oldNames.end());
    for (const std::string& name : own > 0 ? SplitNames(ownBuf, own) : std::vector<std::string> {})
        if (!kept.count(name) && name.rfind("security.", 0) != 0)
            ::fremovexattr(fd, name.c_str());
}

} // namespace

QStringList KeepFileMetadata(int fd, int dirFd, const QByteArray& base, const QByteArray& oldPath,
                             const struct stat& old)
{
    QStringList lost;
    struct stat now {};
    ::fstat(fd, &now);
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Without the right to give a file away, its group may still be one of ours.
        if (now.st_uid != old.st_uid)
            lost << QStringLiteral("its owner");
        // An owner of -1 leaves the owner as it is, so only the group is tried.
        if (now.st_gid != old.st_gid && ::fchown(fd, uid_t(-1), old.st_gid) != 0)
            lost << QStringLiteral("its group");
    }
    // The mode after the owner: a change of owner clears the set-id bits.
    ::fchmod(fd, old.st_mode & 07777);
    // The mode is read back because chmod can succeed and still drop the set-group-id bit. The
    // mask leaves out the file type: 0100644 becomes 0644.
    if (::fstat(fd, &now) != 0 || (now.st_mode & 07777) != (old.st_mode & 07777))
        lost << QStringLiteral("its permissions");
    // Links are not followed here either; a result of -1 makes KeepXattrs go by oldPath.
    const int oldFd = OpenRegularAt(dirFd, base.constData(), false);
    KeepXattrs(fd, oldFd, oldPath, lost);
    if (oldFd >= 0)
        ::close(oldFd);
    return lost;
}

} // namespace vz
