#pragma once
// One instance per user. The first process holds a lock file in the user's private
// runtime folder for its whole run and listens on a local socket beside it; a second
// start finds the lock held, hands its paths to the first through the socket and
// ends without a window of its own.
//
// The folder is $XDG_RUNTIME_DIR when that is a folder of the user's own that nobody
// else may enter, else "vizuzor-<uid>" in the temporary folder, made for the user. A
// folder that fails the check (a link, another owner, access for others) is not
// used: the program then runs without the hand-over.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace vz {

struct TRuntimeDir {
    QString Path; // the folder to use; empty when none may be used
    QString Problem; // why none may be used (one line)
};

// Finds (and if needed makes) the private runtime folder from the value of
// XDG_RUNTIME_DIR and the temporary folder.
TRuntimeDir FindRuntimeDir(const QByteArray& xdgRuntimeDir, const QString& tempDir);
// The same for this process's environment.
TRuntimeDir FindRuntimeDir();

// The lock file's path, "vizuzor.lock", and the socket's, "vizuzor.sock", in the
// runtime folder; empty when there is none.
QString InstanceLockPath(const TRuntimeDir& dir = FindRuntimeDir());
QString InstanceSocketPath(const TRuntimeDir& dir = FindRuntimeDir());

class TInstanceLock {
public:
    explicit TInstanceLock(const QString& path = InstanceLockPath());
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;
    // True when this process may run: it now holds the lock (held by no running
    // process; the kernel lets go of it when its holder ends), or the lock cannot be
    // had at all (Problem() says why). False only when another instance holds it.
    bool Acquire();
    // Whether this process holds the lock: only then does it listen for later starts.
    bool Held() const { return fd_ >= 0; }
    // Why a lock file that exists or should exist could not be used; empty if none.
    QString Problem() const { return problem_; }

private:
    QString path_;
    QString problem_;
    int fd_ = -1;
};

// What a hand-over came to: taken by the running instance, or why not.
struct THandOverResult {
    bool Ok = false;
    QString Why; // for the user, when not Ok: no answer, or the refusal and its reason
};

// Gives paths (full paths; none just brings the window to the front) to the
// running instance. Waits up to timeoutMs for it to listen (it starts listening
// once it is ready for input), to have room and to take them.
THandOverResult HandOverToRunning(const QStringList& paths, int timeoutMs = 10000,
                                  const QString& socketPath = InstanceSocketPath());

// The running instance's end of the socket: a few connections at once, each
// closed when it says nothing for a while, sends too much or sends something else.
class TInstanceServer : public QObject {
    Q_OBJECT
public:
    // Connections served at once; more are told "busy" and closed.
    static constexpr int MaxConnections = 8;
    // A connection that sends nothing for this long is closed, and so is one that
    // has not sent its whole message after WholeMs; each is told why.
    static constexpr int IdleMs = 5000;
    static constexpr int WholeMs = 10000;

    explicit TInstanceServer(QObject* parent = nullptr);
    ~TInstanceServer() override;
    // Starts listening; false when the socket cannot be made.
    bool Listen(const QString& socketPath = InstanceSocketPath());
    // Connections open now (for tests).
    int Connections() const { return int(clients_.size()); }

signals:
    // Another start arrived: the main window comes to the front.
    void Called();
    // The paths it gave, once no modal dialog is open any more. Paths of starts
    // that arrived while a dialog was open come together, in the order given.
    void PathsGiven(const QStringList& paths);

private:
    struct TClient;
    void Accept();
    void Read(TClient* client);
    void Drop(TClient* client);
    void Sweep();
    void DeliverWhenFree();

    int fd_ = -1;
    QString socketPath_;
    QSocketNotifier* acceptable_ = nullptr;
    QTimer* acceptAgain_;
    QTimer* wait_;
    QTimer* sweep_;
    std::vector<std::unique_ptr<TClient>> clients_;
    QStringList pending_;
    int idleMs_, wholeMs_;
};

} // namespace vz
