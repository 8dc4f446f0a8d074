// What the main window does with the paths it is given, from the command line or
// from a second start, and the start on a settings file too large to read.
#include "Givenpaths.h"
#include "Inifile.h"
#include "Itemsel.h"
#include "Maindlg.h"
#include "Oneinst.h"
#include "Settings.h"
#include "Shellfix.h"

#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSignalSpy>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using vztest::IniEnv;
using vztest::WriteMob;

QStringList OpenTitles(vz::TMainForm& f)
{
    QStringList out;
    for (int s = 1; s <= vz::TMobSlots::Count; ++s)
        if (auto* w = qobject_cast<vz::TMultPageDlg*>(f.MobSlots()[s].Window.data()); w && f.MobSlots()[s].Used)
            out << QRegularExpression("MOB\\d\\d").match(w->windowTitle()).captured();
    return out;
}

TEST(Givenpaths, MobNamesInAnyCaseAndNothingElse)
{
    const std::pair<const char*, int> cases[] = {{"mob00", 0}, {"MOB12", 12},     {"Mob50", 50}, {"mob51", -1},
                                                 {"mob5", -1}, {"mob05.bak", -1}, {"mob٠٥", -1}, {"xob05", -1}};
    for (auto [name, n] : cases)
        EXPECT_EQ(vz::MobNumberOfName(QString::fromUtf8(name)), n) << name;
}

TEST(Givenpaths, FoldersMobsAndWrongPathsAsGiven)
{
    vztest::Recorded rec;
    vztest::TestDir a, b, start;
    WriteMob(a, 3);
    a.Write("MOB12", vz::EncodeMob(vztest::NamedMob("Upper")));
    WriteMob(b, 7);
    b.Write("notes.txt", "x");
    IniEnv ini("[Vizuzor]\nMaxOpen=2\nDefaultDir=/no/such/folder\n");

    // The first start: a folder given replaces DefaultDir, and its warning.
    vz::SetGivenStartDir(vz::SortGivenPaths({b.Path(), a.File("MOB12")}).WorkDir);
    vz::TMainForm f;
    vz::SetGivenStartDir({});
    EXPECT_EQ(f.WorkDir(), b.Path());
    EXPECT_TRUE(rec.Boxes.empty()) << rec.Lines().join('\n').toStdString();

    // A mob file in upper case opens from its own folder; the first folder given
    // stays the working directory; wrong paths are told together in one box, in order.
    f.OpenGiven({b.Path(), a.File("MOB12"), a.File("nothing"), b.File("notes.txt")});
    EXPECT_EQ(OpenTitles(f), QStringList({"MOB12"}));
    EXPECT_EQ(f.WorkDir(), b.Path());
    EXPECT_EQ(rec.Lines(),
              QStringList({"Cannot open " + a.File("nothing") + ": no such file or folder\nCannot open " +
                           b.File("notes.txt") + ": not a mob file (mob00 to mob50) | Vizuzor"}));

    // Two mob files: the first one's folder becomes the working directory; with
    // MaxOpen 2 and one window open only one more opens.
    rec.Boxes.clear();
    f.OpenGiven({a.File("mob03"), b.File("mob07")});
    EXPECT_EQ(f.WorkDir(), a.Path());
    EXPECT_EQ(OpenTitles(f), QStringList({"MOB12", "MOB03"}));
    EXPECT_EQ(rec.Lines(), QStringList({"Maximum Files Open | Limit Exceeded"}));
}

