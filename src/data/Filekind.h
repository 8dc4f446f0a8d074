#pragma once
// What kind of thing a path names, and opening a file for reading only when it is a
// regular one. A mob file is a regular file or a link to one; anything else named
// like a mob (a FIFO, a device, a socket, a folder, a link that leads nowhere) counts
// as missing and is never opened, so reading cannot block or read a device.
#include <QString>

namespace vz {

enum class TFileKind {
    Missing,
    Regular,
    LinkToRegular,
    Folder,
    Fifo,
    Device,
    Socket,
    DanglingLink,
    // The path does not exist as written because a name on it is not valid UTF-8:
    // the program sees such a name with U+FFFD in place of its bytes.
    NotUtf8,
};

TFileKind FileKindOf(const QString& path);

// True for a regular file or a link to one.
bool IsRegularKind(TFileKind kind);

// "a FIFO", "a folder", "a link that leads nowhere", ...
QString FileKindText(TFileKind kind);

// Opens path read-only when it is a regular file or a link to one, without blocking
// on anything else; the kind found is checked again on the open descriptor. Returns
// the descriptor (the caller closes it) or -1.
int OpenRegularFile(const QString& path);

} // namespace vz
