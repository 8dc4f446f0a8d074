// The safe save beyond atomicity: the folder is synced after the rename and a failed
// sync is a warning; the temporary file is named for its target and never outlives a
// failure; leftovers of killed saves go, everything else stays; the old file's mode,
// owner, group and extended attributes are kept, and what cannot be is said; paths
// and names too long for a save are refused with the limit.
#include "Filekind.h"
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Safesave.h"
#include "Safesaveseam.h"
#include "Testdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using vz::saveseam::TStep;
using vztest::TestDir;

QByteArray Enc(const QString& p) { return QFile::encodeName(p); }

struct stat StatOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(Enc(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// Removes the seam's hooks when the test ends.
struct TSeam {
    ~TSeam()
    {
        vz::saveseam::SetStepHook({});
        vz::saveseam::SetSyncCall({});
    }
};

QString FdPath(int fd) { return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)); }

QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(SaveSync, FileThenFolderAreSyncedAroundTheRename)
{
    TestDir dir;
    dir.Write("mob05", "old");
    TSeam seam;
    QStringList events;
    const struct stat folder = StatOf(dir.Path());
    vz::saveseam::SetSyncCall([&](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        if (S_ISDIR(st.st_mode))
            events << (st.st_ino == folder.st_ino && st.st_dev == folder.st_dev ? "sync folder" : "sync other folder");
        else
            events << "sync file " + QFileInfo(FdPath(fd)).fileName();
        return ::fsync(fd);
    });
    vz::saveseam::SetStepHook([&](TStep s, int) {
        if (s == TStep::Renamed)
            events << "renamed";
    });
    const vz::TFileResult r = vz::SaveFileBytes(dir.File("mob05"), "new");
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_TRUE(r.Warning.isEmpty()) << r.Warning.toStdString();
    ASSERT_EQ(events.size(), 3) << events.join(", ").toStdString();
    EXPECT_TRUE(QRegularExpression("^sync file \\.mob05\\.vizuzor-[A-Za-z0-9]{6}$").match(events[0]).hasMatch())
        << events[0].toStdString();
    EXPECT_EQ(events.mid(1), (QStringList {"renamed", "sync folder"}));
    EXPECT_EQ(dir.Read("mob05"), "new");
}

TEST(SaveSync, AFailedFolderSyncIsAWarningOfASaveDone)
{
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "replacing a file" : "a new file");
        TestDir dir;
        if (existed)
            dir.Write("mob05", "old");
        TSeam seam;
        vz::saveseam::SetSyncCall([](int fd) {
            struct stat st {};
            ::fstat(fd, &st);
            if (S_ISDIR(st.st_mode)) {
                errno = EIO;
                return -1;
            }
            return ::fsync(fd);
        });
        const vz::TFileResult r = vz::SaveFileBytes(dir.File("mob05"), "new");
        EXPECT_TRUE(r.Ok);
        EXPECT_EQ(r.Warning,
                  dir.File("mob05") +
                      " was saved, but its folder could not be synced (Input/output error): the save may "
                      "not survive a power loss.");
        EXPECT_EQ(dir.Read("mob05"), "new");
        EXPECT_EQ(Entries(dir.Path()), QStringList {"mob05"});
    }
}