TEST(Givenpaths, ManyBadPathsAtOnceAreToldInOneBox)
{
    vztest::TestDir runtime, mobs;
    WriteMob(mobs, 4);
    IniEnv ini("[Vizuzor]\n");
    vz::TInstanceServer server;
    ASSERT_TRUE(server.Listen(runtime.File("vizuzor.sock")));
    vz::TInstanceLock lock(runtime.File("vizuzor.lock"));
    ASSERT_TRUE(lock.Acquire());
    QStringList paths {mobs.File("mob04")};
    for (int i = 1; i <= 300; ++i)
        paths << QStringLiteral("/missing/%1").arg(i);

    // Given on the command line, and handed over by a second start.
    for (const bool handed : {false, true}) {
        SCOPED_TRACE(handed ? "handed over" : "command line");
        vztest::Recorded rec;
        vz::TMainForm f;
        if (handed) {
            QObject::connect(&server, &vz::TInstanceServer::PathsGiven, &f, &vz::TMainForm::OpenGiven);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("XDG_RUNTIME_DIR", runtime.Path());
            env.insert("QT_QPA_PLATFORM", "offscreen");
            QProcess second;
            second.setProcessEnvironment(env);
            second.start(VIZUZOR_EXE, paths);
            ASSERT_TRUE(vztest::WaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
            EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
            ASSERT_TRUE(vztest::WaitFor([&] { return !rec.Boxes.empty(); }, 5000));
        } else {
            f.OpenGiven(paths);
        }
        EXPECT_EQ(OpenTitles(f), QStringList({"MOB04"}));
        ASSERT_EQ(rec.Boxes.size(), 1u);
        const QStringList lines = rec.Boxes[0].Text.split('\n');
        ASSERT_EQ(lines.size(), vz::NamedBadPaths + 1);
        EXPECT_EQ(lines.first(), "Cannot open /missing/1: no such file or folder");
        EXPECT_EQ(lines[vz::NamedBadPaths - 1], "Cannot open /missing/10: no such file or folder");
        EXPECT_EQ(lines.last(), "and 290 more");
        server.disconnect(&f);
    }
}

TEST(Givenpaths, HugeOrEndlessSettingsStartWithDefaultsAndOneWarning)
{
    vztest::TestDir dir;
    dir.Write("big.ini", "[Vizuzor]\nMaxOpen=7\nHints=0\n" + QByteArray(vz::MaxIniBytes, ' '));
    // A FIFO with a writer that sends nothing, and a path in Latin-1 bytes, which
    // cannot be read as given.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.File("fifo.ini")).constData(), 0600), 0);
    const int writer = ::open(QFile::encodeName(dir.File("fifo.ini")).constData(), O_RDWR | O_NONBLOCK);
    const QByteArray latin1 = QFile::encodeName(dir.Path()) + "/caf\xe9.ini";
    const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "[Vizuzor]\nMaxOpen=7\nHints=0\n", 28), 28);
    ::close(fd);
    for (const QByteArray& path : {QFile::encodeName(dir.File("big.ini")), QByteArray("/dev/zero"),
                                   QFile::encodeName(dir.File("fifo.ini")), latin1}) {
        vztest::Recorded rec;
        qputenv("VIZUZOR_INI", path);
        vz::TMainForm f;
        qunsetenv("VIZUZOR_INI");
        ASSERT_EQ(rec.Boxes.size(), 1u) << rec.Lines().join('\n').toStdString();
        EXPECT_EQ(rec.Boxes[0].BoxKind, vz::TBoxRecord::Warning);
        EXPECT_TRUE(rec.Boxes[0].Text.contains(QFile::decodeName(path))) << rec.Boxes[0].Text.toStdString();
        EXPECT_EQ(vz::CurrentSettings().MaxOpen, 3);
        EXPECT_TRUE(f.HintsOn());
    }
    ::close(writer);
}

TEST(Givenpaths, ASecondStartHandsItsPathsOverAndEnds)
{
    vztest::Recorded rec;
    vztest::TestDir runtime, mobs, elsewhere;
    WriteMob(mobs, 12);
    IniEnv ini("[Vizuzor]\n");
    vz::TMainForm f;

    // This process plays the running instance.
    vz::TInstanceLock lock(runtime.File("vizuzor.lock"));
    ASSERT_TRUE(lock.Acquire());
    vz::TInstanceServer server;
    ASSERT_TRUE(server.Listen(runtime.File("vizuzor.sock")));
    QSignalSpy called(&server, &vz::TInstanceServer::Called);
    QObject::connect(&server, &vz::TInstanceServer::PathsGiven, &f, &vz::TMainForm::OpenGiven);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.Path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    auto start = [&](const QStringList& args, QProcess& p) {
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(elsewhere.Path());
        p.start(VIZUZOR_EXE, args);
        // The test's own loop must run for the server to answer.
        return vztest::WaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000);
    };

    // Help and version are printed beside a running instance, which hears nothing.
    for (const char* option : {"--help", "--version"}) {
        QProcess p;
        ASSERT_TRUE(start({option}, p));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_FALSE(p.readAllStandardOutput().isEmpty());
    }
    EXPECT_EQ(called.count(), 0);

    // A relative path from another folder: the running instance opens that mob.
    QProcess second;
    const QString relative = "../" + QFileInfo(mobs.Path()).fileName() + "/mob12";
    ASSERT_TRUE(start({relative}, second));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(second.readAllStandardError().isEmpty());
    EXPECT_TRUE(vztest::WaitFor([&] { return !OpenTitles(f).isEmpty(); }, 5000));
    EXPECT_EQ(called.count(), 1);
    EXPECT_EQ(OpenTitles(f), QStringList({"MOB12"}));
    EXPECT_EQ(f.WorkDir(), mobs.Path());
    EXPECT_TRUE(rec.Boxes.empty()) << rec.Lines().join('\n').toStdString();
}

TEST(Givenpaths, PathsWaitUntilTheModalDialogHasClosed)
{
    vztest::TestDir runtime;
    vz::TInstanceServer server;
    ASSERT_TRUE(server.Listen(runtime.File("vizuzor.sock")));
    QStringList got;
    QObject::connect(&server, &vz::TInstanceServer::PathsGiven, [&](const QStringList& p) { got = p; });
    QDialog modal;
    std::atomic<bool> handed {false}, done {false};
    vztest::AnswerNextModal([&](QWidget* w) {
        // The second start is another thread here; this one keeps the dialog's loop.
        std::thread second([&] {
            handed = vz::HandOverToRunning({"/x/mob01"}, 5000, runtime.File("vizuzor.sock")).Ok;
            done = true;
        });
        vztest::WaitFor([&] { return done.load(); }, 6000);
        second.join();
        vztest::WaitFor([] { return false; }, 300);
        EXPECT_TRUE(got.isEmpty());
        static_cast<QDialog*>(w)->done(0);
    });
    modal.exec();
    EXPECT_TRUE(handed);
    EXPECT_TRUE(vztest::WaitFor([&] { return !got.isEmpty(); }));
    EXPECT_EQ(got, QStringList({"/x/mob01"}));
}

} // namespace
