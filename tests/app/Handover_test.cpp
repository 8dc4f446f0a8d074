// The real program's lock and hand-over against a hostile neighbourhood: a runtime
// folder planted by someone else, a FIFO in the lock's place, a running instance that
// refuses, and a running instance held at its descriptor limit.
#include "Handover.h"
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Modalanswer.h"
#include "Oneinst.h"
#include "Testdir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QProcessEnvironment BaseEnv(const vztest::TestDir& work)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VIZUZOR_INI", work.File("vizuzor.ini"));
    env.remove("VIZUZOR_QUIT_AFTER_PAINT");
    env.remove("VIZUZOR_QUIT_WHEN_READY");
    return env;
}

struct TRun {
    int Code = -1;
    QByteArray Out, Err;
};

// Runs the program to its end, this thread's loop serving meanwhile.
TRun RunToEnd(const QProcessEnvironment& env, const QStringList& args, const QString& cwd)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(cwd);
    p.start(VIZUZOR_EXE, args);
    const bool ended = vztest::WaitFor([&] { return p.state() == QProcess::NotRunning; }, 30000);
    if (!ended) {
        p.kill(); // the process this test started, by its id
        p.waitForFinished(5000);
    }
    TRun r {ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
    return r;
}

int VizuzorLines(const QByteArray& err)
{
    int n = 0;
    for (const QByteArray& line : err.split('\n'))
        n += line.startsWith("vizuzor: ");
    return n;
}

int ConnectTo(const QString& path)
{
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray p = Native(path);
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

TEST(Secondstart, APlantedRuntimeFolderOrLockIsNotUsedAndTheStartGoesOn)
{
    vztest::TestDir work, tmp;
    work.Write("vizuzor.ini", "[Vizuzor]\nDefaultDir=" + Native(work.Path()) + "\n");
    const QString made = tmp.File(QStringLiteral("vizuzor-%1").arg(::geteuid()));
    QProcessEnvironment env = BaseEnv(work);
    env.remove("XDG_RUNTIME_DIR"); // a shell from su or sudo
    env.insert("TMPDIR", tmp.Path());
    env.insert("VIZUZOR_QUIT_WHEN_READY", "1");

    // Someone else's instance, listening in the folder planted where ours goes and
    // holding the lock there: it must hear nothing.
    ASSERT_EQ(::mkdir(Native(made).constData(), 0700), 0);
    vz::TInstanceLock theirs(made + "/vizuzor.lock");
    ASSERT_TRUE(theirs.Acquire());
    vz::TInstanceServer stranger;
    ASSERT_TRUE(stranger.Listen(made + "/vizuzor.sock"));
    QSignalSpy heard(&stranger, &vz::TInstanceServer::Called);
    const bool root = ::geteuid() == 0;
    if (root)
        ASSERT_EQ(::chown(Native(made).constData(), 65534, 65534), 0); // another user's folder
    else
        ASSERT_EQ(::chmod(Native(made).constData(), 0755), 0); // as close as a user can plant it

    const TRun r = RunToEnd(env, {}, work.Path());
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_TRUE(r.Out.contains("ready\n")) << "it ran its own window";
    EXPECT_EQ(VizuzorLines(r.Err), 1) << r.Err.toStdString();
    EXPECT_TRUE(r.Err.contains(root ? "belongs to another user" : "may be used by other users")) << r.Err.toStdString();
    EXPECT_EQ(heard.count(), 0);

    // A FIFO in the lock's place in a private session folder: no wait for a writer.
    vztest::TestDir session;
    ASSERT_EQ(::mkfifo(Native(session.File("vizuzor.lock")).constData(), 0600), 0);
    env.insert("XDG_RUNTIME_DIR", session.Path());
    const TRun fifo = RunToEnd(env, {}, work.Path());
    EXPECT_EQ(fifo.Code, 0) << fifo.Err.toStdString();
    EXPECT_TRUE(fifo.Out.contains("ready\n"));
    EXPECT_EQ(VizuzorLines(fifo.Err), 1) << fifo.Err.toStdString();
    EXPECT_TRUE(fifo.Err.contains("is not a regular file")) << fifo.Err.toStdString();
}

TEST(Secondstart, TheSecondStartSaysWhyTheRunningOneRefused)
{
    vztest::TestDir work, runtime;
    QProcessEnvironment env = BaseEnv(work);
    env.insert("XDG_RUNTIME_DIR", runtime.Path());
    vz::TInstanceLock lock(runtime.File("vizuzor.lock"));
    ASSERT_TRUE(lock.Acquire());

    // A running instance that reads the message and says no.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray path = Native(runtime.File("vizuzor.sock"));
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    std::thread refuser([listener] {
        const int fd = ::accept(listener, nullptr, nullptr);
        vz::THandOverParser parser;
        char buf[4096];
        ssize_t n;
        while (parser.State() == vz::THandOverParser::More && (n = ::recv(fd, buf, sizeof buf, 0)) > 0)
            parser.Feed(buf, n);
        const QByteArray no = vz::RefusedAnswer("the owner said no");
        (void)!::send(fd, no.constData(), size_t(no.size()), MSG_NOSIGNAL);
        ::close(fd);
    });
    const TRun r = RunToEnd(env, {"/some/mob01"}, work.Path());
    refuser.join();
    ::close(listener);
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Err, "vizuzor: Vizuzor is running but refused the paths: the owner said no\n");
}

