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
    return lock_->tryLock(0);
}

} // namespace vz
