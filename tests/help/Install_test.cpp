// `cmake --install` into a temporary prefix: the installed tree holds the programs,
// the help file, the desktop integration (entry, file type, metainfo, icons), the
// man pages and the completion, each accepted by the desktop's own checking tool,
// and the installed program starts. The Debian package and what lintian says of it.
//
// A checking tool that is missing skips its test, saying so; with
// VIZUZOR_REQUIRE_TOOLS=1 (set by CI, which installs them) it fails instead.
#include "Testdir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

const QString Bin = QStringLiteral(VZ_TEST_BINDIR);
const QString Data = QStringLiteral(VZ_TEST_DATADIR);

struct TResult {
    bool Ran = false;
    int Code = -1;
    QByteArray Out, Err;
};

TResult RunTool(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
                int timeoutMs = 120000)
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return {};
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {true, -1, p.readAllStandardOutput(), "timed out\n" + p.readAllStandardError()};
    }
    return {true, p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// The tool's full path; empty (and the test skipped or failed) when it is missing.
#define REQUIRE_TOOL(var, name)                                                                                        \
    const QString var = QStandardPaths::findExecutable(QStringLiteral(name));                                          \
    if (var.isEmpty()) {                                                                                               \
        if (qEnvironmentVariableIntValue("VIZUZOR_REQUIRE_TOOLS") == 1)                                                \
            FAIL() << name " is not installed (scripts/install-deps.sh installs it)";                                  \
        GTEST_SKIP() << name " is not installed (scripts/install-deps.sh installs it)";                                \
    }

// One installed tree per test program run.
class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix_ = new vztest::TestDir;
        const TResult r = RunTool(VZ_TEST_CMAKE, {"--install", VZ_TEST_BUILD_DIR, "--prefix", prefix_->Path()});
        installed_ = r.Code == 0;
        log_ = r.Out + r.Err;
    }
    static void TearDownTestSuite()
    {
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << log_.toStdString(); }
    static QString At(const QString& rel) { return prefix_->Path() + "/" + rel; }

    static inline vztest::TestDir* prefix_ = nullptr;
    static inline bool installed_ = false;
    static inline QByteArray log_;
};

