// The real mobtool program's standard output and -o targets: a write that fails is
// told with status 2 (a full device, a closed descriptor, a full file system), a
// broken pipe ends it quietly as any Unix tool, and -o writes into what is not a
// regular file. Names that cannot be read, or are not UTF-8, are told as such.
#include "Testdir.h"
#include "Tinydisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Mobtool = QStringLiteral(VZ_TEST_MOBTOOL);
const QString Full = QStringLiteral("mobtool: cannot write standard output: ");

struct TRan {
    int Rc = -1;
    QByteArray Out, Err;
};

// A shell line run by bash with $M the program and $D the folder.
TRan Shell(const QString& line, const QString& dir, const QString& stdoutFile = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("M", Mobtool);
    env.insert("D", dir);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir);
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    p.start("bash", {"-c", line});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

class Output : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Shell("\"$M\" demo \"$D\"", dir_.Path()).Rc, 0); }
    TRan Run(const QString& line, const QString& stdoutFile = QString()) const
    {
        return Shell(line, dir_.Path(), stdoutFile);
    }
    vztest::TestDir dir_;
};

TEST_F(Output, AWriteThatFailsIsToldWithStatus2)
{
    // Each verb's standard output: a full device, a closed descriptor.
    const struct {
        const char* Line;
        const char* Reason;
    } cases[] = {
        {"\"$M\" export \"$D\" 12 > /dev/full", "No space left on device"},
        {"\"$M\" list \"$D\" > /dev/full", "No space left on device"},
        {"\"$M\" --version > /dev/full", "No space left on device"},
        {"\"$M\" table export \"$D\" 12 units -o - > /dev/full", "No space left on device"},
        {"\"$M\" export \"$D\" 12 >&-", "Bad file descriptor"},
        {"\"$M\" show \"$D\" 12 >&-", "Bad file descriptor"},
        {"\"$M\" copy \"$D\" 12 \"$D\" 30 >&-", "Bad file descriptor"},
    };
    for (const auto& c : cases) {
        const TRan r = Run(c.Line);
        EXPECT_EQ(r.Rc, 2) << c.Line;
        EXPECT_EQ(r.Err, (Full + c.Reason + "\n").toUtf8()) << c.Line;
    }
    // With standard output closed, the mob is still written where it was asked, and
    // nothing meant for the terminal lands in it.
    EXPECT_EQ(dir_.Read("mob30"), dir_.Read("mob12"));
    // -o names of a descriptor that fails say which.
    const TRan named = Run("\"$M\" export \"$D\" 12 -o /dev/stdout > /dev/full");
    EXPECT_EQ(named.Rc, 2);
    EXPECT_EQ(named.Err, (Full + "No space left on device\n").toUtf8());
    const TRan fd = Run("\"$M\" export \"$D\" 12 -o /dev/fd/7");
    EXPECT_EQ(fd.Rc, 2);
    EXPECT_EQ(fd.Err, "mobtool: cannot write /dev/fd/7: Bad file descriptor\n");
}

TEST_F(Output, AFullFileSystemIsToldWithStatus2)
{
    vztest::TinyDisk disk(dir_.File("tiny"), 64);
    if (!disk.Mounted())
        GTEST_SKIP() << "no small file system here: " << disk.Why().toStdString();
    disk.Fill("filler", 8);
    const TRan r = Run("\"$M\" export \"$D\" 12", disk.Path() + "/out.json");
    EXPECT_EQ(r.Rc, 2);
    EXPECT_EQ(r.Err, (Full + "No space left on device\n").toUtf8());
}

TEST_F(Output, ABrokenPipeEndsItQuietly)
{
    const TRan r = Run("\"$M\" export \"$D\" 12 | head -c 1 > /dev/null; echo \"${PIPESTATUS[0]}\"");
    EXPECT_EQ(r.Out, "141\n");
    EXPECT_EQ(r.Err, "");
}