// Every failure this process sees removes the temporary file and keeps the old one.
TEST(SaveTemp, RemovedOnEveryFailure)
{
    enum TFail { Write, DataSync, Rename };
    for (const TFail fail : {Write, DataSync, Rename}) {
        SCOPED_TRACE(int(fail));
        TestDir dir;
        const QByteArray old(20000, 'o');
        dir.Write("mob05", old);
        TSeam seam;
        rlimit saved {};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_IGN);
        QString tempName;
        vz::saveseam::SetStepHook([&](TStep s, int fd) {
            if (s == TStep::Created) {
                tempName = FdPath(fd);
                if (fail == Write) {
                    rlimit small = saved;
                    small.rlim_cur = 10000;
                    ::setrlimit(RLIMIT_FSIZE, &small);
                }
            }
            if (s == TStep::DataSynced && fail == Rename) {
                // The target's name is taken by a folder that holds a file.
                QFile::remove(dir.File("mob05"));
                QDir().mkpath(dir.File("mob05/inside"));
            }
        });
        if (fail == DataSync)
            vz::saveseam::SetSyncCall([](int) {
                errno = EIO;
                return -1;
            });
        const vz::TFileResult r = vz::SaveFileBytes(dir.File("mob05"), QByteArray(44500, 'n'), 4500);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_FALSE(r.Ok);
        EXPECT_FALSE(r.Error.isEmpty());
        EXPECT_NE(r.Error, "Unknown error");
        EXPECT_EQ(QFileInfo(tempName).path(), dir.Path());
        EXPECT_TRUE(QFileInfo(tempName).fileName().startsWith(".mob05.vizuzor-")) << tempName.toStdString();
        EXPECT_FALSE(QFileInfo::exists(tempName)) << "temporary file left behind";
        EXPECT_EQ(Entries(dir.Path()), QStringList {"mob05"});
        if (fail != Rename)
            EXPECT_EQ(dir.Read("mob05"), old);
    }
}

