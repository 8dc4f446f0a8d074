#pragma once
// The single-instance guard: a lock file in the user's runtime directory. The first
// process holds it for its whole run; a second start finds it held and ends.
#include <QLockFile>
#include <QString>
#include <memory>

namespace vz {

// The lock file's path: "vizuzor.lock" in the user's runtime directory.
QString InstanceLockPath();

class TInstanceLock {
public:
    explicit TInstanceLock(const QString& path = InstanceLockPath());
    // True when this process may run: it now holds the lock (a lock left by a
    // process that no longer runs is taken over), or the lock file cannot be made
    // at all. False only when another instance holds it.
    bool Acquire();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace vz