TEST_F(Output, DashOWritesIntoWhatIsNotARegularFile)
{
    const QByteArray json = Run("\"$M\" export \"$D\" 12").Out;
    ASSERT_GT(json.size(), 65536);
    for (const char* line :
         {"\"$M\" export \"$D\" 12 -o /dev/null", "\"$M\" export \"$D\" 12 -o /dev/fd/1 > /dev/null"}) {
        const TRan r = Run(line);
        EXPECT_EQ(r.Rc, 0) << line << r.Err.toStdString();
        EXPECT_EQ(r.Err, "") << line;
    }
    // Appended where the descriptor appends; into a FIFO, a process, standard error.
    dir_.Write("log", "first\n");
    EXPECT_EQ(Run("\"$M\" export \"$D\" 12 -o /dev/stdout >> log").Rc, 0);
    EXPECT_EQ(dir_.Read("log"), "first\n" + json);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.File("fifo")).constData(), 0600), 0);
    const TRan fifo = Run("cat fifo > from-fifo & \"$M\" export \"$D\" 12 -o fifo; s=$?; wait; echo $s");
    EXPECT_EQ(fifo.Out, "0\n") << fifo.Err.toStdString();
    EXPECT_EQ(dir_.Read("from-fifo"), json);
    EXPECT_TRUE(QFileInfo(dir_.File("fifo")).isFile() == false) << "the FIFO stays a FIFO";
    const TRan process = Run("\"$M\" export \"$D\" 12 -o >(cat > from-process); s=$?; wait; echo $s");
    EXPECT_EQ(process.Out, "0\n");
    EXPECT_EQ(dir_.Read("from-process"), json);
    const TRan err = Run("\"$M\" export \"$D\" 12 -o /dev/stderr");
    EXPECT_EQ(err.Rc, 0);
    EXPECT_EQ(err.Err, json);
    EXPECT_EQ(err.Out, "");
    // A regular file is still written whole or not at all, by the safe save.
    EXPECT_EQ(Run("\"$M\" export \"$D\" 12 -o out.json").Rc, 0);
    EXPECT_EQ(dir_.Read("out.json"), json);
}

TEST_F(Output, ANameThatIsNotUtf8IsRefusedBeforeAnythingIsWritten)
{
    // "caf" and the Latin-1 byte 0xE9.
    for (const char* line :
         {"\"$M\" demo \"$D/$(printf 'caf\\351')\"", "\"$M\" copy \"$D\" 12 \"$(printf 'caf\\351')\" 30",
          "\"$M\" export \"$D\" 12 -o \"$(printf 'caf\\351')\""}) {
        const TRan r = Run(line);
        EXPECT_EQ(r.Rc, 2) << line;
        EXPECT_TRUE(r.Err.startsWith("mobtool: ")) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.endsWith("caf\\xe9: not valid UTF-8; mobtool takes names in UTF-8 only\n"))
            << r.Err.toStdString();
    }
    QStringList names = QDir(dir_.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    names.sort();
    EXPECT_EQ(names, QStringList({"mob00", "mob11", "mob12", "pic"}));
}

// Permission bits do not stop root: there the program runs as the user nobody.
TEST_F(Output, AFolderOrMobThatCannotBeReadSaysWhy)
{
    const QString as = ::geteuid() == 0 ? QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups ") : "";
    if (!as.isEmpty() && Shell("setpriv --reuid=65534 --regid=65534 --clear-groups true", "/").Rc != 0)
        GTEST_SKIP() << "running as root without setpriv: permission bits do not stop reads";
    // The test's folder must be open to that user; the folder d and mob12 are not.
    QFile::setPermissions(dir_.Path(), QFile::permissions(dir_.Path()) | QFile::ExeOther | QFile::ReadOther);
    ASSERT_EQ(Run("mkdir d && cp mob12 d/mob12 && cp mob12 mob40 && chmod 0 d mob40 && chmod 755 mob12").Rc, 0);
    const TRan list = Run(as + "\"$M\" list d");
    EXPECT_EQ(list.Rc, 2);
    EXPECT_EQ(list.Err, ("mobtool: cannot read folder " + dir_.File("d") + ": Permission denied\n").toUtf8());
    EXPECT_EQ(list.Out, "");
    const TRan behind = Run(as + "\"$M\" list d/inner");
    EXPECT_EQ(behind.Rc, 2);
    EXPECT_EQ(behind.Err, ("mobtool: cannot read folder " + dir_.File("d/inner") + ": Permission denied\n").toUtf8());
    const TRan mob = Run(as + "\"$M\" show . 40");
    EXPECT_EQ(mob.Rc, 2);
    EXPECT_EQ(mob.Err, "mobtool: File Load Error: mob40: Permission denied\n");
    const TRan inFolder = Run(as + "\"$M\" export d 12");
    EXPECT_EQ(inFolder.Rc, 2);
    EXPECT_EQ(inFolder.Err, "mobtool: File Load Error: mob12: Permission denied\n");
    // A missing mob is still what the editor says of it.
    EXPECT_EQ(Run(as + "\"$M\" show . 41").Err, "mobtool: File Load Error: Unable to find mob41\n");
    Run("chmod 755 d mob40");
}

} // namespace
