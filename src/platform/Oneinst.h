#pragma once
// One instance per user. The first process holds a lock file in the user's runtime
// directory for its whole run and listens on a local socket beside it; a second
// start finds the lock held, hands its paths to the first through the socket and
// ends without a window of its own.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QTimer;

namespace vz {

// The lock file's path: "vizuzor.lock" in the user's runtime directory.
QString InstanceLockPath();
// The running instance's socket: "vizuzor.sock" in the same directory.
QString InstanceSocketPath();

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

// Gives paths (full paths; none just brings the window to the front) to the
// running instance. Waits up to timeoutMs for it to listen (it starts listening
// once its main window is up) and to take them. Needs a QCoreApplication.
bool HandOverToRunning(const QStringList& paths, int timeoutMs = 10000,
                       const QString& socketPath = InstanceSocketPath());

// The running instance's end of the socket.
class TInstanceServer : public QObject {
    Q_OBJECT
public:
    explicit TInstanceServer(QObject* parent = nullptr);
    ~TInstanceServer() override;
    // Starts listening; false when the socket cannot be made.
    bool Listen(const QString& socketPath = InstanceSocketPath());

signals:
    // Another start arrived: the main window comes to the front.
    void Called();
    // The paths it gave, once no modal dialog is open any more.
    void PathsGiven(const QStringList& paths);

private:
    void Take();
    void DeliverWhenFree();

    QLocalServer* server_;
    QTimer* wait_;
    QList<QStringList> pending_;
};

} // namespace vz
