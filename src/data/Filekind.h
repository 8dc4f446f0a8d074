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
    LinkLoop, // a link that leads back to itself, at once or through others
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

// The one open of a file that may be a mob or a settings file: opens name (in the
// open folder dirFd; AT_FDCWD for a path) read-only when it is a regular file, or a
// link to one when followLinks, without blocking on anything else (a FIFO, a device)
// and without opening anything else; the kind found is checked again on the open
// descriptor. Returns the descriptor, blocking again (the caller closes it), or -1
// with errno set. kind, when given, receives what name is: Missing (errno from the
// look-up), a regular kind (the open failed: errno says why) or what it is instead.
int OpenRegularAt(int dirFd, const char* name, bool followLinks = true, TFileKind* kind = nullptr);
// The same for a path; kind is also NotUtf8 where that is why it is missing.
int OpenRegularFile(const QString& path, TFileKind* kind = nullptr);

} // namespace vz
