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

// The kind of entry name of the open folder dirFd (AT_FDCWD: name is a path), with
// the type a directory read gave for it (DT_UNKNOWN when none): a folder listing
// then looks at the disk only for links and entries of unknown type. Never NotUtf8.
TFileKind FileKindAt(int dirFd, const char* name, unsigned char direntType);

// True for a regular file or a link to one.
bool IsRegularKind(TFileKind kind);

// "a FIFO", "a folder", "a link that leads nowhere", ...
QString FileKindText(TFileKind kind);

// ": its path holds a name that is not valid UTF-8" when path is of that kind, else nothing: the reason
// added to a message about a folder that cannot be entered.
QString NotUtf8Note(const QString& path);

// Opens path read-only when it is a regular file or a link to one, without blocking
// on anything else; the kind found is checked again on the open descriptor. Returns
// the descriptor (the caller closes it) or -1.
int OpenRegularFile(const QString& path);

} // namespace vz
