#pragma once
// The identity of a file on disk, by which a document knows whether somebody else
// changed its file since it was read or written.
#include <QByteArray>
#include <QString>

namespace vz {

// A file as seen on disk: whether it exists, its inode and modification time, and
// a hash of its bytes. The bytes decide: a rewrite within one timestamp tick, or in
// place on the same inode, still changes the hash.
struct TFileIdentity {
    bool Exists = false;
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 MTimeNs = 0;
    QByteArray Hash;

    bool SameContent(const TFileIdentity& o) const { return Exists == o.Exists && Hash == o.Hash; }
};

// The identity of the file at path now (Exists false when it cannot be read).
TFileIdentity ReadFileIdentity(const QString& path);
// The identity that bytes written to path have, with path's inode and time now.
TFileIdentity WrittenFileIdentity(const QString& path, const QByteArray& bytes);
// The identity of bytes just read through the open file descriptor fd.
TFileIdentity ReadBytesIdentity(int fd, const QByteArray& bytes);
// Whether the file open at fd (-1: no file) is still the one id describes, read with
// pread: the bytes decide, as for every change on disk. A writer asks this right
// before it replaces the file.
bool IsSameFile(int fd, const TFileIdentity& id);

} // namespace vz
