// The real program started on settings files that cannot be read or hold junk: it must
// come up with defaults and paint its main window (it is asked to quit at that point).
#include "Testdir.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

using vztest::TestDir;

TEST(StartFaults, UnreadableOrJunkSettingsStillStartTheProgram)
{
    struct TCase {
        const char* What;
        QByteArray Contents;
        bool AsFolder;
        bool UnderFile;
    };
    // 131 is odd, so the bytes pass through all 256 values, zero and newline among them, before
    // the pattern repeats.
    QByteArray junk;
    for (int i = 0; i < 70000; ++i)
        junk.append(char((i * 131) % 256));
    // The first two cases leave no readable file at the path; the others open but hold bad text.
    // Twenty nines overflow even a 64-bit integer.
    const TCase cases[] = {
        {"a folder", {}, true, false},
        {"under a file", {}, false, true},
        {"binary junk", junk, false, false},
        {"one huge line", "[Vizuzor]\nPixDir=" + QByteArray(200000, 'p') + "\nMaxOpen=99999999999999999999\n", false,
         false},
        {"odd values", "[Vizuzor]\nMaxOpen=-5\nHints=\nReadOnly=1x\nDefaultDir=\n[Vizuzor\n=\n", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TestDir work, runtime;
        // Qt warns about a runtime directory that is open to others than its owner.
        QFile::setPermissions(runtime.Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QString ini = work.File("vizuzor.ini");
        if (c.AsFolder)
            QDir().mkpath(ini);
        else if (c.UnderFile) {
            // Nothing can be opened or created below a plain file, so this path fails for reading
            // and writing alike.
            work.Write("plain", "x");
            ini = work.File("plain") + "/vizuzor.ini";
        } else
            work.Write("vizuzor.ini", c.Contents);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program paint without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", runtime.Path());
        env.insert("VIZUZOR_INI", ini);
        env.insert("VIZUZOR_QUIT_AFTER_PAINT", "1");
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work.Path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(VZ_FAULTS_VIZUZOR, {});
        const bool ended = p.waitForFinished(60000);
        // A hung program is killed and waited for, so it has ended before p is destroyed; the kill
        // counts as a crash exit, so the exitStatus check fails too.
        if (!ended)
            p.kill(), p.waitForFinished();
        EXPECT_TRUE(ended) << "did not reach its first paint";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    }
}

} // namespace