TEST_F(Install, TreeHoldsProgramsHelpAndDesktopEntryAndTheProgramStarts)
{
    const QString vizuzor = At(Bin + "/vizuzor");
    const QString mobtool = At(Bin + "/mobtool");
    const QString help = At(Data + "/vizuzor/VIZUZOR.HLP");
    for (const QString& exe : {vizuzor, mobtool})
        EXPECT_TRUE(QFileInfo(exe).isExecutable()) << exe.toStdString();
    for (const char* file : {"/bash-completion/completions/mobtool", "/metainfo/org.vizuzor.vizuzor.metainfo.xml",
                             "/mime/packages/vizuzor.xml"})
        EXPECT_TRUE(QFileInfo(At(Data + file)).isFile()) << file;

    // The program looks for its help file beside itself: <bin>/../share/vizuzor.
    EXPECT_EQ(QDir::cleanPath(QFileInfo(vizuzor).absolutePath() + "/../share/vizuzor/VIZUZOR.HLP"), help);
    QFile helpFile(help);
    ASSERT_TRUE(helpFile.open(QIODevice::ReadOnly)) << help.toStdString();
    EXPECT_TRUE(helpFile.readAll().contains("@topic 1 "));

    QFile desktop(At(Data + "/applications/vizuzor.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QByteArray entry = desktop.readAll();
    for (const char* line : {"[Desktop Entry]", "\nType=Application\n", "\nExec=vizuzor %F\n", "\nIcon=vizuzor\n",
                             "\nStartupNotify=true\n", "\nMimeType=application/x-vizuzor-mob;\n"})
        EXPECT_TRUE(entry.contains(line)) << line;

    // The installed program names the installed help file, as its man page does;
    // the documentation folder holds the README, the changelog and the copyright.
    QProcessEnvironment noHelpFile = QProcessEnvironment::systemEnvironment();
    noHelpFile.remove("VIZUZOR_HELP_FILE");
    const TResult usage = RunTool(vizuzor, {"--help"}, noHelpFile);
    EXPECT_EQ(usage.Code, 0);
    EXPECT_TRUE(usage.Out.contains("\nHelp window text: " + help.toUtf8() + "\n")) << usage.Out.toStdString();
    const TResult page = RunTool("gzip", {"-dc", At("share/man/man1/vizuzor.1.gz")});
    EXPECT_TRUE(page.Out.contains("\n.I " + help.toUtf8() + "\n")) << page.Out.toStdString();
    for (const char* file : {"README.md", "copyright", "changelog.gz"})
        EXPECT_TRUE(QFileInfo(At(Data + "/doc/vizuzor/" + file)).isFile()) << file;

    // The installed programs run: mobtool answers --help, the editor stays up on the
    // offscreen platform with settings, lock and configuration in a scratch folder,
    // and writes no settings file beside itself.
    EXPECT_EQ(RunTool(mobtool, {"--help"}).Code, 0);
    vztest::TestDir home;
    QDir(home.Path()).mkpath("run");
    QFile::setPermissions(home.File("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", home.File("run"));
    env.insert("XDG_CONFIG_HOME", home.File("config"));
    env.remove("VIZUZOR_INI");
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
    EXPECT_FALSE(QFile::exists(At(Bin + "/vizuzor.ini")));
}

TEST_F(Install, DesktopEntryAndMetainfoPassTheirValidators)
{
    REQUIRE_TOOL(validate, "desktop-file-validate");
    REQUIRE_TOOL(appstream, "appstreamcli");
    const TResult entry = RunTool(validate, {At(Data + "/applications/vizuzor.desktop")});
    EXPECT_EQ(entry.Code, 0) << (entry.Out + entry.Err).toStdString();
    EXPECT_TRUE((entry.Out + entry.Err).trimmed().isEmpty()) << (entry.Out + entry.Err).toStdString();
    const TResult meta =
        RunTool(appstream, {"validate", "--no-net", At(Data + "/metainfo/org.vizuzor.vizuzor.metainfo.xml")});
    EXPECT_EQ(meta.Code, 0) << (meta.Out + meta.Err).toStdString();
    EXPECT_FALSE(meta.Out.contains("E:")) << meta.Out.toStdString();
}

TEST_F(Install, MimeDatabaseNamesMobFilesInAnyCaseAndNothingElse)
{
    REQUIRE_TOOL(update, "update-mime-database");
    const TResult r = RunTool(update, {At(Data + "/mime")});
    ASSERT_EQ(r.Code, 0) << (r.Out + r.Err).toStdString();
    EXPECT_FALSE(r.Err.contains("rror")) << r.Err.toStdString();
    // globs2: "weight:type:pattern[:flags]"; patterns without the cs flag match
    // without regard to case, as the desktop's file manager reads them.
    QFile globs(At(Data + "/mime/globs2"));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    QList<QRegularExpression> ours;
    for (const QByteArray& line : globs.readAll().split('\n')) {
        const QList<QByteArray> f = line.split(':');
        if (f.size() >= 3 && f[1] == "application/x-vizuzor-mob")
            ours << QRegularExpression(QRegularExpression::wildcardToRegularExpression(QString::fromUtf8(f[2])),
                                       f.size() > 3 && f[3].contains("cs") ? QRegularExpression::NoPatternOption
                                                                           : QRegularExpression::CaseInsensitiveOption);
    }
    ASSERT_FALSE(ours.isEmpty());
    auto named = [&](const QString& name) {
        return std::any_of(ours.begin(), ours.end(),
                           [&](const QRegularExpression& re) { return re.match(name).hasMatch(); });
    };
    for (const char* name : {"mob12", "MOB12", "Mob00", "mob50", "mob49"})
        EXPECT_TRUE(named(name)) << name;
    for (const char* name : {"mob51", "mob5", "mob123", "mob12.csv", "mob12u.csv", "xmob12", "mob99"})
        EXPECT_FALSE(named(name)) << name;
}

// xdg-mime outside GNOME and KDE asks the perl reader of the MIME database, which
// understands only literal and simple globs.
TEST_F(Install, XdgMimeNamesEveryMobFile)
{
    REQUIRE_TOOL(update, "update-mime-database");
    REQUIRE_TOOL(xdgMime, "xdg-mime");
    REQUIRE_TOOL(mimetype, "mimetype");
    ASSERT_EQ(RunTool(update, {At(Data + "/mime")}).Code, 0);
    vztest::TestDir files, home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                             "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG", "DISPLAY"})
        env.remove(name);
    env.insert("XDG_DATA_HOME", home.Path());
    env.insert("XDG_DATA_DIRS", At(Data));
    QStringList names;
    for (int n = 0; n <= 50; ++n)
        names << QStringLiteral("mob%1").arg(n, 2, 10, QLatin1Char('0'));
    names << "MOB12"
          << "Mob07";
    for (const QString& name : names + QStringList {"mob51", "mob12.csv"})
        files.Write(name, QByteArray(44500, '\0'));
    for (const QString& name : names) {
        const TResult r = RunTool(xdgMime, {"query", "filetype", files.File(name)}, env);
        EXPECT_EQ(r.Out.trimmed(), "application/x-vizuzor-mob") << name.toStdString() << r.Err.toStdString();
    }
    for (const char* name : {"mob51", "mob12.csv"})
        EXPECT_NE(RunTool(xdgMime, {"query", "filetype", files.File(name)}, env).Out.trimmed(),
                  "application/x-vizuzor-mob")
            << name;
}

TEST_F(Install, ManPagesRenderWithoutWarnings)
{
    REQUIRE_TOOL(man, "man");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MANWIDTH", "80");
    env.insert("MANPAGER", "cat");
    env.insert("LC_ALL", "C.UTF-8");
    for (const char* page : {"vizuzor", "mobtool"}) {
        const QString path = At(QStringLiteral("share/man/man1/%1.1.gz").arg(page));
        ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        const TResult r = RunTool(man, {"--warnings", "-E", "UTF-8", "-l", path}, env);
        EXPECT_EQ(r.Code, 0) << page;
        EXPECT_TRUE(r.Err.isEmpty()) << page << ": " << r.Err.toStdString();
        EXPECT_TRUE(r.Out.contains("SYNOPSIS")) << page;
    }
}

TEST_F(Install, IconAtEverySizeAndNoneClipped)
{
    EXPECT_TRUE(QFileInfo(At(Data + "/icons/hicolor/scalable/apps/vizuzor.svg")).isFile());
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = At(Data + QStringLiteral("/icons/hicolor/%1x%1/apps/vizuzor.png").arg(size));
        const QImage icon(path);
        ASSERT_FALSE(icon.isNull()) << path.toStdString();
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        // The drawing keeps a margin: a part cut off by the edge would leave solid
        // pixels there (at 16 and 24 pixels the margin is a fraction of a pixel, so
        // the edge may be partly covered, never solid).
        int solid = 0;
        for (int i = 0; i < size; ++i)
            for (const QPoint p : {QPoint(i, 0), QPoint(i, size - 1), QPoint(0, i), QPoint(size - 1, i)})
                solid += qAlpha(icon.pixel(p)) >= 192;
        EXPECT_EQ(solid, 0) << size << " pixels: " << solid << " solid pixels on the edge";
    }
}

} // namespace

