// Crash consistency of a save: the crash helper is killed at each step of a save in
// turn, and then at random steps and random moments. After every kill the mob file is
// the whole old file or the whole new one (or still absent, for a first save), and no
// leftover survives the next save that completes.
//
// VIZUZOR_CRASH_KILLS sets the number of random kills (scripts/crashloop.sh runs
// thousands), VIZUZOR_CRASH_SEED their seed (printed on failure).
#include "Crashcontent.h"
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Testdir.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using vztest::TestDir;

// One save of the crash helper (checked: as the program's Save, else as mobtool's
// copy); stepKill > 0 kills it after that step, delayUs >= 0 kills it from here
// after that many microseconds. The wait status.
int RunHelper(const QString& dir, int seed, int stepKill, long delayUs = -1, bool checked = false)
{
    const QByteArray d = QFile::encodeName(dir);
    const QByteArray s = QByteArray::number(seed);
    const QByteArray step = QByteArray::number(stepKill);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (stepKill > 0)
            ::setenv("VIZUZOR_CRASH_STEP", step.constData(), 1);
        else
            ::unsetenv("VIZUZOR_CRASH_STEP");
        if (checked)
            ::execl(VZ_CRASHSAVE, VZ_CRASHSAVE, d.constData(), "5", s.constData(), "checked",
                    static_cast<char*>(nullptr));
        else
            ::execl(VZ_CRASHSAVE, VZ_CRASHSAVE, d.constData(), "5", s.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (delayUs >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

bool Completed(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
bool Killed(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

QByteArray Image(int seed) { return vz::EncodeMob(vztest::CrashContent(seed)); }

QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList Leftovers(const QString& dir)
{
    QStringList out;
    for (const QString& e : Entries(dir))
        if (e != "mob05")
            out << e;
    return out;
}

QByteArray Content(const QString& dir)
{
    QFile f(vz::JoinPath(dir, "mob05"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Steps of a save of a mob: the temporary file, ten writes of 4,500 bytes (the
// progress chunks), the data sync, the check right before the rename (in a checked
// save), the rename, the folder sync.
int SaveSteps(bool checked) { return checked ? 15 : 14; }
int RenameStep(bool checked) { return checked ? 14 : 13; }

TEST(CrashLoop, KilledAtEachStepInTurn)
{
    for (const auto& [firstSave, checked] :
         {std::pair {false, false}, std::pair {true, false}, std::pair {false, true}, std::pair {true, true}}) {
        SCOPED_TRACE(std::string(firstSave ? "no file before" : "replacing a file") +
                     (checked ? ", checked before the rename" : ""));
        TestDir dir;
        int current = 1;
        if (!firstSave)
            ASSERT_TRUE(Completed(RunHelper(dir.Path(), current, 0)));
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE("killed after step " + std::to_string(n));
            const int seed = 100 + n;
            const int status = RunHelper(dir.Path(), seed, n, -1, checked);
            if (Completed(status))
                break;
            ASSERT_TRUE(Killed(status)) << "status " << status;
            const bool renamed = n >= RenameStep(checked);
            const QByteArray expected = renamed ? Image(seed) : firstSave ? "<missing>" : Image(current);
            EXPECT_TRUE(Content(dir.Path()) == expected) << "the mob file is neither the old nor the new one";
            const QStringList left = Leftovers(dir.Path());
            EXPECT_EQ(left.size(), renamed ? 0 : 1) << left.join(' ').toStdString();
            for (const QString& name : left)
                EXPECT_TRUE(name.startsWith(".mob05.vizuzor-")) << name.toStdString();

            // The next save removes what the killed one left.
            current = 1000 + n;
            ASSERT_TRUE(Completed(RunHelper(dir.Path(), current, 0, -1, checked)));
            EXPECT_TRUE(Content(dir.Path()) == Image(current));
            EXPECT_EQ(Entries(dir.Path()), QStringList {"mob05"});
            if (firstSave) // the next kill meets a first save again
                QFile::remove(dir.File("mob05"));
        }
        EXPECT_EQ(n - 1, SaveSteps(checked)) << "a save has another number of steps than expected";
    }
}

TEST(CrashLoop, RandomKills)
{
    const int kills =
        qEnvironmentVariableIsSet("VIZUZOR_CRASH_KILLS") ? qEnvironmentVariableIntValue("VIZUZOR_CRASH_KILLS") : 200;
    const quint32 seed = qEnvironmentVariableIsSet("VIZUZOR_CRASH_SEED")
        ? quint32(qEnvironmentVariableIntValue("VIZUZOR_CRASH_SEED"))
        : QRandomGenerator::system()->generate();
    SCOPED_TRACE("VIZUZOR_CRASH_SEED=" + std::to_string(seed));
    QRandomGenerator rng(seed);
    TestDir dir;

    // How long a whole save takes here, for the range of timed kills.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(Completed(RunHelper(dir.Path(), 1, 0)));
    const long saveUs =
        long(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());
    QByteArray current = Image(1);
    int killed = 0;
    for (int round = 2; killed < kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (rng.bounded(10) == 0) {
            QFile::remove(dir.File("mob05"));
            current = "<missing>";
        }
        const bool timed = rng.bounded(2) == 0;
        const bool checked = rng.bounded(2) == 0;
        const int status = timed
            ? RunHelper(dir.Path(), round, 0, long(rng.bounded(int(saveUs * 3 / 2 + 1))), checked)
            : RunHelper(dir.Path(), round, 1 + int(rng.bounded(SaveSteps(checked) + 1)), -1, checked);
        const QByteArray now = Content(dir.Path());
        ASSERT_TRUE(now == current || now == Image(round))
            << "after a " << (timed ? "timed" : "step") << " kill the mob file is neither the old nor the new one";
        current = now;
        if (Completed(status)) {
            ASSERT_TRUE(now == Image(round)) << "a save that completed did not write its content";
            ASSERT_EQ(Leftovers(dir.Path()), QStringList {}) << "a leftover survived a save that completed";
        } else {
            ASSERT_TRUE(Killed(status)) << "status " << status;
            ASSERT_LE(Leftovers(dir.Path()).size(), 1);
            ++killed;
        }
    }
    ASSERT_TRUE(Completed(RunHelper(dir.Path(), 1, 0)));
    EXPECT_EQ(Entries(dir.Path()), QStringList {"mob05"});
}

} // namespace
