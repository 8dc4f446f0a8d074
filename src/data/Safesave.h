#pragma once
// Writing a whole file safely: the bytes go to a temporary file beside the target,
// which replaces the target only when every byte has reached it. A short write
// (a full disk, a quota) cancels the save, so the old file stays whole, and the
// result carries the path and the system's reason.
#include "Mobcodec.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace vz {

// Writes bytes to path. When chunk > 0, progress(bytesDone) is called after each
// chunk-sized run of bytes has been written.
TFileResult SaveFileBytes(const QString& path, const QByteArray& bytes, qint64 chunk = 0,
                          const std::function<void(qint64)>& progress = {});

} // namespace vz
