// The real program on a temporary directory: it starts and stays up, and a second
// start ends at once with code 0.
#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Testdir.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(Startup, SecondInstanceEndsAtOnceWhileTheFirstRuns)
{
    vztest::TestDir work;
    vztest::TestDir runtime;
    QFile::setPermissions(runtime.Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    work.Write("mob05", vz::EncodeMob(vz::TMobData {}));
    work.Write("vizuzor.ini", "[Vizuzor]\nDefaultDir=" + work.Path().toLocal8Bit() + "\nMaxOpen=2\n");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.Path());
    env.insert("VIZUZOR_INI", work.File("vizuzor.ini"));

    QProcess first;
    first.setProcessEnvironment(env);
    first.setWorkingDirectory(work.Path());
    first.start(VIZUZOR_EXE, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // Liveness only: the program is still running after a second.
    EXPECT_FALSE(first.waitForFinished(1000)) << first.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(runtime.File("vizuzor.lock")));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(VIZUZOR_EXE, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill(); // ends the process this test started, by its id
    first.waitForFinished(10000);
    // The settings file was only read.
    EXPECT_EQ(work.Read("vizuzor.ini"), "[Vizuzor]\nDefaultDir=" + work.Path().toLocal8Bit() + "\nMaxOpen=2\n");
}

} // namespace

namespace {

TEST(Startup, QuitsAfterItsFirstPaintWhenAskedTo)
{
    vztest::TestDir work;
    vztest::TestDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.Path());
    env.insert("VIZUZOR_INI", work.File("vizuzor.ini"));
    env.insert("VIZUZOR_QUIT_AFTER_PAINT", "1");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(work.Path());
    p.start(VIZUZOR_EXE, {});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(work.File("vizuzor.ini"))); // nothing written at start
}

} // namespace
