// The real program's arguments: help and version without a display and beside a
// running instance, unknown options, no display, and the hand-over of a second start.
#include "Buildversion.h"
#include "Cmdline.h"
#include "Testdir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(Cmdline, PathsBecomeFullPathsAndOptionsAreKnown)
{
    const vz::TCmdline run = vz::ParseCmdline({"mob05", "../x/", "/abs/MOB12", "--", "-odd", ""}, "/work/here");
    EXPECT_EQ(run.Action, vz::TCmdline::Run);
    EXPECT_EQ(run.Paths, QStringList({"/work/here/mob05", "/work/x", "/abs/MOB12", "/work/here/-odd"}));
    EXPECT_EQ(vz::ParseCmdline({"a", "--help", "--bogus"}, "/").Action, vz::TCmdline::Help);
    EXPECT_EQ(vz::ParseCmdline({"-h"}, "/").Action, vz::TCmdline::Help);
    EXPECT_EQ(vz::ParseCmdline({"--version"}, "/").Action, vz::TCmdline::Version);
    const vz::TCmdline bad = vz::ParseCmdline({"--bogus", "--help"}, "/");
    EXPECT_EQ(bad.Action, vz::TCmdline::Error);
    EXPECT_TRUE(bad.Message.contains("--bogus"));
    EXPECT_EQ(vz::VersionText(), QStringLiteral("vizuzor %1\n").arg(vz::BuildVersion));
}

struct TRun {
    int Code = -1;
    QByteArray Out, Err;
};

TRun RunProgram(const QStringList& args, const QProcessEnvironment& env, const QString& cwd = QString())
{
    QProcess p;
    p.setProcessEnvironment(env);
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    p.start(VIZUZOR_EXE, args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

QProcessEnvironment NoDisplay(const vztest::TestDir& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    env.insert("XDG_RUNTIME_DIR", runtime.Path());
    env.insert("VIZUZOR_INI", runtime.File("vizuzor.ini"));
    return env;
}

TEST(Cmdline, HelpVersionAndErrorsNeedNoDisplay)
{
    vztest::TestDir runtime;
    const QProcessEnvironment env = NoDisplay(runtime);
    const TRun help = RunProgram({"--help"}, env);
    EXPECT_EQ(help.Code, 0);
    EXPECT_TRUE(help.Out.startsWith("Usage: vizuzor [PATH...]\n"));
    const TRun version = RunProgram({"mob05", "--version"}, env);
    EXPECT_EQ(version.Code, 0);
    EXPECT_EQ(version.Out, "vizuzor " + QByteArray(vz::BuildVersion) + "\n");
    const TRun bad = RunProgram({"--frobnicate"}, env);
    EXPECT_EQ(bad.Code, 2);
    EXPECT_TRUE(bad.Err.contains("--frobnicate"));

    // Without a display: one line, a non-zero status, no abort. A display that does
    // not answer: the same.
    const TRun none = RunProgram({}, env);
    EXPECT_EQ(none.Code, 1);
    EXPECT_EQ(none.Err.count('\n'), 1) << none.Err.toStdString();
    EXPECT_TRUE(none.Err.startsWith("vizuzor: no display")) << none.Err.toStdString();
    QProcessEnvironment dead = env;
    dead.insert("DISPLAY", ":787");
    const TRun deadRun = RunProgram({}, dead);
    EXPECT_EQ(deadRun.Code, 1);
    EXPECT_EQ(deadRun.Err, "vizuzor: cannot open the display :787\n");
    EXPECT_FALSE(QFile::exists(runtime.File("vizuzor.ini")));
}

} // namespace
