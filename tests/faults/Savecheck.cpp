// A save that knows which file it replaces: the file is compared with the one expected
// right before the rename and, where the file system exchanges two names at once, the
// file taken out is compared again and put back when it is not the one expected. A
// write, a replacement, a removal or a new file by another program at either moment
// fails the save with ChangedOnDisk and keeps the other program's version; where the
// file system refuses the flags, the compare before the rename still catches what
// came before it.
#include "Mobdoc.h"
#include "Safesave.h"
#include "Safesaveseam.h"
#include "Testdir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <ostream>
#include <sys/wait.h>
#include <unistd.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using vz::saveseam::TStep;
using vztest::TestDir;

QByteArray Enc(const QString& p) { return QFile::encodeName(p); }

QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct TSeam {
    ~TSeam()
    {
        vz::saveseam::SetStepHook({});
        vz::saveseam::SetRenameCall({});
    }
};

// Whether this file system exchanges two names at once.
bool ExchangeWorks(const TestDir& dir)
{
    dir.Write("a", "a");
    dir.Write("b", "b");
    const bool ok = ::renameat2(AT_FDCWD, Enc(dir.File("a")).constData(), AT_FDCWD, Enc(dir.File("b")).constData(),
                                RENAME_EXCHANGE) == 0;
    QFile::remove(dir.File("a"));
    QFile::remove(dir.File("b"));
    return ok;
}

// A rename that refuses every flag, as a file system without them does.
void RefuseRenameFlags()
{
    vz::saveseam::SetRenameCall([](int dirFd, const char* from, const char* to, unsigned flags) {
        if (flags != 0) {
            errno = EINVAL;
            return -1;
        }
        return ::renameat(dirFd, from, dirFd, to);
    });
}

vz::TStillExpected Expecting(const vz::TFileIdentity& id)
{
    return [id](int fd) { return vz::IsSameFile(fd, id); };
}

enum class THow { InPlace, Replaced, Removed, Created };

const char* HowText(THow how)
{
    switch (how) {
    case THow::InPlace: return "rewritten in place";
    case THow::Replaced: return "replaced by a rename";
    case THow::Removed: return "removed";
    case THow::Created: return "created";
    }
    return "";
}

// What another program does to the target.
void OtherProgram(const TestDir& dir, THow how)
{
    switch (how) {
    case THow::InPlace: {
        const int fd = ::open(Enc(dir.File("mob05")).constData(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "other's", 7), 7);
        ::close(fd);
        break;
    }
    case THow::Replaced:
        dir.Write("other", "other's");
        ASSERT_EQ(::rename(Enc(dir.File("other")).constData(), Enc(dir.File("mob05")).constData()), 0);
        break;
    case THow::Removed: ASSERT_TRUE(QFile::remove(dir.File("mob05"))); break;
    case THow::Created: dir.Write("mob05", "other's"); break;
    }
}

TEST(SaveCheck, AChangeRightBeforeTheRenameKeepsTheOtherProgramsVersion)
{
    TestDir probe;
    const bool exchange = ExchangeWorks(probe);
    for (const bool flags : {true, false}) {
        if (flags && !exchange) {
            std::printf("note: this file system cannot exchange two names; only the compare is tested\n");
            continue;
        }
        for (const TStep at : {TStep::DataSynced, TStep::Checked}) {
            // Without the flags, what comes after the compare cannot be seen: that is
            // the rename's own moment.
            if (!flags && at == TStep::Checked)
                continue;
            for (const THow how : {THow::InPlace, THow::Replaced, THow::Removed, THow::Created}) {
                SCOPED_TRACE(std::string(HowText(how)) + (at == TStep::Checked ? " after the compare" : " before it") +
                             (flags ? "" : ", without the rename's flags"));
                TestDir dir;
                if (how != THow::Created)
                    dir.Write("mob05", "as read");
                const vz::TFileIdentity read = vz::ReadFileIdentity(dir.File("mob05"));
                TSeam seam;
                if (!flags)
                    RefuseRenameFlags();
                bool done = false;
                vz::saveseam::SetStepHook([&](TStep step, int) {
                    if (step == at && !done) {
                        done = true;
                        OtherProgram(dir, how);
                    }
                });
                const vz::TFileResult r = vz::SaveFileBytes(dir.File("mob05"), "mine", 0, {}, Expecting(read));
                EXPECT_TRUE(done);
                EXPECT_FALSE(r.Ok);
                EXPECT_TRUE(r.ChangedOnDisk);
                EXPECT_EQ(r.Error, "another program changed it while it was being saved; nothing was written");
                if (how == THow::Removed) {
                    EXPECT_EQ(Entries(dir.Path()), QStringList {});
                } else {
                    EXPECT_EQ(Entries(dir.Path()), QStringList {"mob05"});
                    EXPECT_EQ(dir.Read("mob05"), "other's");
                }
            }
        }
    }
}

// The file as expected, or no file as expected: saved, with nothing left beside it.
TEST(SaveCheck, TheExpectedFileIsReplaced)
{
    for (const bool flags : {true, false}) {
        for (const bool existed : {true, false}) {
            SCOPED_TRACE(std::string(existed ? "a file" : "no file") + (flags ? "" : ", without the rename's flags"));
            TestDir dir;
            if (existed)
                dir.Write("mob05", "as read");
            const vz::TFileIdentity read = vz::ReadFileIdentity(dir.File("mob05"));
            TSeam seam;
            if (!flags)
                RefuseRenameFlags();
            QList<TStep> steps;
            vz::saveseam::SetStepHook([&](TStep step, int) { steps << step; });
            const vz::TFileResult r = vz::SaveFileBytes(dir.File("mob05"), "mine", 0, {}, Expecting(read));
            ASSERT_TRUE(r.Ok) << r.Error.toStdString();
            EXPECT_EQ(dir.Read("mob05"), "mine");
            EXPECT_EQ(Entries(dir.Path()), QStringList {"mob05"});
            EXPECT_TRUE(steps.contains(TStep::Checked));
            EXPECT_EQ(steps.indexOf(TStep::Checked) + 1, steps.indexOf(TStep::Renamed));
        }
    }
}

// A file that cannot be read for the compare is a failure with its reason, never a
// change to ask about again and again. (Root reads every file: as root the save is
// made by the user nobody in a child.)
TEST(SaveCheck, AFileThatCannotBeReadForTheCompareFailsWithTheReason)
{
    TestDir dir;
    dir.Write("mob05", "as read");
    const vz::TFileIdentity read = vz::ReadFileIdentity(dir.File("mob05"));
    ASSERT_EQ(::chmod(Enc(dir.File("mob05")).constData(), 0200), 0);
    const auto save = [&] {
        const vz::TFileResult r = vz::SaveFileBytes(dir.File("mob05"), "mine", 0, {}, Expecting(read));
        return !r.Ok && !r.ChangedOnDisk && r.Error == "Permission denied";
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(save());
        return;
    }
    const uid_t nobody = 65534;
    ASSERT_EQ(::chown(Enc(dir.Path()).constData(), nobody, nobody), 0);
    ASSERT_EQ(::chown(Enc(dir.File("mob05")).constData(), nobody, nobody), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(3);
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3)
        GTEST_SKIP() << "cannot switch to the user nobody here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Entries(dir.Path()), QStringList {"mob05"});
}

} // namespace