// Ticks of processor time the process has used (user and system).
long CpuTicks(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : -1;
}

// The lowest descriptor limit that leaves the process `spare` free descriptors.
rlim_t LimitLeaving(qint64 pid, int spare)
{
    QSet<int> open;
    for (const QString& name :
         QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
        open.insert(name.toInt());
    rlim_t limit = 0;
    for (int free = 0; free < spare; ++limit)
        free += !open.contains(int(limit));
    return limit;
}

TEST(Secondstart, AtItsDescriptorLimitTheProgramKeepsItsSocketAndALaterStartHandsOver)
{
    vztest::TestDir work, runtime;
    work.Write("vizuzor.ini", "[Vizuzor]\nDefaultDir=" + Native(work.Path()) + "\n");
    work.Write("mob03", vz::EncodeMob(vz::TMobData {}));
    QProcessEnvironment env = BaseEnv(work);
    env.insert("XDG_RUNTIME_DIR", runtime.Path());
    const QString sock = runtime.File("vizuzor.sock");

    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(work.Path());
    first.start(VIZUZOR_EXE, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    struct TEnd {
        QProcess& P;
        ~TEnd()
        {
            P.kill(); // the process this test started, by its id
            P.waitForFinished(10000);
        }
    } end {first};
    ASSERT_TRUE(vz::HandOverToRunning({}, 30000, sock).Ok) << "the first start listens";
    const qint64 pid = first.processId();
    // Start-up's threads have made their descriptors: the count holds still.
    auto count = [pid] {
        return QDir(QStringLiteral("/proc/%1/fd").arg(pid))
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
            .size();
    };
    for (int i = 0, last = -1; i < 50; ++i) {
        const int now = int(count());
        if (now == last)
            break;
        last = now;
        QThread::msleep(200);
    }

    // Its limit lowered to just above what it has open: four connections take the
    // rest, and the others wait in the queue, unanswered, while accept fails.
    rlimit lim {};
    ASSERT_EQ(::prlimit(pid_t(pid), RLIMIT_NOFILE, nullptr, &lim), 0);
    lim.rlim_cur = LimitLeaving(pid, 4);
    ASSERT_EQ(::prlimit(pid_t(pid), RLIMIT_NOFILE, &lim, nullptr), 0);
    std::vector<int> fds;
    for (int i = 0; i < 20; ++i)
        if (const int fd = ConnectTo(sock); fd >= 0)
            fds.push_back(fd);
    EXPECT_EQ(fds.size(), 20u);
    QThread::msleep(300);
    int waiting = 0;
    for (const int fd : fds) {
        char c;
        waiting += ::recv(fd, &c, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
    }
    EXPECT_GE(waiting, 20 - vz::TInstanceServer::MaxConnections) << "the limit was reached";

    // Not spinning on the connection it cannot take: a second of waiting costs it
    // a small part of a second of processor time.
    const long before = CpuTicks(pid);
    QThread::msleep(1000);
    const long used = CpuTicks(pid) - before;
    EXPECT_LT(used, sysconf(_SC_CLK_TCK) / 2) << used << " ticks in a second";
    EXPECT_EQ(first.state(), QProcess::Running);

    // The pressure ends: the limit stays low, and a later start still hands over.
    for (const int fd : fds)
        ::close(fd);
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(VIZUZOR_EXE, {work.File("mob03")});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString()
                                    << "\nthe first start said: " << first.readAllStandardError().toStdString();
    EXPECT_TRUE(second.readAllStandardError().isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);
}

} // namespace
