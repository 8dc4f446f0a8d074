#include "Oneinst.h"

#include "Handover.h"
#include "Mobpaths.h"
#include "Oneinstseam.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vz {

namespace {

constexpr int FreeCheckMs = 100;
constexpr int AcceptAgainMs = 200;
constexpr int SweepMs = 500;
constexpr int RetryMs = 50;

int g_idleMs = 0, g_wholeMs = 0; // set by tests through the seam

QString SystemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Why path is not a folder of this user's own that nobody else may use; empty when it is.
QString NotPrivateFolder(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("%1: %2").arg(path, SystemError(errno));
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("%1 is a link").arg(path);
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is not a folder").arg(path);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(path);
    if ((st.st_mode & 077) != 0)
        return QStringLiteral("%1 may be used by other users").arg(path);
    return {};
}

QString RuntimeFile(const TRuntimeDir& dir, const char* name)
{
    return dir.Path.isEmpty() ? QString() : JoinPath(dir.Path, QString::fromLatin1(name));
}

bool SocketAddress(const QString& path, sockaddr_un& addr)
{
    const QByteArray native = QFile::encodeName(path);
    addr = {};
    addr.sun_family = AF_UNIX;
    if (native.isEmpty() || size_t(native.size()) >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    return true;
}

// Waits for events on fd until the deadline; true when one came.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd p {fd, events, 0};
        const int ms = int(std::clamp<qint64>(deadline.remainingTime(), 0, 1000000));
        const int r = ::poll(&p, 1, ms);
        if (r > 0)
            return true;
        if (r == 0 || errno != EINTR)
            return false;
    }
}

void SendAnswer(int fd, const QByteArray& answer)
{
    // A short line into an empty socket buffer; a peer that cannot take it loses it.
    const ssize_t r = ::send(fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    (void)r;
}

} // namespace

namespace oneinstseam {
void SetTimes(int idleMs, int wholeMs)
{
    g_idleMs = idleMs;
    g_wholeMs = wholeMs;
}
} // namespace oneinstseam

TRuntimeDir FindRuntimeDir(const QByteArray& xdgRuntimeDir, const QString& tempDir)
{
    const QString xdg = QFile::decodeName(xdgRuntimeDir);
    if (xdg.startsWith(QLatin1Char('/')) && NotPrivateFolder(xdg).isEmpty())
        return {xdg, {}};
    // No session folder (a shell from su or sudo, a service): a folder of this user's
    // own in the shared temporary folder, where anyone may have made it first.
    const QString dir = JoinPath(QDir::toNativeSeparators(tempDir), QStringLiteral("vizuzor-%1").arg(::geteuid()));
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && errno != EEXIST)
        return {{}, QStringLiteral("cannot make %1: %2").arg(dir, SystemError(errno))};
    if (const QString why = NotPrivateFolder(dir); !why.isEmpty())
        return {{}, why};
    return {dir, {}};
}

TRuntimeDir FindRuntimeDir() { return FindRuntimeDir(qgetenv("XDG_RUNTIME_DIR"), QDir::tempPath()); }

QString InstanceLockPath(const TRuntimeDir& dir) { return RuntimeFile(dir, "vizuzor.lock"); }

QString InstanceSocketPath(const TRuntimeDir& dir) { return RuntimeFile(dir, "vizuzor.sock"); }

TInstanceLock::TInstanceLock(const QString& path) : path_(path) {}

TInstanceLock::~TInstanceLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool TInstanceLock::Acquire()
{
    if (fd_ >= 0)
        return true;
    problem_.clear();
    // Without a lock file the program runs unguarded rather than not at all.
    if (path_.isEmpty())
        return true;
    const QByteArray native = QFile::encodeName(path_);
    ::mkdir(QFile::encodeName(QFileInfo(path_).absolutePath()).constData(), 0700);
    // Not through a link, and not waiting for a writer when a FIFO sits there.
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem_ = errno == ELOOP ? QStringLiteral("%1 is a link").arg(path_)
            : errno == EISDIR     ? QStringLiteral("%1 is not a regular file").arg(path_)
                                  : QStringLiteral("cannot open %1: %2").arg(path_, SystemError(errno));
        return true;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        problem_ = QStringLiteral("%1 is not a regular file").arg(path_);
    else if (st.st_uid != ::geteuid())
        problem_ = QStringLiteral("%1 belongs to another user").arg(path_);
    if (!problem_.isEmpty()) {
        ::close(fd);
        return true;
    }
    // The kernel lets go of the lock when its holder ends, however it ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return false;
        problem_ = QStringLiteral("cannot lock %1: %2").arg(path_, SystemError(err));
        return true;
    }
    fd_ = fd;
    return true;
}

