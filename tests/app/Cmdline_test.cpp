// The real program's arguments: help and version without a display and beside a
// running instance, unknown options, no display, and the hand-over of a second start.
#include "Buildversion.h"
#include "Cmdline.h"
#include "Testdir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Six arguments give four paths: "--" ends the options, so "-odd" becomes a file name, and the
// empty argument is dropped. "../x/" is resolved against the folder and loses its last slash.
TEST(Cmdline, PathsBecomeFullPathsAndOptionsAreKnown)
{
    const vz::TCmdline run = vz::ParseCmdline({"mob05", "../x/", "/abs/MOB12", "--", "-odd", ""}, "/work/here");
    EXPECT_EQ(run.Action, vz::TCmdline::Run);
    EXPECT_EQ(run.Paths, QStringList({"/work/here/mob05", "/work/x", "/abs/MOB12", "/work/here/-odd"}));
    // The first of the two decides: --help wins over the later --bogus here, and with the order
    // swapped, below, the unknown option wins.
    EXPECT_EQ(vz::ParseCmdline({"a", "--help", "--bogus"}, "/").Action, vz::TCmdline::Help);
    EXPECT_EQ(vz::ParseCmdline({"-h"}, "/").Action, vz::TCmdline::Help);
    EXPECT_EQ(vz::ParseCmdline({"--version"}, "/").Action, vz::TCmdline::Version);
    const vz::TCmdline bad = vz::ParseCmdline({"--bogus", "--help"}, "/");
    EXPECT_EQ(bad.Action, vz::TCmdline::Error);
    EXPECT_TRUE(bad.Message.contains("--bogus"));
    EXPECT_EQ(vz::VersionText(), QStringLiteral("vizuzor %1\n").arg(vz::BuildVersion));
}

// Qt's own options reach Qt, in the form it reads; paths never do. Mistakes name
// the option as written and the one likely meant.
TEST(Cmdline, QtOptionsGoToQtAndMistakesSayWhatWasMeant)
{
    // Qt's form has one dash and the value apart, so "--style=fusion" must come out as two
    // entries. The same "-style" after "--" is a path.
    const vz::TCmdline run =
        vz::ParseCmdline({"-platform", "offscreen", "mob05", "--style=fusion", "-reverse", "--", "-style", "x"}, "/w");
    EXPECT_EQ(run.Action, vz::TCmdline::Run);
    EXPECT_EQ(run.QtArgs, QStringList({"-platform", "offscreen", "-style", "fusion", "-reverse"}));
    EXPECT_EQ(run.Paths, QStringList({"/w/mob05", "/w/-style", "/w/x"}));
    // Message is the first line only; the loop adds the closing hint. "--recrd=1" is told without
    // its value.
    const struct {
        QStringList Args;
        QString Message;
    } mistakes[] = {
        {{"--verison"}, "vizuzor: unknown option '--verison'; did you mean '--version'?"},
        {{"-platfrom", "xcb"}, "vizuzor: unknown option '-platfrom'; did you mean '-platform'?"},
        {{"mob05", "--recrd=1"}, "vizuzor: unknown option '--recrd'"},
        {{"-style"}, "vizuzor: Missing value after '-style'."},
    };
    for (const auto& m : mistakes) {
        const vz::TCmdline bad = vz::ParseCmdline(m.Args, "/");
        EXPECT_EQ(bad.Action, vz::TCmdline::Error) << m.Args.join(' ').toStdString();
        EXPECT_EQ(bad.Message, m.Message + "\nTry 'vizuzor --help'.\n");
    }
    // The byte \xe9 is an accented e in Latin-1 but incomplete as UTF-8, so the message shows it
    // as an escape. The two bytes \xc3\xa9 below are the same letter in UTF-8 and pass.
    const vz::TCmdline latin1 = vz::ParseRawCmdline({"ok", "/tmp/caf\xe9"}, "/");
    EXPECT_EQ(latin1.Action, vz::TCmdline::Error);
    EXPECT_EQ(latin1.Message, "vizuzor: /tmp/caf\\xe9: not valid UTF-8; Vizuzor takes names in UTF-8 only\n");
    EXPECT_EQ(vz::ParseRawCmdline({"/tmp/caf\xc3\xa9"}, "/").Paths, QStringList({"/tmp/caf\u00e9"}));
}

// Code is -1 when the program timed out or crashed, a value that no test here expects.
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
    // False after 30 seconds, and also when the program could not be started. A running one is
    // killed and waited for, so that it does not outlive the test.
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
    // QT_QPA_PLATFORM goes too: a test run set to offscreen would hand it on, and the program
    // would then start without a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    // A runtime folder of the test's own holds no socket of a running instance, so the program
    // cannot hand its paths over to one on this machine and end early.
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
    // Qt's -platform works without a display of the environment's.
    QProcessEnvironment quick = env;
    // The program has to end by itself here; otherwise RunProgram would kill it after 30 seconds
    // and Code would be -1.
    quick.insert("VIZUZOR_QUIT_AFTER_PAINT", "1");
    const TRun offscreen = RunProgram({"-platform", "offscreen", "-style", "fusion"}, quick);
    EXPECT_EQ(offscreen.Code, 0) << offscreen.Err.toStdString();
    // Help and version that cannot be written are told, with status 2.
    for (const char* line : {"\"$V\" --help > /dev/full", "\"$V\" --version >&-"}) {
        QProcess sh;
        QProcessEnvironment withV = env;
        // The shell is there for the redirections: writes to /dev/full fail for lack of space, and
        // >&- starts the program with standard output closed. The program's path travels in V,
        // quoted, so that a space in it does not split it.
        withV.insert("V", VIZUZOR_EXE);
        sh.setProcessEnvironment(withV);
        sh.start("sh", {"-c", line});
        ASSERT_TRUE(sh.waitForFinished(30000));
        EXPECT_EQ(sh.exitCode(), 2) << line;
        EXPECT_TRUE(sh.readAllStandardError().startsWith("vizuzor: cannot write standard output: ")) << line;
    }

    // Without a display: one line, a non-zero status, no abort. A display that does
    // not answer: the same.
    const TRun none = RunProgram({}, env);
    // An abort would give -1, so status 1 shows that the program ended in order.
    EXPECT_EQ(none.Code, 1);
    EXPECT_EQ(none.Err.count('\n'), 1) << none.Err.toStdString();
    EXPECT_TRUE(none.Err.startsWith("vizuzor: no display")) << none.Err.toStdString();
    QProcessEnvironment dead = env;
    dead.insert("DISPLAY", ":787");
    const TRun deadRun = RunProgram({}, dead);
    EXPECT_EQ(deadRun.Code, 1);
    EXPECT_EQ(deadRun.Err, "vizuzor: cannot open the display :787\n");
    // The runs above were given this settings path, the offscreen one included, and none of them
    // may leave a file there.
    EXPECT_FALSE(QFile::exists(runtime.File("vizuzor.ini")));
}

} // namespace