// A leftover of a killed save goes with the next save of its target; a running
// save's file (locked) and every other name, however similar, stay.
TEST(SaveLeftovers, OnlyUnlockedTemporaryFilesOfTheSameTargetAreRemoved)
{
    TestDir dir;
    TestDir elsewhere;
    dir.Write("mob05", "old");
    dir.Write(".mob05.vizuzor-Ab12Cd", "partial"); // killed
    dir.Write(".mob05.vizuzor-zz99ZZ", QByteArray(44500, 'x')); // killed after its last write
    dir.Write(".mob05.vizuzor-Run123", "a running save");
    const int running = ::open(Enc(dir.File(".mob05.vizuzor-Run123")).constData(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    const QStringList foreign = {".mob05.vizuzor-ABC",     ".mob05.vizuzor-ABCDEFG", ".mob06.vizuzor-ABCDEF",
                                 "mob05.vizuzor-ABCDEF",   ".mob05.vizuzor-AB-DEF",  ".MOB05.vizuzor-ABCDEF",
                                 ".mob05.vizuzor-ABCDEF~", ".mob05.backup-ABCDEF"};
    for (const QString& name : foreign)
        dir.Write(name, "not ours");
    QDir().mkpath(dir.File(".mob05.vizuzor-Folder"));
    elsewhere.Write("target", "kept");
    ASSERT_TRUE(QFile::link(elsewhere.File("target"), dir.File(".mob05.vizuzor-Link12")));
    ASSERT_EQ(::mkfifo(Enc(dir.File(".mob05.vizuzor-Fifo12")).constData(), 0600), 0);

    const vz::TFileResult r = vz::SaveFileBytes(dir.File("mob05"), "new");
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    ::close(running);

    QStringList expected = foreign;
    expected << "mob05"
             << ".mob05.vizuzor-Run123"
             << ".mob05.vizuzor-Folder"
             << ".mob05.vizuzor-Link12"
             << ".mob05.vizuzor-Fifo12";
    expected.sort();
    EXPECT_EQ(Entries(dir.Path()), expected);
    for (const QString& name : foreign)
        EXPECT_EQ(dir.Read(name), "not ours") << name.toStdString();
    EXPECT_EQ(elsewhere.Read("target"), "kept");
    EXPECT_EQ(dir.Read("mob05"), "new");
    // Once that save has ended, its file is a leftover too.
    ASSERT_TRUE(vz::SaveFileBytes(dir.File("mob05"), "newer").Ok);
    EXPECT_FALSE(QFile::exists(dir.File(".mob05.vizuzor-Run123")));
}

// A child that holds a lock on path until it is told to end: the lock of another
// process, as a running program would hold it.
struct TLockHolder {
    pid_t Pid = -1;
    int Go[2] {-1, -1};
    TLockHolder(const QString& path, const std::function<bool(int fd)>& lock)
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(Go) != 0)
            return;
        Pid = ::fork();
        if (Pid == 0) {
            const int fd = ::open(Enc(path).constData(), O_RDWR);
            const char ok = fd >= 0 && lock(fd) ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(Go[0], &c, 1);
            ::_exit(0);
        }
        char ok = 'n';
        (void)!::read(ready[0], &ok, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        if (ok != 'y')
            Pid = -1;
    }
    ~TLockHolder()
    {
        (void)!::write(Go[1], "x", 1);
        if (Pid > 0)
            ::waitpid(Pid, nullptr, 0);
        ::close(Go[0]);
        ::close(Go[1]);
    }
};

bool RecordLock(int fd, int cmd, short type)
{
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    return ::fcntl(fd, cmd, &l) == 0;
}

// A leftover is removed only when it is the saving user's own and no process holds a
// lock of any kind on it: a record lock of a process or of an open file, for reading
// or writing, or a shared whole-file lock.
TEST(SaveLeftovers, AnotherUsersAndLockedOnesAreKept)
{
    const std::pair<const char*, std::function<bool(int)>> locks[] = {
        {"a record lock for writing", [](int fd) { return RecordLock(fd, F_SETLK, F_WRLCK); }},
        {"a record lock for reading", [](int fd) { return RecordLock(fd, F_SETLK, F_RDLCK); }},
        {"an open file's record lock", [](int fd) { return RecordLock(fd, F_OFD_SETLK, F_WRLCK); }},
        {"a shared whole-file lock", [](int fd) { return ::flock(fd, LOCK_SH) == 0; }}};
    for (const auto& [what, lock] : locks) {
        SCOPED_TRACE(what);
        TestDir dir;
        dir.Write("mob05", "old");
        dir.Write(".mob05.vizuzor-Lock12", "held");
        TLockHolder holder(dir.File(".mob05.vizuzor-Lock12"), lock);
        ASSERT_GT(holder.Pid, 0) << "the lock could not be taken";
        ASSERT_TRUE(vz::SaveFileBytes(dir.File("mob05"), "new").Ok);
        EXPECT_EQ(dir.Read(".mob05.vizuzor-Lock12"), "held");
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "a leftover of another user can be made only as root";
    TestDir dir;
    dir.Write("mob05", "old");
    dir.Write(".mob05.vizuzor-Other1", "another user's");
    ASSERT_EQ(::chown(Enc(dir.File(".mob05.vizuzor-Other1")).constData(), 65534, 65534), 0);
    ASSERT_TRUE(vz::SaveFileBytes(dir.File("mob05"), "new").Ok);
    EXPECT_EQ(dir.Read(".mob05.vizuzor-Other1"), "another user's");
    // Once it is the saver's own and free, it goes.
    ASSERT_EQ(::chown(Enc(dir.File(".mob05.vizuzor-Other1")).constData(), 0, 0), 0);
    ASSERT_TRUE(vz::SaveFileBytes(dir.File("mob05"), "newer").Ok);
    EXPECT_EQ(Entries(dir.Path()), QStringList {"mob05"});
}

// The mob list never shows a temporary file, whatever its state.
TEST(SaveLeftovers, AreNoMobs)
{
    TestDir dir;
    dir.Write(".mob05.vizuzor-Ab12Cd", QByteArray(44500, 'x'));
    const auto found = vz::ScanMobFiles(dir.Path());
    EXPECT_EQ(std::count(found.begin(), found.end(), true), 0);
}

struct TMeta {
    mode_t Mode;
    uid_t Uid;
    gid_t Gid;
};

TEST(SaveMetadata, ModeOwnerAndGroupKeptAsRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "owner and group can be kept only by root; this test runs as uid " << ::geteuid();
    const TMeta cases[] = {
        {0444, 0, 0}, // read-only: root's save must not make it writable
        {0640, 1000, 1000}, // a user's file saved by root stays theirs
        {0600, 65534, 65534}, // private
        {04750, 1000, 100}, // set-id bits survive the change of owner
        {02644, 0, 1000},
    };
    for (const TMeta& c : cases) {
        SCOPED_TRACE(std::to_string(c.Mode) + " " + std::to_string(c.Uid) + ":" + std::to_string(c.Gid));
        TestDir dir;
        dir.Write("mob05", "old");
        const QByteArray path = Enc(dir.File("mob05"));
        ASSERT_EQ(::chown(path.constData(), c.Uid, c.Gid), 0);
        ASSERT_EQ(::chmod(path.constData(), c.Mode), 0);
        const ino_t before = StatOf(dir.File("mob05")).st_ino;
        const vz::TFileResult r = vz::SaveFileBytes(dir.File("mob05"), "new");
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        EXPECT_TRUE(r.Warning.isEmpty()) << r.Warning.toStdString();
        const struct stat st = StatOf(dir.File("mob05"));
        EXPECT_NE(st.st_ino, before) << "not replaced";
        EXPECT_EQ(st.st_mode & 07777, c.Mode);
        EXPECT_EQ(st.st_uid, c.Uid);
        EXPECT_EQ(st.st_gid, c.Gid);
        EXPECT_EQ(dir.Read("mob05"), "new");
    }
}

// One ACL entry for user 1000 besides the usual three and the mask, in the kernel's
// xattr form.
QByteArray AclWithUser1000()
{
    QByteArray acl;
    auto put32 = [&](uint32_t v) { acl.append(reinterpret_cast<const char*>(&v), 4); };
    auto entry = [&](uint16_t tag, uint16_t perm, uint32_t id) {
        acl.append(reinterpret_cast<const char*>(&tag), 2);
        acl.append(reinterpret_cast<const char*>(&perm), 2);
        put32(id);
    };
    put32(2); // version
    entry(0x01, 6, uint32_t(-1)); // owner rw
    entry(0x02, 6, 1000); // user 1000 rw
    entry(0x04, 4, uint32_t(-1)); // group r
    entry(0x10, 6, uint32_t(-1)); // mask rw
    entry(0x20, 0, uint32_t(-1)); // others none
    return acl;
}

QByteArray Xattr(const QString& path, const char* name)
{
    char buf[1024];
    const ssize_t n = ::lgetxattr(Enc(path).constData(), name, buf, sizeof buf);
    return n < 0 ? QByteArray("<none>") : QByteArray(buf, n);
}

TEST(SaveMetadata, ExtendedAttributesAndAccessListKept)
{
    TestDir dir;
    dir.Write("mob05", "old");
    const QByteArray path = Enc(dir.File("mob05"));
    const QByteArray acl = AclWithUser1000();
    if (::setxattr(path.constData(), "user.vizuzor.note", "kept", 4, 0) != 0)
        GTEST_SKIP() << "no user extended attributes on this file system: " << std::strerror(errno);
    const bool hasAcl = ::setxattr(path.constData(), "system.posix_acl_access", acl.constData(), acl.size(), 0) == 0;
    const QByteArray aclBefore = Xattr(dir.File("mob05"), "system.posix_acl_access");
    const vz::TFileResult r = vz::SaveFileBytes(dir.File("mob05"), "new");
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_TRUE(r.Warning.isEmpty()) << r.Warning.toStdString();
    EXPECT_EQ(Xattr(dir.File("mob05"), "user.vizuzor.note"), "kept");
    if (!hasAcl)
        GTEST_SKIP() << "no access control lists on this file system";
    EXPECT_EQ(Xattr(dir.File("mob05"), "system.posix_acl_access"), aclBefore);
    EXPECT_EQ(StatOf(dir.File("mob05")).st_mode & 0777, 0660u) << "the mode follows the list's mask";
}

TEST(SaveMetadata, ACutHardLinkIsReported)
{
    const std::pair<int, const char*> cases[] = {
        {1, " was saved as a new file: its other hard link still holds the old content."},
        {2, " was saved as a new file: its 2 other hard links still hold the old content."}};
    for (const auto& [links, text] : cases) {
        TestDir dir;
        dir.Write("mob05", "old");
        for (int i = 0; i < links; ++i)
            ASSERT_EQ(
                ::link(Enc(dir.File("mob05")).constData(), Enc(dir.File("backup" + QString::number(i))).constData()),
                0);
        const vz::TFileResult r = vz::SaveFileBytes(dir.File("mob05"), "new");
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        EXPECT_EQ(r.Warning, dir.File("mob05") + text);
        EXPECT_EQ(dir.Read("mob05"), "new");
        EXPECT_EQ(dir.Read("backup0"), "old");
        // The next save has nothing more to say.
        EXPECT_TRUE(vz::SaveFileBytes(dir.File("mob05"), "newer").Warning.isEmpty());
    }
}

// A save made by another user in a forked child: its Ok (exit status), warning and error.
struct TUserSave {
    bool Ran = false;
    bool Ok = false;
    QString Warning;
    QString Error;
};

TUserSave SaveAsNobody(const QString& path, uid_t uid)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(3);
        const vz::TFileResult r = vz::SaveFileBytes(path, "theirs");
        const QByteArray w = (r.Warning + QChar(0x1f) + r.Error).toUtf8();
        (void)!::write(fds[1], w.constData(), size_t(w.size()));
        ::_exit(r.Ok ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray text;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    TUserSave out;
    out.Ran = WIFEXITED(status) && WEXITSTATUS(status) != 3;
    out.Ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const QStringList parts = QString::fromUtf8(text).split(QChar(0x1f));
    out.Warning = parts.value(0);
    out.Error = parts.value(1);
    return out;
}

TEST(SaveMetadata, AsANormalUserModeKeptAndAnOwnerThatCannotBeIsReported)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "switching to the user nobody needs root";
    const uid_t nobody = 65534;
    TestDir root;
    ::chmod(Enc(root.Path()).constData(), 0711);
    const QString dir = root.File("nobodys");
    QDir().mkpath(dir);
    ASSERT_EQ(::chown(Enc(dir).constData(), nobody, nobody), 0);

    const QString own = vz::JoinPath(dir, "mob05");
    QFile(own).open(QIODevice::WriteOnly);
    ASSERT_EQ(::chown(Enc(own).constData(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(Enc(own).constData(), 0604), 0);
    TUserSave s = SaveAsNobody(own, nobody);
    if (!s.Ran)
        GTEST_SKIP() << "cannot switch to the user nobody here";
    EXPECT_TRUE(s.Ok);
    EXPECT_TRUE(s.Warning.isEmpty()) << s.Warning.toStdString();
    EXPECT_EQ(StatOf(own).st_mode & 07777, 0604u);
    EXPECT_EQ(StatOf(own).st_uid, nobody);

    // Root's file, writable by all, in nobody's folder: saved, but it now belongs to
    // nobody, and the save says so.
    const QString roots = vz::JoinPath(dir, "mob06");
    QFile(roots).open(QIODevice::WriteOnly);
    ASSERT_EQ(::chmod(Enc(roots).constData(), 0666), 0);
    s = SaveAsNobody(roots, nobody);
    EXPECT_TRUE(s.Ok);
    EXPECT_EQ(s.Warning, roots + " was saved, but its owner and its group could not be kept.");
    EXPECT_EQ(StatOf(roots).st_mode & 07777, 0666u);

    // A file nobody may not write stays as it is.
    const QString readOnly = vz::JoinPath(dir, "mob07");
    QFile(readOnly).open(QIODevice::WriteOnly);
    ASSERT_EQ(::chown(Enc(readOnly).constData(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(Enc(readOnly).constData(), 0444), 0);
    s = SaveAsNobody(readOnly, nobody);
    EXPECT_FALSE(s.Ok);
    EXPECT_EQ(QFileInfo(readOnly).size(), 0);
    EXPECT_EQ(Entries(dir), (QStringList {"mob05", "mob06", "mob07"}));
}

// A path made of folders of 200 characters, to exactly length characters in all.
QString LongPath(const TestDir& root, int length, const QString& name)
{
    QString dir = root.Path();
    while (dir.size() + 1 + 200 + 1 + name.size() <= length)
        dir += "/" + QString(200, 'd');
    const int last = length - int(dir.size()) - 2 - int(name.size());
    if (last > 0)
        dir += "/" + QString(last, 'e');
    QDir().mkpath(dir);
    return dir + "/" + name;
}

TEST(SaveLimits, LongPathsSaveOrNameTheLimit)
{
    TestDir root;
    const QString at4090 = LongPath(root, 4090, "mob05");
    ASSERT_EQ(at4090.size(), 4090);
    const vz::TFileResult r = vz::SaveFileBytes(at4090, "new");
    ASSERT_TRUE(r.Ok) << "a path the system takes must save: " << r.Error.toStdString();
    QFile back(at4090);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), "new");
    EXPECT_EQ(Entries(QFileInfo(at4090).path()), QStringList {"mob05"});

    const QString tooLong = QFileInfo(at4090).path() + "/" + QString(20, 'x');
    ASSERT_GT(tooLong.size(), 4095);
    const vz::TFileResult longPath = vz::SaveFileBytes(tooLong, "new");
    EXPECT_FALSE(longPath.Ok);
    EXPECT_EQ(longPath.Error, "the path is longer than the system's limit of 4095 bytes");

    const QString longName = root.File(QString(245, 'n'));
    const vz::TFileResult name = vz::SaveFileBytes(longName, "new");
    EXPECT_FALSE(name.Ok);
    EXPECT_EQ(name.Error,
              "the file name is too long for the temporary file of a safe save (261 bytes with it; the "
              "limit for a name is 255)");
    EXPECT_FALSE(QFile::exists(longName));
}

// A link is followed: the file it leads to is replaced, the link stays a link.
TEST(SaveLinks, TheFileALinkLeadsToIsReplaced)
{
    TestDir dir;
    TestDir other;
    other.Write("real", "old");
    ASSERT_TRUE(QFile::link(other.File("real"), dir.File("mob05")));
    const vz::TFileResult r = vz::SaveFileBytes(dir.File("mob05"), "new");
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_TRUE(QFileInfo(dir.File("mob05")).isSymLink());
    EXPECT_EQ(other.Read("real"), "new");
    EXPECT_EQ(Entries(other.Path()), QStringList {"real"});
}

// A save follows a link only where the system's rule for protected links would: in a
// sticky folder that everyone may write to, only the saver's own links and those of
// the folder's owner. Another user's link there is refused with nothing written,
// whether it leads to a file or to a name where a new file would be made.
TEST(SaveLinks, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of other users can be planted only as root (lchown)";
    const uid_t user = 65534, third = 65533;
    struct TCase {
        const char* What;
        uid_t FolderOwner;
        mode_t FolderMode;
        uid_t LinkOwner;
        uid_t Saver;
        bool Followed;
    };
    const TCase cases[] = {
        {"root saves through a user's link", 0, 01777, user, 0, false},
        {"a user saves through a third user's link", 0, 01777, third, user, false},
        {"the folder owner's link", user, 01777, user, 0, true},
        {"the saver's own link", 0, 01777, 0, 0, true},
        {"a user's own link", 0, 01777, user, user, true},
        {"another user's link in a folder that is not sticky", 0, 0777, user, 0, true},
        {"another user's link in a sticky folder only its owner may write", 0, 01755, user, 0, true}};
    for (const bool newFile : {false, true}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (newFile ? ", to a new file" : ", to a file"));
            TestDir root;
            ::chmod(Enc(root.Path()).constData(), 0755);
            const QString shared = root.File("shared"), victim = root.File("private");
            ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(victim));
            ASSERT_EQ(::chown(Enc(shared).constData(), c.FolderOwner, c.FolderOwner), 0);
            ASSERT_EQ(::chmod(Enc(shared).constData(), c.FolderMode), 0);
            // The victim's folder and file are open to all, so only the rule stands
            // between the save and them.
            ASSERT_EQ(::chmod(Enc(victim).constData(), 0777), 0);
            const QString target = vz::JoinPath(victim, "config");
            if (!newFile) {
                QFile f(target);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("victim's");
                f.close();
                ASSERT_EQ(::chmod(Enc(target).constData(), 0666), 0);
            }
            const QString link = vz::JoinPath(shared, "mob08");
            ASSERT_TRUE(QFile::link(target, link));
            ASSERT_EQ(::lchown(Enc(link).constData(), c.LinkOwner, c.LinkOwner), 0);

            vz::TFileResult r;
            if (c.Saver == 0) {
                r = vz::SaveFileBytes(link, "theirs");
            } else {
                const TUserSave u = SaveAsNobody(link, c.Saver);
                if (!u.Ran)
                    GTEST_SKIP() << "cannot switch to another user here";
                r.Ok = u.Ok;
                r.Error = u.Error;
            }
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            if (c.Followed) {
                EXPECT_TRUE(r.Ok) << r.Error.toStdString();
                EXPECT_EQ(QFileInfo(target).size(), 6) << "the file the link leads to was not replaced";
                continue;
            }
            EXPECT_FALSE(r.Ok);
            EXPECT_EQ(r.Error, "mob08 is a link owned by another user in a shared folder; not followed");
            EXPECT_EQ(Entries(victim), newFile ? QStringList {} : QStringList {"config"});
            if (!newFile) {
                QFile f(target);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), "victim's");
            }
            EXPECT_EQ(Entries(shared), QStringList {"mob08"});
        }
    }
}