THandOverResult HandOverToRunning(const QStringList& paths, int timeoutMs, const QString& socketPath)
{
    const QString silent = QStringLiteral("Vizuzor is running but does not answer");
    const QByteArray message = EncodeHandOver(paths);
    if (message.size() > MaxHandOverBytes)
        return {false,
                QStringLiteral("Vizuzor is running, and %1 paths are more than it takes at once (1 MiB of names)")
                    .arg(paths.size())};
    sockaddr_un addr;
    if (!SocketAddress(socketPath, addr))
        return {false,
                QStringLiteral("Vizuzor is running, but its socket's path is too long to reach: %1").arg(socketPath)};
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return {false, QStringLiteral("cannot reach the running Vizuzor: %1").arg(SystemError(errno))};
        struct TCloser {
            int Fd;
            ~TCloser() { ::close(Fd); }
        } closer {fd};
        // Not connected: not listening yet (the first instance is still starting), or
        // its queue is full; try again, as after "busy".
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
            // The paths go only to a program of this user's own.
            ucred peer {};
            socklen_t len = sizeof peer;
            if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != ::geteuid())
                return {false, QStringLiteral("the socket %1 belongs to another user's program").arg(socketPath)};
            qsizetype sent = 0;
            while (sent < message.size()) {
                const ssize_t n = ::send(fd, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
                if (n > 0) {
                    sent += n;
                } else if (n < 0 && errno == EINTR) {
                } else if (n < 0 && errno == EAGAIN) {
                    if (!WaitFor(fd, POLLOUT, deadline))
                        return {false, silent};
                } else {
                    break; // closed by the other end: its answer may still be there
                }
            }
            QByteArray answer;
            char buf[512];
            while (!answer.contains('\n') && answer.size() < 4096) {
                const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n > 0)
                    answer.append(buf, n);
                else if (n == 0)
                    break;
                else if (errno == EINTR)
                    continue;
                else if (errno != EAGAIN || !WaitFor(fd, POLLIN, deadline))
                    break;
            }
            const THandOverAnswer said = ParseHandOverAnswer(answer);
            switch (said.Kind) {
            case THandOverAnswer::Taken: return {true, {}};
            case THandOverAnswer::Busy: break;
            case THandOverAnswer::Refused:
                return {false, QStringLiteral("Vizuzor is running but refused the paths: %1").arg(said.Why)};
            case THandOverAnswer::Wrong:
                if (deadline.hasExpired())
                    return {false, silent};
                return {false, QStringLiteral("Vizuzor is running but closed the connection without an answer")};
            }
        }
        if (deadline.hasExpired())
            return {false, silent};
        QThread::msleep(RetryMs);
    }
}

struct TInstanceServer::TClient {
    int Fd = -1;
    QSocketNotifier* Readable = nullptr;
    QElapsedTimer Since, Heard;
    THandOverParser Parser;

    ~TClient()
    {
        // The notifier goes before its descriptor is closed, and not while it signals.
        if (Readable) {
            Readable->setEnabled(false);
            Readable->deleteLater();
        }
        ::close(Fd);
    }
};

TInstanceServer::TInstanceServer(QObject* parent)
    : QObject(parent)
    , acceptAgain_(new QTimer(this))
    , wait_(new QTimer(this))
    , sweep_(new QTimer(this))
    , idleMs_(g_idleMs > 0 ? g_idleMs : IdleMs)
    , wholeMs_(g_wholeMs > 0 ? g_wholeMs : WholeMs)
{
    acceptAgain_->setSingleShot(true);
    acceptAgain_->setInterval(AcceptAgainMs);
    connect(acceptAgain_, &QTimer::timeout, this, [this] {
        if (acceptable_)
            acceptable_->setEnabled(true);
    });
    wait_->setInterval(FreeCheckMs);
    connect(wait_, &QTimer::timeout, this, &TInstanceServer::DeliverWhenFree);
    sweep_->setInterval(std::min(SweepMs, idleMs_ / 4));
    connect(sweep_, &QTimer::timeout, this, &TInstanceServer::Sweep);
}

