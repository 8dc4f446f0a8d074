#pragma once
// What a file replaced by a save keeps of the old one: its owner and group (where the
// process may set them), its mode, and its extended attributes (POSIX access control
// lists included, which are extended attributes too).
#include <QByteArray>
#include <QStringList>

#include <sys/stat.h>

namespace vz {

// Gives the new file fd what the old file (base in the folder dirFd, at oldPath, with
// the status old) has. Returns what could not be kept, as phrases for a message
// ("its owner", "its extended attribute user.x", ...); empty when all was.
QStringList KeepFileMetadata(int fd, int dirFd, const QByteArray& base, const QByteArray& oldPath,
                             const struct stat& old);

} // namespace vz
