#pragma once
// Writing a whole file safely: the bytes go to a temporary file beside the target
// (".NAME.vizuzor-XXXXXX"), which is synced and then renamed over the target, and the
// folder is synced after the rename. A failure anywhere leaves the old file whole,
// removes the temporary file and reports the path and the system's reason. The new
// file keeps the old one's mode and, where the process may set them, its owner, group
// and extended attributes (access control lists included); what cannot be kept is a
// warning of a save that succeeded. A link is followed: the file it leads to is
// replaced and the link stays, except where the system's rule for protected links
// forbids it (a link of another user in a sticky folder that everyone may write to).
//
// Each running save holds a lock on its temporary file; a save removes the temporary
// files of the same target that no running save holds (left by a save that was
// killed), and nothing else.
#include "Fileresult.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace vz {

// Whether the file open at fd (-1: there is no file) is still the one the caller
// last saw; it must read through pread only.
using TStillExpected = std::function<bool(int fd)>;

// Writes bytes to path. When chunk > 0, progress(bytesDone) is called after each
// chunk-sized run of bytes has been written. With stillExpected, the file is replaced
// only while it is the one expected, checked right before the rename (and again on
// the file taken out, where the file system can exchange two names); otherwise the
// save fails with ChangedOnDisk set and nothing written.
TFileResult SaveFileBytes(const QString& path, const QByteArray& bytes, qint64 chunk = 0,
                          const std::function<void(qint64)>& progress = {}, const TStillExpected& stillExpected = {});

} // namespace vz
