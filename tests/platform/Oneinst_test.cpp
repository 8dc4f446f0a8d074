// The instance lock's folder and file against what another user or a careless
// neighbour may have put there, the hand-over message's parser, and the running
// instance's socket against oversized, slow and idle connections.
#include "Handover.h"
#include "Modalanswer.h"
#include "Oneinst.h"
#include "Oneinstseam.h"
#include "Testdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr uid_t Stranger = 65534; // another user, for the cases only root can plant

// The result is a temporary: constData() on it holds until the end of the full expression, which
// is enough inside a system call's arguments. Keep the array in a variable to use the pointer
// longer.
QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Uses lstat, so a link reports its own type and not its target's. A path with nothing there gives
// 0, which lets CheckPlanted compare before and after in that case too.
mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(Native(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// A connected socket to path, or -1.
int ConnectTo(const QString& path)
{
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray p = Native(path);
    // No zero byte is copied; the one that ends the path comes from addr being zeroed. The path
    // therefore has to be shorter than sun_path.
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
        return fd;
    // A failed connect closes the socket here, so a caller that gets -1 has nothing to release.
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Sends bytes in pieces of `piece`, then reads the answer line (empty at an end
// without one).
QByteArray SendAndRead(int fd, const QByteArray& bytes, qsizetype piece = 1 << 20, int pauseMs = 0)
{
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        const qsizetype n = std::min(piece, bytes.size() - at);
        // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE
        // would end the test program. The break still goes on to the reading below, because a
        // refusal may have been sent before the close.
        if (::send(fd, bytes.constData() + at, size_t(n), MSG_NOSIGNAL) != n)
            break; // closed by the other end
        if (pauseMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    QByteArray answer;
    char buf[256];
    ssize_t n;
    // Stops at a line end, at the other side's close (0) or at an error (-1). There is no time
    // limit, so a test whose server lives in its own thread has to call this through WhileServing.
    while (!answer.contains('\n') && (n = ::recv(fd, buf, sizeof buf, 0)) > 0)
        answer.append(buf, n);
    return answer;
}

// Runs work on another thread (the second start's side) while this thread's event
// loop serves; returns when it is done.
void WhileServing(const std::function<void()>& work, int timeoutMs = 20000)
{
    // The server answers from this thread's event loop, so a blocking client call made here would
    // wait for itself. The flag ends the waiting, and the join follows even after a timeout, since
    // work uses the caller's locals by reference.
    std::atomic<bool> done {false};
    std::thread t([&] {
        work();
        done = true;
    });
    vztest::WaitFor([&] { return done.load(); }, timeoutMs);
    t.join();
}

// Feeds each message to two parsers, once whole and once byte by byte, and expects the same state
// from both, so the result cannot depend on how the socket splits the data.
TEST(Handover, MessagesWholeOrInPiecesOneByteAtATime)
{
    const QByteArray head = "vizuzor-paths 1\n";
    using P = vz::THandOverParser;
    // More means valid so far but unfinished: a path followed by a single zero byte is still More.
    // Messages with zero bytes inside are built with QByteArray and a count, as a plain literal
    // would end at the first zero.
    const struct {
        const char* What;
        QByteArray Bytes;
        P::TState Want;
        QStringList Paths;
    } cases[] = {
        {"two paths", vz::EncodeHandOver({"/a/mob01", "/b c/MOB12"}), P::Done, {"/a/mob01", "/b c/MOB12"}},
        {"none: only the call", vz::EncodeHandOver({}), P::Done, {}},
        {"non-ASCII names",
         vz::EncodeHandOver({QString::fromUtf8("/d\xc3\xa9j\xc3\xa0/mob05")}),
         P::Done,
         {QString::fromUtf8("/d\xc3\xa9j\xc3\xa0/mob05")}},
        {"cut short in a path", head + "/a/mob0", P::More, {}},
        {"cut short before the end", head + "/a/mob01" + QByteArray(1, '\0'), P::More, {}},
        {"another header", QByteArray("vizuzor-paths 2\n/a") + QByteArray(2, '\0'), P::Wrong, {}},
        {"the old stream format", QByteArray("\0\0\0\x01\0\0\0\x10", 8), P::Wrong, {}},
        {"a relative path", head + "a/mob01" + QByteArray(2, '\0'), P::Wrong, {}},
        {"bytes after the end", vz::EncodeHandOver({"/a"}) + "x", P::Wrong, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        P whole;
        EXPECT_EQ(whole.Feed(c.Bytes.constData(), c.Bytes.size()), c.Want);
        P pieces;
        // Feeding goes on after the state is settled. A Wrong must survive the bytes that follow
        // it, and a Done must turn to Wrong when one more byte arrives, as in the last case.
        for (char b : c.Bytes)
            pieces.Feed(&b, 1);
        EXPECT_EQ(pieces.State(), c.Want);
        if (c.Want == P::Done) {
            EXPECT_EQ(whole.Paths(), c.Paths);
            EXPECT_EQ(pieces.Paths(), c.Paths);
        }
    }
}

// Checks the cost by counting bytes examined instead of measuring time, so the result does not
// depend on the machine's speed.
TEST(Handover, EachByteIsLookedAtOnceAndTheSizeIsBounded)
{
    // Each path is at most 56 characters, so 15000 of them come to roughly 840 KB: large enough to
    // show repeated scanning, yet under the bound. The second number wraps at 51 and has two
    // digits, so i = 53 gives mob02.
    QStringList many;
    for (int i = 0; i < 15000; ++i)
        many << QStringLiteral("/home/someone/a rather long folder name/mobs %1/mob%2")
                    .arg(i)
                    .arg(i % 51, 2, 10, QLatin1Char('0'));
    const QByteArray message = vz::EncodeHandOver(many);
    // Guards the test's own data: a message over the bound would be refused and say nothing about
    // the work done.
    ASSERT_LT(message.size(), vz::MaxHandOverBytes);
    // Arriving in small pieces, as from a slow sender: the work stays the size of
    // the message (a parser that starts again at each arrival looks at ~n^2/2 bytes).
    vz::THandOverParser p;
    for (qsizetype at = 0; at < message.size(); at += 7)
        p.Feed(message.constData() + at, std::min<qsizetype>(7, message.size() - at));
    ASSERT_EQ(p.State(), vz::THandOverParser::Done);
    EXPECT_EQ(p.Paths(), many);
    EXPECT_EQ(p.Examined(), message.size());

    // One byte over the bound is refused, whole or in pieces, and nothing is kept.
    const QByteArray over = "vizuzor-paths 1\n/" + QByteArray(vz::MaxHandOverBytes - 16, 'x');
    vz::THandOverParser whole, pieces;
    EXPECT_EQ(whole.Feed(over.constData(), over.size()), vz::THandOverParser::TooBig);
    for (qsizetype at = 0; at < over.size(); at += 4096)
        pieces.Feed(over.constData() + at, std::min<qsizetype>(4096, over.size() - at));
    EXPECT_EQ(pieces.State(), vz::THandOverParser::TooBig);
    EXPECT_LE(pieces.Taken(), vz::MaxHandOverBytes);
}

TEST(Handover, AnswersReadAsTheySay)
{
    using A = vz::THandOverAnswer;
    EXPECT_EQ(vz::ParseHandOverAnswer(vz::TakenAnswer()).Kind, A::Taken);
    EXPECT_EQ(vz::ParseHandOverAnswer(vz::BusyAnswer()).Kind, A::Busy);
    const A refused = vz::ParseHandOverAnswer(vz::RefusedAnswer("too big"));
    EXPECT_EQ(refused.Kind, A::Refused);
    EXPECT_EQ(refused.Why, "too big");
    // An answer counts only as one complete line. "taken" without its line end may be cut short,
    // and "taken\nmore\n" has something after it; neither may pass for success.
    for (const char* wrong : {"", "taken", "refused: cut short", "taken\nmore\n", "hello\n"})
        EXPECT_EQ(vz::ParseHandOverAnswer(wrong).Kind, A::Wrong) << wrong;
}

// What a careless or hostile neighbour may have put where the runtime folder goes.
struct TPlanted {
    const char* What;
    // Makes the case in tmp (the temporary folder) and returns XDG_RUNTIME_DIR's value.
    std::function<QByteArray(const QString& tmp, const QString& made)> Plant;
    // Xdg: the session folder is used as given. Made: the user's own folder under tmp is used,
    // whether new or already there. None: neither will do, and Problem has to say why.
    enum { Xdg, Made, None } Used;
    const char* Problem; // part of the reason when none is used
};

// Gives each case a fresh temporary folder, plants it, asks FindRuntimeDir and checks the folder
// chosen, its mode and the reason.
void CheckPlanted(const std::vector<TPlanted>& cases)
{
    for (const TPlanted& c : cases) {
        SCOPED_TRACE(c.What);
        vztest::TestDir tmp;
        // Has to match the name FindRuntimeDir builds itself, with the effective user id;
        // otherwise the cases would plant things where nobody looks.
        const QString made = tmp.File(QStringLiteral("vizuzor-%1").arg(::geteuid()));
        const QByteArray xdg = c.Plant(tmp.Path(), made);
        // Taken after planting and before the call, so the None branch can show that a rejected
        // folder was not repaired or replaced. It is 0 when nothing was planted there.
        const mode_t before = ModeOf(made);
        const vz::TRuntimeDir got = vz::FindRuntimeDir(xdg, tmp.Path());
        switch (c.Used) {
        case TPlanted::Xdg: EXPECT_EQ(got.Path, QFile::decodeName(xdg)); break;
        case TPlanted::Made:
            EXPECT_EQ(got.Path, made);
            // Compares the whole mode, so a link, a bit for group or others, or a sticky bit fails
            // as well.
            EXPECT_EQ(ModeOf(made), mode_t(S_IFDIR | 0700));
            break;
        case TPlanted::None:
            EXPECT_TRUE(got.Path.isEmpty()) << got.Path.toStdString();
            EXPECT_TRUE(got.Problem.contains(c.Problem)) << got.Problem.toStdString();
            EXPECT_TRUE(got.Problem.contains(made)) << got.Problem.toStdString();
            EXPECT_EQ(ModeOf(made), before) << "a folder that is not used is left as it is";
            break;
        }
        // A rejected session folder is not reported as long as the folder under tmp can take its
        // place.
        EXPECT_TRUE(c.Used == TPlanted::None || got.Problem.isEmpty()) << got.Problem.toStdString();
    }
}

// mkdir's mode is cut down by the umask: 0777 under 022 becomes 0755. The chmod sets exactly what
// the case asks for. The path is returned so that a case can hand it on as the session folder.
QByteArray MakeDir(const QString& path, mode_t mode)
{
    ::mkdir(Native(path).constData(), mode);
    ::chmod(Native(path).constData(), mode);
    return Native(path);
}

// The two places are treated differently: an unfit session folder leads to the folder under tmp,
// while an unfit folder there leads to none, with no further place tried.
TEST(Oneinst, RuntimeFolderIsTheUsersOwnOrNone)
{
    CheckPlanted({
        {"no session folder, nothing there yet", [](auto&, auto&) { return QByteArray(); }, TPlanted::Made, ""},
        {"the session folder", [](const QString& tmp, auto&) { return MakeDir(tmp + "/run", 0700); }, TPlanted::Xdg,
         ""},
        {"a session folder others may enter", [](const QString& tmp, auto&) { return MakeDir(tmp + "/run", 0755); },
         TPlanted::Made, ""},
        {"a session folder that is a link",
         [](const QString& tmp, auto&) {
             // The target is private and would pass by itself, so being a link is the sole reason
             // to turn it down.
             MakeDir(tmp + "/real", 0700);
             ::symlink(Native(tmp + "/real").constData(), Native(tmp + "/run").constData());
             return Native(tmp + "/run");
         },
         TPlanted::Made, ""},
        {"a relative session folder", [](auto&, auto&) { return QByteArray("run"); }, TPlanted::Made, ""},
        {"the folder made before, as it should be",
         [](auto&, const QString& made) {
             MakeDir(made, 0700);
             return QByteArray();
         },
         TPlanted::Made, ""},
        {"own folder open to others",
         [](auto&, const QString& made) {
             MakeDir(made, 0777);
             return QByteArray();
         },
         TPlanted::None, "may be used by other users"},
        {"a link to a private folder",
         [](const QString& tmp, const QString& made) {
             MakeDir(tmp + "/elsewhere", 0700);
             ::symlink(Native(tmp + "/elsewhere").constData(), Native(made).constData());
             return QByteArray();
         },
         TPlanted::None, "is a link"},
        {"a file",
         [](auto&, const QString& made) {
             QFile f(made);
             f.open(QIODevice::WriteOnly);
             return QByteArray();
         },
         TPlanted::None, "is not a folder"},
        {"a FIFO",
         [](auto&, const QString& made) {
             ::mkfifo(Native(made).constData(), 0600);
             return QByteArray();
         },
         TPlanted::None, "is not a folder"},
    });
}

TEST(Oneinst, RuntimeFolderOfAnotherUserIsNotUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can plant a folder owned by another user";
    CheckPlanted({
        {"another user's folder in its place",
         [](auto&, const QString& made) {
             // The mode is the right one, so only the owner can make this fail. A check of
             // permissions alone would accept it.
             MakeDir(made, 0700);
             EXPECT_EQ(::chown(Native(made).constData(), Stranger, Stranger), 0);
             return QByteArray();
         },
         TPlanted::None, "belongs to another user"},
        {"another user's session folder",
         [](const QString& tmp, auto&) {
             const QByteArray run = MakeDir(tmp + "/run", 0700);
             EXPECT_EQ(::chown(run.constData(), Stranger, Stranger), 0);
             return run;
         },
         TPlanted::Made, ""},
    });
}

// A plain open of a FIFO can wait for the other end, and one that creates files would follow a
// link; the cases cover both.
TEST(Oneinst, ALockThatIsNoPlainFileOfOursIsNotUsedAndDoesNotHang)
{
    struct TCase {
        const char* What;
        std::function<void(const vztest::TestDir&)> Plant;
        const char* Problem;
        bool RootOnly = false;
    };
    const TCase cases[] = {
        {"a FIFO", [](const vztest::TestDir& d) { ::mkfifo(Native(d.File("vizuzor.lock")).constData(), 0600); },
         "is not a regular file"},
        {"a link to a file",
         [](const vztest::TestDir& d) {
             d.Write("victim", "keep");
             ::symlink(Native(d.File("victim")).constData(), Native(d.File("vizuzor.lock")).constData());
         },
         "is a link"},
        {"a link to nothing",
         [](const vztest::TestDir& d) {
             ::symlink(Native(d.File("made-by-link")).constData(), Native(d.File("vizuzor.lock")).constData());
         },
         "is a link"},
        {"a folder", [](const vztest::TestDir& d) { QDir(d.Path()).mkdir("vizuzor.lock"); }, "is not a regular file"},
        {"another user's file",
         [](const vztest::TestDir& d) {
             d.Write("vizuzor.lock", "");
             EXPECT_EQ(::chown(Native(d.File("vizuzor.lock")).constData(), Stranger, Stranger), 0);
         },
         "belongs to another user", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.RootOnly && ::geteuid() != 0) {
            // Leaves out this one case. GTEST_SKIP would return from the whole test and drop
            // whatever cases came after it.
            std::printf("skipped \"%s\": only root can plant another user's file\n", c.What);
            continue;
        }
        vztest::TestDir dir;
        c.Plant(dir);
        vz::TInstanceLock lock(dir.File("vizuzor.lock"));
        // Acquire says the program may start, Held says whether the lock is really had. With an
        // unusable lock file the start goes ahead without one, and Problem gives the reason.
        EXPECT_TRUE(lock.Acquire());
        EXPECT_FALSE(lock.Held());
        EXPECT_TRUE(lock.Problem().contains(c.Problem)) << lock.Problem().toStdString();
        // Nothing written through a link, nothing made at its end.
        EXPECT_EQ(dir.Read("victim"), QFileInfo::exists(dir.File("victim")) ? "keep" : "");
        EXPECT_FALSE(QFileInfo::exists(dir.File("made-by-link")));
    }
}

// Two raw clients check the exact refusal lines, then HandOverToRunning shows what a real second
// start makes of them, all against one server.
TEST(Oneinst, OversizedAndForeignMessagesAreRefusedAndTheSecondStartSaysWhy)
{
    vztest::TestDir runtime;
    const QString sock = runtime.File("vizuzor.sock");
    vz::TInstanceServer server;
    ASSERT_TRUE(server.Listen(sock));
    QSignalSpy given(&server, &vz::TInstanceServer::PathsGiven);

    QByteArray overAnswer, foreignAnswer;
    vz::THandOverResult tooMany, fine;
    WhileServing([&] {
        const QByteArray over = "vizuzor-paths 1\n/" + QByteArray(vz::MaxHandOverBytes + 100, 'x');
        int fd = ConnectTo(sock);
        // The server may refuse and close while this is still sending; SendAndRead then stops
        // sending and still picks up the answer.
        overAnswer = SendAndRead(fd, over, 64 * 1024);
        ::close(fd);
        fd = ConnectTo(sock);
        foreignAnswer = SendAndRead(fd, QByteArray("GET / HTTP/1.0\r\n\r\n"));
        ::close(fd);
        // Each path has 101 characters before its number, so 12000 of them are over 1.2 million
        // bytes, more than the 1 MiB allowed.
        QStringList paths;
        for (int i = 0; i < 12000; ++i)
            paths << "/" + QString(100, 'p') + QString::number(i);
        tooMany = vz::HandOverToRunning(paths, 5000, sock);
        // Comes last on purpose: the server has to be usable after three refusals. The single
        // signal expected below shows that the refused messages handed on no paths.
        fine = vz::HandOverToRunning({"/a/mob01"}, 5000, sock);
    });
    EXPECT_EQ(overAnswer, "refused: more than 1 MiB of paths\n");
    EXPECT_EQ(foreignAnswer, "refused: not a list of full paths\n");
    EXPECT_FALSE(tooMany.Ok);
    EXPECT_TRUE(tooMany.Why.contains("12000 paths are more than it takes")) << tooMany.Why.toStdString();
    EXPECT_TRUE(fine.Ok) << fine.Why.toStdString();
    EXPECT_TRUE(vztest::WaitFor([&] { return given.count() == 1; }));
    EXPECT_EQ(given.at(0).at(0).toStringList(), QStringList({"/a/mob01"}));
    EXPECT_EQ(server.Connections(), 0);
}

TEST(Oneinst, SlowAndIdleConnectionsDoNotStopTheNextStart)
{
    // Room for the idle connections on this side.
    rlimit lim {};
    ::getrlimit(RLIMIT_NOFILE, &lim);
    // Raises the soft limit as far as the hard one allows, but not above 4096.
    lim.rlim_cur = std::min<rlim_t>(lim.rlim_max, 4096);
    ::setrlimit(RLIMIT_NOFILE, &lim);
    // Keeps 200 descriptors back for the server's ends and everything else open. A limit of 4096
    // gives 2000 idle connections, one of 1024 gives 824.
    const int idle = int(std::min<rlim_t>(2000, lim.rlim_cur - 200));

    vztest::TestDir runtime;
    const QString sock = runtime.File("vizuzor.sock");
    vz::TInstanceServer server;
    ASSERT_TRUE(server.Listen(sock));
    QStringList got;
    QObject::connect(&server, &vz::TInstanceServer::PathsGiven, [&](const QStringList& p) { got += p; });
    // Sampled every 20 ms by the timer below: most is the highest number of connections seen at
    // once, and ticks grows only while the event loop runs.
    int most = 0, ticks = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        most = std::max(most, server.Connections());
        ++ticks;
    });
    watch.start(20);

    // A slow sender that keeps talking is heard out.
    QByteArray slowAnswer;
    WhileServing([&] {
        const int fd = ConnectTo(sock);
        // One byte every 15 ms: a message of about 29 bytes takes under half a second, well inside
        // both the silence limit and the limit for the whole message.
        slowAnswer = SendAndRead(fd, vz::EncodeHandOver({"/slow/mob01"}), 1, 15);
        ::close(fd);
    });
    EXPECT_EQ(slowAnswer, "taken\n");

    // Many connections that say nothing: a few are held, the rest told "busy"; the
    // loop goes on, and a later start gets through once the silent ones are dropped.
    std::vector<int> fds;
    vz::THandOverResult later;
    int ticksBefore = 0;
    // The sockets stay open in fds until the end of the test. Closing them here would free the
    // server's places at once, and its own dropping of silent connections would go untested.
    WhileServing([&] {
        for (int i = 0; i < idle; ++i)
            if (const int fd = ConnectTo(sock); fd >= 0)
                fds.push_back(fd);
        ticksBefore = ticks;
        // The 10 s allowed must outlast the 5 s of silence after which the server lets the idle
        // connections go.
        later = vz::HandOverToRunning({"/later/mob02"}, 10000, sock);
    });
    EXPECT_EQ(int(fds.size()), idle);
    EXPECT_TRUE(later.Ok) << later.Why.toStdString();
    EXPECT_GT(ticks, ticksBefore) << "the event loop stood still";
    EXPECT_EQ(most, vz::TInstanceServer::MaxConnections);
    EXPECT_TRUE(vztest::WaitFor([&] { return got.size() == 2; }));
    EXPECT_EQ(got, QStringList({"/slow/mob01", "/later/mob02"}));

    // Every idle connection was closed from the other end: told busy, or told it
    // was silent too long.
    int busy = 0, silent = 0;
    for (const int fd : fds) {
        char buf[64];
        // MSG_DONTWAIT keeps a connection that got no answer from hanging the test: recv gives -1,
        // said stays empty, neither count grows and the sum below comes out short.
        const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        const QByteArray said(buf, int(std::max<ssize_t>(n, 0)));
        busy += said == "busy\n";
        silent += said == "refused: nothing heard for 5 s\n";
        ::close(fd);
    }
    EXPECT_EQ(busy + silent, idle);
    // Those dropped for silence are exactly the ones that had a place; the others were turned away
    // as busy.
    EXPECT_EQ(silent, vz::TInstanceServer::MaxConnections);
    EXPECT_EQ(server.Connections(), 0);
}

TEST(Oneinst, ATrickleIsCutOffAndToldWhy)
{
    // The real times are 5 s of silence and 10 s for the whole message.
    vz::oneinstseam::SetTimes(600, 1500);
    vztest::TestDir runtime;
    const QString sock = runtime.File("vizuzor.sock");
    // Built between the two SetTimes calls, because the server takes its times when it is
    // constructed: the answers below still name 0.6 s and 1.5 s although the times are set back
    // before Listen.
    vz::TInstanceServer server;
    vz::oneinstseam::SetTimes(0, 0);
    ASSERT_TRUE(server.Listen(sock));
    QSignalSpy given(&server, &vz::TInstanceServer::PathsGiven);

    QByteArray trickled, silent;
    WhileServing([&] {
        // Runs beside the trickle so both limits are tested on one server at the same time. It is
        // joined before the work ends, since it writes to silent.
        std::thread quiet([&] {
            const int fd = ConnectTo(sock);
            silent = SendAndRead(fd, "vizuzor-paths 1\n/a");
            ::close(fd);
        });
        // A byte every 50 ms is never silent for long, but never ends either.
        const int fd = ConnectTo(sock);
        // 217 bytes at 50 ms each would need almost 11 s. No gap comes near the 0.6 s of silence,
        // so the 1.5 s limit on the whole message is what ends it, after some 30 bytes.
        trickled = SendAndRead(fd, "vizuzor-paths 1\n/" + QByteArray(200, 'x'), 1, 50);
        ::close(fd);
        quiet.join();
    });
    EXPECT_EQ(trickled, "refused: the paths took over 1.5 s\n");
    EXPECT_EQ(silent, "refused: nothing heard for 0.6 s\n");
    EXPECT_EQ(given.count(), 0);
    EXPECT_EQ(server.Connections(), 0);
}

TEST(Oneinst, NoPathsGoToAnotherUsersProgram)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run a listener as another user";
    vztest::TestDir dir;
    // The listener gives up root before it binds. It needs 0711 on the outer folder to pass
    // through and 0777 on this one to create its socket.
    QDir(dir.Path()).mkdir("open");
    ::chmod(Native(dir.Path()).constData(), 0711);
    ::chmod(Native(dir.File("open")).constData(), 0777);
    // The address is prepared before the fork, so the child has no need to allocate memory.
    const QByteArray path = Native(dir.File("open/vizuzor.sock"));
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    // The child writes a byte once it is listening. Without that wait the hand-over could come
    // before the socket exists and fail for the wrong reason.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Another user's listener: system calls only between fork and exit.
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The order matters: the group goes first, as it could not be changed once root is given
        // up, and bind comes after both so that the socket belongs to the other user.
        const bool ok = ::setgid(Stranger) == 0 && ::setuid(Stranger) == 0 &&
            ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd, 4) == 0;
        (void)!::write(ready[1], ok ? "y" : "n", 1);
        if (ok) {
            const int c = ::accept(fd, nullptr, nullptr);
            char buf[256];
            ssize_t n;
            bool heard = false;
            // Reads until the connection closes and notes whether any byte came. Exit code 0 means
            // connected but told nothing, 3 means something was sent, 1 means the setup failed.
            while ((n = ::read(c, buf, sizeof buf)) > 0)
                heard = true;
            ::_exit(heard ? 3 : 0);
        }
        ::_exit(1);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(ok, 'y');
    const vz::THandOverResult r = vz::HandOverToRunning({"/a/mob01"}, 3000, dir.File("open/vizuzor.sock"));
    int status = 0;
    // Returns once the hand-over has closed its connection, which ends the child's reading.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Why.contains("belongs to another user's program")) << r.Why.toStdString();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user's program heard the paths";
}

} // namespace
