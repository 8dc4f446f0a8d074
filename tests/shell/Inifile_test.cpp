// The settings file: Windows-style reading, writes that keep everything else, and
// the normalised settings in force.
#include "Inifile.h"
#include "Settings.h"
#include "Testdir.h"

#include <gtest/gtest.h>

namespace {

const QByteArray HandWritten = "; my settings, do not lose this comment\r\n"
                               "[Other]\r\n"
                               "PixDir=d:\\elsewhere\r\n"
                               "\r\n"
                               "[VIZUZOR]\r\n"
                               "  pixdir = c:\\steel2\\pic  \r\n"
                               "; a comment inside the section\r\n"
                               "hints=0\r\n"
                               "Quoted=\"with spaces \"\r\n"
                               "\r\n"
                               "[Last]\r\n"
                               "x=1";

TEST(Inifile, ReadsWithWindowsSemantics)
{
    vztest::TestDir dir;
    dir.Write("vizuzor.ini", HandWritten);
    const vz::TIniFile ini(dir.File("vizuzor.ini"));
    EXPECT_EQ(ini.ReadString("Vizuzor", "PixDir", "?"), "c:\\steel2\\pic");
    EXPECT_EQ(ini.ReadString("vizuzor", "HINTS", "?"), "0");
    EXPECT_EQ(ini.ReadString("Vizuzor", "Quoted", "?"), "with spaces ");
    EXPECT_EQ(ini.ReadString("Vizuzor", "x", "none"), "none"); // belongs to [Last]
    EXPECT_EQ(ini.ReadString("Other", "PixDir", "?"), "d:\\elsewhere");
    EXPECT_EQ(ini.ReadString("Missing", "Key", "def"), "def");
    EXPECT_EQ(ini.ReadString("Last", "x", "?"), "1"); // last line without line end
}

TEST(Inifile, IntegersFallBackToTheDefault)
{
    vztest::TestDir dir;
    dir.Write("a.ini", "[S]\nA= 12 \nB=-3\nC=abc\nD=12abc\nE=\nF=0x10\n");
    const vz::TIniFile ini(dir.File("a.ini"));
    const std::pair<const char*, long long> cases[] = {{"A", 12}, {"B", -3}, {"C", 7}, {"D", 7},
                                                       {"E", 7},  {"F", 7},  {"G", 7}};
    for (auto [key, expected] : cases)
        EXPECT_EQ(ini.ReadInteger("S", key, 7), expected) << key;
}

TEST(Inifile, WritesChangeOnlyTheKeysWritten)
{
    vztest::TestDir dir;
    dir.Write("vizuzor.ini", HandWritten);
    vz::TIniFile ini(dir.File("vizuzor.ini"));
    ini.WriteInteger("Vizuzor", "Hints", 1); // existing key, other spelling
    ini.WriteString("Vizuzor", "DefaultDir", "e:\\mobs"); // new key in the section
    ini.WriteInteger("Fresh", "MaxOpen", 4); // new section
    const QByteArray expected = "; my settings, do not lose this comment\r\n"
                                "[Other]\r\n"
                                "PixDir=d:\\elsewhere\r\n"
                                "\r\n"
                                "[VIZUZOR]\r\n"
                                "  pixdir = c:\\steel2\\pic  \r\n"
                                "; a comment inside the section\r\n"
                                "hints=1\r\n"
                                "Quoted=\"with spaces \"\r\n"
                                "DefaultDir=e:\\mobs\r\n"
                                "\r\n"
                                "[Last]\r\n"
                                "x=1\r\n"
                                "[Fresh]\r\n"
                                "MaxOpen=4\r\n";
    EXPECT_EQ(dir.Read("vizuzor.ini"), expected);
    const vz::TIniFile again(dir.File("vizuzor.ini"));
    EXPECT_EQ(again.ReadString("Vizuzor", "DefaultDir", ""), "e:\\mobs");
}

TEST(Inifile, ANewKeyInAFileWithMixedLineEndsKeepsEveryLine)
{
    // The first line end (a lone CR) must not end the new line before a blank LF
    // line: CR LF would read back as one line end and the blank line would be gone.
    vztest::TestDir dir;
    dir.Write("vizuzor.ini", "; old\r[Vizuzor]\nHints=1\n\n[Other]\nx=1\n");
    vz::TIniFile ini(dir.File("vizuzor.ini"));
    ini.WriteInteger("Vizuzor", "MaxOpen", 4);
    EXPECT_EQ(dir.Read("vizuzor.ini"), "; old\r[Vizuzor]\nHints=1\nMaxOpen=4\n\n[Other]\nx=1\n");
}

TEST(Inifile, WritesANewFileAndKeepsLatin1Bytes)
{
    vztest::TestDir dir;
    vz::TIniFile ini(dir.File("sub/new.ini"));
    ini.WriteString("Vizuzor", "PixDir", QString::fromLatin1("c:\\bilder\xe4"));
    ini.WriteString("Vizuzor", "DefaultDir", "two\nlines");
    EXPECT_EQ(dir.Read("sub/new.ini"), QByteArray("[Vizuzor]\nPixDir=c:\\bilder\xe4\nDefaultDir=two lines\n"));
}

TEST(Inifile, FailedWriteThrowsWithPathAndReason)
{
    vztest::TestDir dir;
    dir.Write("afile", "x");
    vz::TIniFile ini(dir.File("afile/vizuzor.ini")); // parent is a file
    try {
        ini.WriteInteger("Vizuzor", "Hints", 1);
        FAIL() << "no error";
    } catch (const vz::TIniError& e) {
        EXPECT_NE(QString::fromStdString(e.what()).indexOf("afile"), -1) << e.what();
    }
}

TEST(Settings, NormalisesStoredValues)
{
    struct Case {
        const char* Ini;
        int MaxOpen;
        bool HintsOn;
        bool EditMode;
    };
    const Case cases[] = {
        {"", 3, true, true}, // no file contents: defaults
        {"[Vizuzor]\nMaxOpen=0\nHints=2\nReadOnly=5\n", 1, false, true},
        {"[Vizuzor]\nMaxOpen=25\nHints=1\nReadOnly=1\n", 10, true, false},
        {"[Vizuzor]\nMaxOpen=abc\nHints=x\nReadOnly=x\n", 3, true, true},
        {"[Vizuzor]\nMaxOpen=65537\n", 10, true, true}, // whole number clamped, no wrap
        {"[Vizuzor]\nMaxOpen=-4\nHints=0\nReadOnly=0\n", 1, false, true},
        {"[Vizuzor]\nMaxOpen=7\n", 7, true, true},
    };
    for (const Case& c : cases) {
        vztest::TestDir dir;
        dir.Write("v.ini", c.Ini);
        const vz::TSettings s = vz::ReadSettings(vz::TIniFile(dir.File("v.ini")));
        EXPECT_EQ(s.MaxOpen, c.MaxOpen) << c.Ini;
        EXPECT_EQ(s.HintsOn, c.HintsOn) << c.Ini;
        EXPECT_EQ(s.EditMode, c.EditMode) << c.Ini;
        EXPECT_EQ(s.PixDir, "c:\\steel2\\pic");
        EXPECT_EQ(s.DefaultDir, "");
    }
}

TEST(Settings, IniPathFollowsTheEnvironment)
{
    const QByteArray old = qgetenv("VIZUZOR_INI");
    qputenv("VIZUZOR_INI", "/tmp/some/where.ini");
    EXPECT_EQ(vz::IniFilePath(), "/tmp/some/where.ini");
    qunsetenv("VIZUZOR_INI");
    EXPECT_TRUE(vz::IniFilePath().endsWith("vizuzor.ini"));
    EXPECT_TRUE(vz::ProgramDir().endsWith('/'));
    if (!old.isEmpty())
        qputenv("VIZUZOR_INI", old);
}

} // namespace