TInstanceServer::~TInstanceServer()
{
    clients_.clear();
    delete acceptable_;
    if (fd_ >= 0) {
        ::close(fd_);
        // This process still holds the lock: the socket's name is its own to remove.
        ::unlink(QFile::encodeName(socketPath_).constData());
    }
}

bool TInstanceServer::Listen(const QString& socketPath)
{
    sockaddr_un addr;
    if (fd_ >= 0 || !SocketAddress(socketPath, addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // This process holds the instance lock in a folder of its user's own: whatever
    // has the socket's name there is a dead instance's.
    ::unlink(addr.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || ::chmod(addr.sun_path, 0600) != 0 ||
        ::listen(fd, 64) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    socketPath_ = socketPath;
    acceptable_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(acceptable_, &QSocketNotifier::activated, this, &TInstanceServer::Accept);
    return true;
}

void TInstanceServer::Accept()
{
    for (;;) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // No descriptor to spare (EMFILE, ENFILE, ENOBUFS): the socket stays
                // open and the start that waits stays queued; try again shortly
                // rather than spin on the connection the kernel keeps offering.
                acceptable_->setEnabled(false);
                acceptAgain_->start();
            }
            return;
        }
        ucred peer {};
        socklen_t len = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != ::geteuid()) {
            SendAnswer(fd, RefusedAnswer(QStringLiteral("started by another user")));
            ::close(fd);
            continue;
        }
        if (int(clients_.size()) >= MaxConnections) {
            SendAnswer(fd, BusyAnswer());
            ::close(fd);
            continue;
        }
        auto client = std::make_unique<TClient>();
        TClient* c = client.get();
        c->Fd = fd;
        c->Since.start();
        c->Heard.start();
        c->Readable = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(c->Readable, &QSocketNotifier::activated, this, [this, c] { Read(c); });
        clients_.push_back(std::move(client));
        sweep_->start();
    }
}

void TInstanceServer::Read(TClient* client)
{
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::recv(client->Fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n <= 0) {
            Drop(client); // gone before the end of its message
            return;
        }
        client->Heard.start();
        switch (client->Parser.Feed(buf, n)) {
        case THandOverParser::More: continue;
        case THandOverParser::Done: {
            SendAnswer(client->Fd, TakenAnswer());
            const QStringList paths = client->Parser.Paths();
            Drop(client);
            emit Called();
            pending_ += paths;
            DeliverWhenFree();
            return;
        }
        case THandOverParser::TooBig:
            SendAnswer(client->Fd, RefusedAnswer(QStringLiteral("more than 1 MiB of paths")));
            Drop(client);
            return;
        case THandOverParser::Wrong:
            SendAnswer(client->Fd, RefusedAnswer(QStringLiteral("not a list of full paths")));
            Drop(client);
            return;
        }
    }
}

void TInstanceServer::Drop(TClient* client)
{
    const auto it =
        std::find_if(clients_.begin(), clients_.end(), [client](const auto& c) { return c.get() == client; });
    if (it != clients_.end())
        clients_.erase(it);
    if (clients_.empty())
        sweep_->stop();
}

void TInstanceServer::Sweep()
{
    // A start sends its whole message at once: one that falls silent, or keeps a
    // connection with a trickle, is closed and makes room for the next.
    std::vector<TClient*> stale;
    for (const auto& c : clients_) {
        if (c->Heard.hasExpired(idleMs_))
            SendAnswer(c->Fd, RefusedAnswer(QStringLiteral("nothing heard for %1 s").arg(idleMs_ / 1000.0)));
        else if (c->Since.hasExpired(wholeMs_))
            SendAnswer(c->Fd, RefusedAnswer(QStringLiteral("the paths took over %1 s").arg(wholeMs_ / 1000.0)));
        else
            continue;
        stale.push_back(c.get());
    }
    for (TClient* c : stale)
        Drop(c);
}

void TInstanceServer::DeliverWhenFree()
{
    // Paths wait while a modal dialog is open; they are acted on after it closed,
    // all that came meanwhile together.
    if (QApplication::activeModalWidget()) {
        wait_->start();
        return;
    }
    wait_->stop();
    if (!pending_.isEmpty())
        emit PathsGiven(std::exchange(pending_, {}));
}

} // namespace vz