namespace {

#if VZ_TEST_PACKAGE
TEST(Package, DebianPackageDependsOnItsLibrariesAndLintianFindsOnlyTheLicenceItems)
{
    REQUIRE_TOOL(dpkgDeb, "dpkg-deb");
    REQUIRE_TOOL(shlibdeps, "dpkg-shlibdeps");
    REQUIRE_TOOL(lintian, "lintian");
    vztest::TestDir out;
    const TResult pack =
        RunTool(VZ_TEST_CPACK, {"-G", "DEB", "--config", VZ_TEST_BUILD_DIR "/CPackConfig.cmake", "-B", out.Path()});
    ASSERT_EQ(pack.Code, 0) << (pack.Out + pack.Err).toStdString();
    const QStringList debs = QDir(out.Path()).entryList({"*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << debs.join(' ').toStdString();
    const QString deb = out.File(debs.front());

    const TResult info = RunTool(dpkgDeb, {"--field", deb, "Depends"});
    for (const char* lib : {"libqt6widgets6", "libqt6core6", "libc6", "libstdc++6"})
        EXPECT_TRUE(info.Out.contains(lib)) << lib << " in " << info.Out.toStdString();
    const TResult contents = RunTool(dpkgDeb, {"--contents", deb});
    for (const char* file : {"./usr/bin/vizuzor", "./usr/bin/mobtool", "./usr/share/man/man1/vizuzor.1.gz",
                             "./usr/share/mime/packages/vizuzor.xml",
                             "./usr/share/icons/hicolor/16x16/apps/vizuzor.png", "./usr/share/doc/vizuzor/copyright",
                             "./usr/share/doc/vizuzor/changelog.gz", "./usr/share/doc/vizuzor/README.md"})
        EXPECT_TRUE(contents.Out.contains(file)) << file;

    // The description: the summary, then lines indented by exactly one space.
    const QList<QByteArray> description = RunTool(dpkgDeb, {"--field", deb, "Description"}).Out.trimmed().split('\n');
    ASSERT_GT(description.size(), 2);
    for (qsizetype i = 1; i < description.size(); ++i)
        EXPECT_TRUE(description[i].startsWith(' ') && !description[i].startsWith("  ")) << description[i].toStdString();

    // Unpacked anywhere, the program finds its help in its own tree, and no path of
    // the build is in its programs.
    vztest::TestDir unpacked;
    ASSERT_EQ(RunTool(dpkgDeb, {"-x", deb, unpacked.Path()}).Code, 0);
    QProcessEnvironment noHelpFile = QProcessEnvironment::systemEnvironment();
    noHelpFile.remove("VIZUZOR_HELP_FILE");
    const TResult usage = RunTool(unpacked.File("usr/bin/vizuzor"), {"--help"}, noHelpFile);
    EXPECT_TRUE(usage.Out.contains("Help window text: " + unpacked.File("usr/share/vizuzor/VIZUZOR.HLP").toUtf8()))
        << usage.Out.toStdString();
    for (const char* program : {"usr/bin/vizuzor", "usr/bin/mobtool"}) {
        QFile f(unpacked.File(program));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains(VZ_TEST_BUILD_DIR)) << program;
        EXPECT_FALSE(bytes.contains(VZ_TEST_SOURCE_DIR)) << program;
    }

    // The licence is the owner's choice and not yet made: only what lintian says of
    // the copyright file's licence may remain. Its informational tags name no
    // missing hardening.
    const TResult lint = RunTool(lintian, {"--no-tag-display-limit", "--display-info", deb}, {}, 600000);
    ASSERT_TRUE(lint.Ran);
    QStringList other, hardening;
    for (const QByteArray& line : lint.Out.split('\n')) {
        if (line.contains(": hardening-"))
            hardening << QString::fromUtf8(line);
        if ((line.startsWith("E: ") || line.startsWith("W: ")) && !line.contains("licen") &&
            !line.contains("copyright"))
            other << QString::fromUtf8(line);
    }
    EXPECT_TRUE(other.isEmpty()) << other.join('\n').toStdString();
    EXPECT_TRUE(hardening.isEmpty()) << hardening.join('\n').toStdString();
}
#endif

} // namespace

namespace {

TEST_F(Install, MobtoolCompletionOffersVerbsKindsAndFolders)
{
    REQUIRE_TOOL(bash, "bash");
    vztest::TestDir dir;
    QDir(dir.Path()).mkpath("mobs");
    dir.Write("notes.txt", "x");
    const QString script = At(Data + "/bash-completion/completions/mobtool");
    // words: the command line so far, the last one being completed.
    auto complete = [&](const QString& words) {
        const TResult r = RunTool(bash,
                                  {"-c",
                                   QStringLiteral(". '%1'; COMP_WORDS=(%2); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                                                  "_mobtool; printf '%s\\n' \"${COMPREPLY[@]}\"")
                                       .arg(script, words)});
        EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
        return QString::fromUtf8(r.Out).split('\n', Qt::SkipEmptyParts);
    };
    EXPECT_EQ(complete("mobtool sh"), QStringList({"show"}));
    EXPECT_EQ(complete("mobtool c").size(), 3); // check copy csv
    EXPECT_EQ(complete("mobtool diff a 1 b 2 --kind f"), QStringList({"formations"}));
    EXPECT_EQ(complete("mobtool show a 1 w"), QStringList({"weapons"}));
    EXPECT_EQ(complete("mobtool av"), QStringList({"available"}));
    EXPECT_EQ(complete("mobtool timeline a 1 --kind ''"), QStringList({"units", "formations"}));
    EXPECT_EQ(complete("mobtool find a t-72 --"), QStringList({"--kind", "--json", "--help"}));
    EXPECT_EQ(complete("mobtool list '" + dir.Path() + "/'"), QStringList({dir.Path() + "/mobs"}));
    // Each verb's own options, and a comma list of kinds continued.
    const struct {
        const char* Words;
        QStringList Offered;
    } cases[] = {
        {"mobtool show a 1 units -", {"--record", "--json", "--help"}},
        {"mobtool list a -", {"--json", "--help"}},
        {"mobtool copy a 1 b 2 -", {"--help"}},
        {"mobtool export a 1 --", {"--output", "--help"}},
        {"mobtool table export a 1 units -", {"-o", "--output", "--help"}},
        {"mobtool table import f a 1 units --", {"--dry-run", "--accept-names", "--help"}},
        {"mobtool diff a 1 b 2 --", {"--kind", "--json", "--help"}},
        {"mobtool diff a 1 b 2 --kind units,w", {"units,weapons"}},
        {"mobtool diff a 1 b 2 --kind units,weapons,", {"units,weapons,formations", "units,weapons,outside"}},
        {"mobtool diff a 1 b 2 --kind = f", {"formations"}},
        {"mobtool help table i", {"import"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(complete(c.Words), c.Offered) << c.Words;
}

} // namespace
