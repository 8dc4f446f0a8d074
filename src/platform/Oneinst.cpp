#include "Oneinst.h"

#include "Mobpaths.h"

#include <QApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace vz {

namespace {

QString RuntimeFile(const char* name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return JoinPath(QDir::toNativeSeparators(dir), QString::fromLatin1(name));
}

// The running instance answers this once it has taken the paths.
constexpr char Taken[] = "taken\n";
constexpr int FreeCheckMs = 100;

} // namespace

QString InstanceLockPath() { return RuntimeFile("vizuzor.lock"); }

QString InstanceSocketPath() { return RuntimeFile("vizuzor.sock"); }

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

bool HandOverToRunning(const QStringList& paths, int timeoutMs, const QString& socketPath)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        // Not listening yet: the first instance is still starting.
        if (deadline.hasExpired())
            return false;
        socket.abort();
        QThread::msleep(50);
    }
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << paths;
    socket.write(message);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
        answer += socket.readAll();
    }
    return answer == Taken;
}

TInstanceServer::TInstanceServer(QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), wait_(new QTimer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TInstanceServer::Take);
    wait_->setInterval(FreeCheckMs);
    connect(wait_, &QTimer::timeout, this, &TInstanceServer::DeliverWhenFree);
}

TInstanceServer::~TInstanceServer() = default;

bool TInstanceServer::Listen(const QString& socketPath)
{
    // This process holds the instance lock: a socket file there is a dead one's.
    QLocalServer::removeServer(socketPath);
    return server_->listen(socketPath);
}

void TInstanceServer::Take()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            QStringList paths;
            in >> paths;
            if (!in.commitTransaction())
                return; // more to come
            socket->write(Taken);
            socket->flush();
            socket->disconnectFromServer();
            emit Called();
            pending_.append(paths);
            DeliverWhenFree();
        });
    }
}

void TInstanceServer::DeliverWhenFree()
{
    // Paths wait while a modal dialog is open; they are acted on after it closed.
    if (QApplication::activeModalWidget()) {
        wait_->start();
        return;
    }
    wait_->stop();
    while (!pending_.isEmpty()) {
        const QStringList paths = pending_.takeFirst();
        if (!paths.isEmpty())
            emit PathsGiven(paths);
    }
}

} // namespace vz