// The editor's Save and Move To and mobtool write mobs through WriteMobFile, whose
// failure names the path and the writer's reason; a loop of links is called a loop.
TEST(SaveLinks, RefusalsAndLoopsReachTheMobWritersMessage)
{
    TestDir dir;
    ASSERT_TRUE(QFile::link(dir.File("mob09"), dir.File("mob08")));
    ASSERT_TRUE(QFile::link(dir.File("mob08"), dir.File("mob09")));
    const vz::TFileResult loop = vz::WriteMobFile(vz::TMobData {}, 8, dir.Path());
    EXPECT_FALSE(loop.Ok);
    EXPECT_EQ(loop.Message, "Unable to save " + dir.File("mob08") + "\nit is a link that leads round in a loop");
    EXPECT_EQ(vz::FileKindOf(dir.File("mob08")), vz::TFileKind::LinkLoop);
    if (::geteuid() != 0)
        GTEST_SKIP() << "links of other users can be planted only as root (lchown)";
    TestDir shared, other;
    ASSERT_EQ(::chmod(Enc(shared.Path()).constData(), 01777), 0);
    other.Write("mob08", "old");
    ASSERT_TRUE(QFile::link(other.File("mob08"), shared.File("mob08")));
    ASSERT_EQ(::lchown(Enc(shared.File("mob08")).constData(), 65534, 65534), 0);
    const vz::TFileResult r = vz::WriteMobFile(vz::TMobData {}, 8, shared.Path());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Caption, "File Save Error");
    EXPECT_EQ(r.Message,
              "Unable to save " + shared.File("mob08") +
                  "\nmob08 is a link owned by another user in a shared folder; not followed");
    EXPECT_EQ(other.Read("mob08"), "old");
}

TEST(SaveOddTargets, AreRefusedWithWhatTheyAre)
{
    TestDir dir;
    ASSERT_EQ(::mkfifo(Enc(dir.File("mob05")).constData(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray sp = Enc(dir.File("mob06"));
    std::strncpy(addr.sun_path, sp.constData(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::pair<const char*, const char*> cases[] = {{"mob05", "it is a FIFO, not a file"},
                                                         {"mob06", "it is a socket, not a file"}};
    for (const auto& [name, error] : cases) {
        const vz::TFileResult r = vz::SaveFileBytes(dir.File(name), "new");
        EXPECT_FALSE(r.Ok) << name;
        EXPECT_EQ(r.Error, error);
    }
    ::close(sock);
    EXPECT_EQ(Entries(dir.Path()), (QStringList {"mob05", "mob06"}));
}

} // namespace
