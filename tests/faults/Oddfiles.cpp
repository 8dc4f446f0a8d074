// Things named like mobs that are no mob files: a FIFO, a socket, a folder, a device, a
// link that leads nowhere or round in a loop. They are listed as missing, never read (a
// FIFO cannot block the program), and mobtool refuses each at once, saying what it is.
// A folder whose name is not UTF-8 is reported as such, not as a missing file.
#include "Filekind.h"
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Mobverbs.h"
#include "Safesave.h"
#include "Testdir.h"
#include "Toolrun.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <ostream>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using vz::TFileKind;
using vztest::TestDir;

QByteArray Enc(const QString& p) { return QFile::encodeName(p); }

using vztest::Tool;
using vztest::TRun;

// Counts the progress displays a load starts.
struct TProgressCount {
    int Progress = 0;
    vz::TProgress Callbacks()
    {
        return {[this](const QString&) { ++Progress; }, {}, {}};
    }
};

// A program that blocks in a read is killed by the alarm instead of hanging the suite.
struct TWatchdog {
    TWatchdog() { ::alarm(30); }
    ~TWatchdog() { ::alarm(0); }
};

struct TOdd {
    const char* What;
    TFileKind Kind;
};

// Makes mob05 in dir of the given kind; the FIFO is held open for writing (with bytes
// waiting in it) through *fifoFd, so a reader that opened it would find data.
void MakeOdd(const TestDir& dir, TFileKind kind, int* fifoFd, int* sock)
{
    const QByteArray path = Enc(dir.File("mob05"));
    switch (kind) {
    case TFileKind::Fifo:
        ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
        *fifoFd = ::open(path.constData(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(*fifoFd, 0);
        ASSERT_EQ(::write(*fifoFd, "waiting", 7), 7);
        break;
    case TFileKind::Socket: {
        *sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
        ASSERT_EQ(::bind(*sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        break;
    }
    case TFileKind::Folder: ASSERT_TRUE(QDir().mkpath(dir.File("mob05"))); break;
    case TFileKind::Device: ASSERT_TRUE(QFile::link("/dev/zero", dir.File("mob05"))); break;
    case TFileKind::DanglingLink: ASSERT_TRUE(QFile::link(dir.File("gone"), dir.File("mob05"))); break;
    case TFileKind::LinkLoop:
        ASSERT_TRUE(QFile::link(dir.File("loop"), dir.File("mob05")));
        ASSERT_TRUE(QFile::link(dir.File("mob05"), dir.File("loop")));
        break;
    default: FAIL();
    }
}

TEST(OddFiles, ListedAsMissingNeverReadAndRefusedByMobtool)
{
    TWatchdog watchdog;
    const TOdd cases[] = {{"a FIFO", TFileKind::Fifo},
                          {"a socket", TFileKind::Socket},
                          {"a folder", TFileKind::Folder},
                          {"a device", TFileKind::Device},
                          {"a link that leads nowhere", TFileKind::DanglingLink},
                          {"a link that leads round in a loop", TFileKind::LinkLoop}};
    for (const TOdd& c : cases) {
        SCOPED_TRACE(c.What);
        TestDir dir;
        int fifoFd = -1, sock = -1;
        MakeOdd(dir, c.Kind, &fifoFd, &sock);
        EXPECT_EQ(vz::FileKindOf(dir.File("mob05")), c.Kind);
        EXPECT_EQ(vz::FileKindText(c.Kind), c.What);
        EXPECT_FALSE(vz::MobFileExists(dir.Path(), 5));
        EXPECT_FALSE(vz::ScanMobFiles(dir.Path())[5]);
        EXPECT_EQ(vz::OpenRegularFile(dir.File("mob05")), -1);

        {
            TProgressCount ui;
            vz::TMobData doc;
            doc.Units[1].Name = "Mine";
            const vz::TMobData before = doc;
            const vz::TFileResult r = vz::ReadMobFile(doc, 5, dir.Path(), ui.Callbacks());
            EXPECT_FALSE(r.Ok);
            EXPECT_TRUE(doc == before);
            // A loop is told as one; the others are no file to read.
            EXPECT_EQ(r.Caption + "|" + r.Message,
                      c.Kind == TFileKind::LinkLoop ? "File Load Error|mob05: a link that leads round in a loop"
                                                    : "File Load Error|Unable to find mob05");
            EXPECT_EQ(ui.Progress, 0);
        }

        const TRun show = Tool({"show", dir.Path(), "5"});
        EXPECT_EQ(show.Rc, vz::mobtool::ExitError);
        EXPECT_EQ(show.Err, "mobtool: " + dir.File("mob05") + ": " + c.What + ", not a mob file\n");
        EXPECT_TRUE(show.Out.isEmpty());
        EXPECT_EQ(Tool({"list", dir.Path()}).Out, QString()) << "a list of no mob file stays empty";

        if (fifoFd >= 0) {
            char buf[16];
            EXPECT_EQ(::read(fifoFd, buf, sizeof buf), 7) << "the FIFO was read";
            ::close(fifoFd);
        }
        if (sock >= 0)
            ::close(sock);
    }
}

TEST(OddFiles, RegularFilesAndLinksToThemAreMobs)
{
    TestDir dir;
    TestDir other;
    vz::TMobData doc;
    doc.Units[1].Name = "Linked";
    other.Write("real", vz::EncodeMob(doc));
    dir.Write("mob04", vz::EncodeMob(doc));
    ASSERT_TRUE(QFile::link(other.File("real"), dir.File("mob05")));
    EXPECT_EQ(vz::FileKindOf(dir.File("mob04")), TFileKind::Regular);
    EXPECT_EQ(vz::FileKindOf(dir.File("mob05")), TFileKind::LinkToRegular);
    EXPECT_EQ(vz::FileKindOf(dir.File("mob06")), TFileKind::Missing);
    const auto found = vz::ScanMobFiles(dir.Path());
    EXPECT_TRUE(found[4] && found[5] && !found[6]);
    vz::TMobData back;
    ASSERT_TRUE(vz::ReadMobFile(back, 5, dir.Path()).Ok);
    EXPECT_TRUE(back == doc);
}

// A folder name in bytes that are not UTF-8 reaches the program with U+FFFD in their
// place; the path then leads nowhere, and that is what is said.
TEST(OddFiles, AFolderNameThatIsNotUtf8IsSaidToBeSo)
{
    TestDir root;
    const QByteArray raw = Enc(root.Path()) + "/caf\xe9";
    ASSERT_EQ(::mkdir(raw.constData(), 0755), 0);
    vz::TMobData doc;
    {
        QFile f;
        const int fd = ::open((raw + "/mob05").constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const QByteArray image = vz::EncodeMob(doc);
        ASSERT_EQ(::write(fd, image.constData(), size_t(image.size())), image.size());
        ::close(fd);
    }
    const QString seen = QString::fromLocal8Bit(raw); // as the program gets it from argv or a listing
    ASSERT_TRUE(seen.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(vz::FileKindOf(seen), TFileKind::NotUtf8);
    EXPECT_EQ(vz::FileKindOf(vz::JoinPath(seen, "mob05")), TFileKind::NotUtf8);
    EXPECT_EQ(vz::NotUtf8Note(seen), ": its path holds a name that is not valid UTF-8");
    EXPECT_EQ(vz::FileKindOf(root.File("caf\u00e9")), TFileKind::Missing) << "a name that is just missing";
    EXPECT_EQ(vz::NotUtf8Note(root.File("gone")), QString());

    const QString expected = "mobtool: " + seen + ": its path holds a name that is not valid UTF-8\n";
    for (const QStringList& args : {QStringList {"show", seen, "5"}, QStringList {"list", seen}}) {
        const TRun r = Tool(args);
        EXPECT_EQ(r.Rc, vz::mobtool::ExitError);
        EXPECT_EQ(r.Err, expected);
    }
    // Nor can a mob be written into it.
    TestDir from;
    from.Write("mob05", vz::EncodeMob(doc));
    const TRun copy = Tool({"copy", from.Path(), "5", seen, "6"});
    EXPECT_EQ(copy.Rc, vz::mobtool::ExitError);
    EXPECT_EQ(copy.Err,
              "mobtool: cannot write " + vz::JoinPath(seen, "mob06") +
                  ": its path holds a name that is not valid UTF-8\n");
}

// mobtool's copy writes through the same writer as the editor: another user's link in
// a shared folder is refused with the writer's reason, and the file it leads to stays.
TEST(OddFiles, MobtoolDoesNotFollowAnotherUsersLinkInASharedFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of other users can be planted only as root (lchown)";
    TestDir from, shared, victim;
    ASSERT_EQ(Tool({"demo", from.Path()}).Rc, vz::mobtool::ExitOk);
    ASSERT_EQ(::chmod(Enc(shared.Path()).constData(), 01777), 0);
    victim.Write("config", "victim's");
    ASSERT_TRUE(QFile::link(victim.File("config"), shared.File("mob08")));
    ASSERT_EQ(::lchown(Enc(shared.File("mob08")).constData(), 65534, 65534), 0);
    const TRun r = Tool({"copy", from.Path(), "12", shared.Path(), "08"});
    EXPECT_EQ(r.Rc, vz::mobtool::ExitError);
    EXPECT_EQ(r.Err,
              "mobtool: cannot write " + shared.File("mob08") +
                  ": mob08 is a link owned by another user in a shared folder; not followed\n");
    EXPECT_EQ(victim.Read("config"), "victim's");
}

// mobtool says what a save could not keep on standard error, and counts it done.
TEST(OddFiles, MobtoolPrintsASaveWarningAndSucceeds)
{
    TestDir dir;
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, vz::mobtool::ExitOk);
    const QString target = vz::JoinPath(dir.Path(), "mob30");
    const QString other = dir.File("other-name");
    ASSERT_TRUE(vz::SaveFileBytes(target, "old").Ok);
    ASSERT_EQ(::link(Enc(target).constData(), Enc(other).constData()), 0);
    const TRun r = Tool({"copy", dir.Path(), "12", dir.Path(), "30"});
    EXPECT_EQ(r.Rc, vz::mobtool::ExitOk);
    EXPECT_EQ(r.Out, target + "\n");
    EXPECT_EQ(r.Err,
              "mobtool: warning: " + target +
                  " was saved as a new file: its other hard link still holds the old content.\n");
}

} // namespace
