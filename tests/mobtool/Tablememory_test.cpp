// The real mobtool program on hostile tables: 16 MiB of line feeds or commas, before
// or after a good header, and a spreadsheet that unpacks to more than its bound, are
// refused (or read) with a peak resident size far below the text's 1.3 GB of old.
#include "Testdir.h"

#include <gtest/gtest.h>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QFile>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct TRunResult {
    int Rc = -1;
    double PeakMb = -1;
    QByteArray Err;
};

// Runs mobtool with args; its status, standard error and peak resident size.
TRunResult RunTool(const QStringList& args, const QString& errFile)
{
    std::vector<std::string> argv {VZ_TEST_MOBTOOL};
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    std::vector<char*> ptrs;
    for (std::string& a : argv)
        ptrs.push_back(a.data());
    ptrs.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    const std::string err = errFile.toStdString();
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    TRunResult r;
    pid_t pid = 0;
    if (posix_spawn(&pid, ptrs[0], &files, nullptr, ptrs.data(), environ) == 0) {
        int status = 0;
        rusage use {};
        if (wait4(pid, &status, 0, &use) == pid) {
            r.Rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            r.PeakMb = double(use.ru_maxrss) / 1024.0;
        }
    }
    posix_spawn_file_actions_destroy(&files);
    QFile f(errFile);
    if (f.open(QIODevice::ReadOnly))
        r.Err = f.readAll();
    return r;
}

// A zip file of one member: head, then size bytes of fill, packed as they are made.
QByteArray Zip(const QString& name, const QByteArray& head, qint64 size, char fill)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    QuaZipFile f(&zip);
    f.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, 1);
    f.write(head);
    const QByteArray part(1 << 20, fill);
    for (qint64 left = size; left > 0; left -= part.size())
        f.write(part.constData(), std::min<qint64>(left, part.size()));
    f.close();
    zip.close();
    return bytes;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true; // its shadow memory and quarantine are counted too
#else
constexpr bool Sanitized = false;
#endif

} // namespace

TEST(Tablememory, HostileTablesCostLittleMemory)
{
    vztest::TestDir dir;
    ASSERT_EQ(RunTool({"demo", dir.Path()}, dir.File("err")).Rc, 0);
    ASSERT_EQ(
        RunTool({"table", "export", dir.Path(), "0", "formations", "-o", dir.File("good.csv")}, dir.File("err")).Rc, 0);
    const QByteArray header = dir.Read("good.csv").left(dir.Read("good.csv").indexOf('\n') + 1);
    const qsizetype size = 16 * 1024 * 1024; // the largest table taken
    const QByteArray mob = dir.Read("mob00");

    // The files are written in parts: a large buffer here would count in the peak the
    // system reports for the program, which a started program inherits.
    const auto write = [&](const QByteArray& head, char fill) {
        QFile f(dir.File("t.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(head);
        const QByteArray part(65536, fill);
        for (qint64 left = size - head.size(); left > 0; left -= part.size())
            f.write(part.constData(), std::min<qint64>(left, part.size()));
    };
    const struct {
        const char* What;
        QByteArray Head;
        char Fill;
        int Rc;
        const char* Said;
    } cases[] = {
        {"line feeds", "", '\n', 2, ": no header row"},
        {"commas", "", ',', 2, ": row 1, column 1: unknown column \"\""},
        {"line feeds after the header", header, '\n', 0, ""},
        {"commas after the header", header, ',', 2, ": row 2, column 18: more columns than the header's 17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        write(c.Head, c.Fill);
        ASSERT_EQ(QFile(dir.File("t.csv")).size(), size);
        const TRunResult r =
            RunTool({"table", "import", dir.File("t.csv"), dir.Path(), "0", "formations"}, dir.File("err"));
        EXPECT_EQ(r.Rc, c.Rc) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(c.Said)) << r.Err.toStdString();
        if (!Sanitized)
            EXPECT_LT(r.PeakMb, 100.0);
        std::printf("%-28s peak %.1f MB\n", c.What, r.PeakMb);
        EXPECT_EQ(dir.Read("mob00"), mob);
    }

    // A spreadsheet of a few hundred KiB whose sheet unpacks to a text of 256 MiB, which
    // the XML reader would hold whole.
    QFile(dir.File("t.csv")).remove();
    dir.Write("t.ods", Zip("content.xml", "<a>", 256 * 1024 * 1024 + 1, ' '));
    const TRunResult r =
        RunTool({"table", "import", dir.File("t.ods"), dir.Path(), "0", "formations"}, dir.File("err"));
    EXPECT_EQ(r.Rc, 2);
    EXPECT_TRUE(r.Err.contains("content.xml holds more than 1 MiB without markup")) << r.Err.toStdString();
    if (!Sanitized)
        EXPECT_LT(r.PeakMb, 100.0);
    std::printf("%-28s peak %.1f MB\n", "an unpacking .ods", r.PeakMb);
}
