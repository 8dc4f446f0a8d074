#include "Oneinst.h"

#include "Mobpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vz {

QString InstanceLockPath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return JoinPath(QDir::toNativeSeparators(dir), QStringLiteral("vizuzor.lock"));
}

TInstanceLock::TInstanceLock(const QString& path) : path_(path) {}

bool TInstanceLock::Acquire()
{
    if (lock_ && lock_->isLocked())
        return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    lock_ = std::make_unique<QLockFile>(path_);
    if (lock_->tryLock(0))
        return true;
    // Only a lock held by another running instance ends this start. A lock file
    // that cannot be made at all (no rights, no room, something else in its place)
    // leaves the program unguarded rather than unable to start, silently, ever.
    return lock_->error() != QLockFile::LockFailedError;
}

} // namespace vz
