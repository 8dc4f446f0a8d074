// `cmake --install` into a temporary prefix: the installed tree holds the programs,
// the help file, the desktop entry and the icon, and the installed program starts.
#include "Testdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

QString Installed(const vztest::TestDir& prefix, const QString& rel) { return prefix.Path() + "/" + rel; }

TEST(Install, TreeHoldsProgramsHelpAndDesktopEntryAndTheProgramStarts)
{
    vztest::TestDir prefix;
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(VZ_TEST_CMAKE, {"--install", VZ_TEST_BUILD_DIR, "--prefix", prefix.Path()});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QString bin = QStringLiteral(VZ_TEST_BINDIR);
    const QString data = QStringLiteral(VZ_TEST_DATADIR);
    const QString vizuzor = Installed(prefix, bin + "/vizuzor");
    const QString mobtool = Installed(prefix, bin + "/mobtool");
    const QString help = Installed(prefix, data + "/vizuzor/VIZUZOR.HLP");
    for (const QString& exe : {vizuzor, mobtool})
        EXPECT_TRUE(QFileInfo(exe).isExecutable()) << exe.toStdString();
    for (const char* icon : {"/icons/hicolor/scalable/apps/vizuzor.svg", "/icons/hicolor/128x128/apps/vizuzor.png"})
        EXPECT_TRUE(QFileInfo(Installed(prefix, data + icon)).isFile()) << icon;

    // The program looks for its help file beside itself: <bin>/../share/vizuzor.
    EXPECT_EQ(QDir::cleanPath(QFileInfo(vizuzor).absolutePath() + "/../share/vizuzor/VIZUZOR.HLP"), help);
    QFile helpFile(help);
    ASSERT_TRUE(helpFile.open(QIODevice::ReadOnly)) << help.toStdString();
    EXPECT_TRUE(helpFile.readAll().contains("@topic 1 "));

    QFile desktop(Installed(prefix, data + "/applications/vizuzor.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QByteArray entry = desktop.readAll();
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nExec=vizuzor\n", "\nIcon=vizuzor\n"})
        EXPECT_TRUE(entry.contains(line)) << line;

    // The installed programs run: mobtool answers --help, the editor stays up on the
    // offscreen platform with settings, lock and configuration in a scratch folder.
    if (QFileInfo(mobtool).isExecutable()) {
        QProcess tool;
        tool.start(mobtool, {"--help"});
        EXPECT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 0);
    }

    vztest::TestDir home;
    QDir(home.Path()).mkpath("run");
    QFile::setPermissions(home.File("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VIZUZOR_INI", home.File("vizuzor.ini"));
    env.insert("XDG_RUNTIME_DIR", home.File("run"));
    env.insert("XDG_CONFIG_HOME", home.File("config"));
    env.remove("VIZUZOR_HELP_FILE");
    QProcess editor;
    editor.setProcessEnvironment(env);
    editor.setWorkingDirectory(home.Path());
    editor.setProcessChannelMode(QProcess::MergedChannels);
    editor.start(vizuzor, {});
    ASSERT_TRUE(editor.waitForStarted(30000));
    // Liveness, not speed: still running after a second means it did not fail at start.
    const bool ended = editor.waitForFinished(1000);
    EXPECT_FALSE(ended) << "exit code " << editor.exitCode() << ": " << editor.readAll().toStdString();
    if (!ended) {
        editor.terminate();
        if (!editor.waitForFinished(10000)) {
            editor.kill();
            editor.waitForFinished(10000);
        }
    }
}

} // namespace
