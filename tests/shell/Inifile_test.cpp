// The settings file: Windows-style reading, writes that keep everything else, and
// the normalised settings in force.
#include "Filekind.h"
#include "Inifile.h"
#include "Settings.h"
#include "Testdir.h"

#include <QFile>
#include <QThread>
#include <atomic>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The text holds the traps for the reader and the writer: the same key in an earlier section, a
// section name in capitals, blanks around a key and its value, comments, a quoted value, and a
// last line without a line end.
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
    // Section and key match without regard to case, and the blanks around the value are dropped.
    // The PixDir of [Other] comes first in the file and must not be taken for it.
    EXPECT_EQ(ini.ReadString("Vizuzor", "PixDir", "?"), "c:\\steel2\\pic");
    EXPECT_EQ(ini.ReadString("vizuzor", "HINTS", "?"), "0");
    // The quotes are removed but the blank before the closing one is kept, which is how a value
    // can end in a blank at all.
    EXPECT_EQ(ini.ReadString("Vizuzor", "Quoted", "?"), "with spaces ");
    EXPECT_EQ(ini.ReadString("Vizuzor", "x", "none"), "none"); // belongs to [Last]
    EXPECT_EQ(ini.ReadString("Other", "PixDir", "?"), "d:\\elsewhere");
    EXPECT_EQ(ini.ReadString("Missing", "Key", "def"), "def");
    EXPECT_EQ(ini.ReadString("Last", "x", "?"), "1"); // last line without line end
}

// The value has to be a whole decimal number after trimming. "12abc" does not count as 12, nor
// "0x10" as 16 or 0; these, an empty value and the missing key G all give the default 7, a number
// that no valid row holds.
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

// Writing edits the lines in place and does not build the file anew, so comments, order, blanks
// and spellings survive.
TEST(Inifile, WritesChangeOnlyTheKeysWritten)
{
    vztest::TestDir dir;
    dir.Write("vizuzor.ini", HandWritten);
    vz::TIniFile ini(dir.File("vizuzor.ini"));
    // Only the value of the existing line changes: the key stays "hints" as the file spells it,
    // and no second line "Hints" is added.
    ini.WriteInteger("Vizuzor", "Hints", 1); // existing key, other spelling
    // A new key goes after the last filled line of its section, before the blank line that sets
    // off [Last].
    ini.WriteString("Vizuzor", "DefaultDir", "e:\\mobs"); // new key in the section
    // A new section goes to the end. Its predecessor "x=1" has no line end and must be given one
    // first, or the header would run on in the same line.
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
    // The comparison covers the raw bytes, so a changed line end or blank would show as well.
    EXPECT_EQ(dir.Read("vizuzor.ini"), expected);
    // A second object reads the file again, so the value has to come from disk and not from what
    // the writer remembers.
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
    // The new line ends in LF like its neighbours. The lone CR after "; old" and the blank line
    // before [Other] both remain.
    EXPECT_EQ(dir.Read("vizuzor.ini"), "; old\r[Vizuzor]\nHints=1\nMaxOpen=4\n\n[Other]\nx=1\n");
}

// A file keeps its encoding until a value needs more than it can hold. A file that does not exist
// yet starts as UTF-8 with LF line ends.
TEST(Inifile, NewFilesAreUtf8AndLatin1FilesStayLatin1WhileTheyCan)
{
    vztest::TestDir dir;
    vz::TIniFile fresh(dir.File("sub/new.ini"));
    fresh.WriteString("Vizuzor", "PixDir", QString::fromLatin1("c:\\bilder\xe4"));
    // A line break inside a value would end the line, and the rest would be read as a line of its
    // own, so it is written as a blank.
    fresh.WriteString("Vizuzor", "DefaultDir", "two\nlines");
    EXPECT_EQ(dir.Read("sub/new.ini"), QByteArray("[Vizuzor]\nPixDir=c:\\bilder\xc3\xa4\nDefaultDir=two lines\n"));

    // A Windows file: Latin-1 bytes, CR LF, a comment. A value Latin-1 holds keeps
    // the file Latin-1; one it cannot hold turns every line into UTF-8.
    const QByteArray windows = "; f\xfcr mich\r\n[Vizuzor]\r\nPixDir=c:\\bilder\xe4\r\nHints=1\r\n";
    dir.Write("win.ini", windows);
    vz::TIniFile ini(dir.File("win.ini"));
    // The byte FC followed by "r" cannot occur in UTF-8, so the file is taken as Latin-1 and the
    // byte E4 reads as U+00E4.
    EXPECT_FALSE(ini.IsUtf8());
    EXPECT_EQ(ini.ReadString("Vizuzor", "PixDir", "?"), QString::fromUtf8("c:\\bilder\u00e4"));
    // U+00E9 lies within Latin-1 and is written as the single byte E9; the rest of the file stays
    // byte for byte the same.
    ini.WriteString("Vizuzor", "Hints", QString::fromUtf8("\u00e9"));
    EXPECT_EQ(dir.Read("win.ini"), "; f\xfcr mich\r\n[Vizuzor]\r\nPixDir=c:\\bilder\xe4\r\nHints=\xe9\r\n");
    // The Cyrillic letters lie above U+00FF, so Latin-1 cannot hold them. The whole file is
    // converted, older lines included, since one file cannot be read in two encodings: FC in the
    // comment becomes C3 BC.
    ini.WriteString("Vizuzor", "DefaultDir", QString::fromUtf8("/home/jos\u00e9/\u0414\u043e\u043a"));
    EXPECT_EQ(dir.Read("win.ini"),
              "; f\xc3\xbcr mich\r\n[Vizuzor]\r\nPixDir=c:\\bilder\xc3\xa4\r\nHints=\xc3\xa9\r\n"
              "DefaultDir=/home/jos\xc3\xa9/\xd0\x94\xd0\xbe\xd0\xba\r\n");
    const vz::TIniFile back(dir.File("win.ini"));
    EXPECT_TRUE(back.IsUtf8());
    EXPECT_EQ(back.ReadString("Vizuzor", "DefaultDir", "?"), QString::fromUtf8("/home/jos\u00e9/\u0414\u043e\u043a"));
    // The bytes of PixDir changed in the conversion, yet its value reads as before.
    EXPECT_EQ(back.ReadString("Vizuzor", "PixDir", "?"), QString::fromUtf8("c:\\bilder\u00e4"));
}

// The same path is given in three encodings and must read as the same string. With the mark, the
// first three bytes must not become part of the section name, or [Vizuzor] would not be found.
TEST(Inifile, ReadsUtf8AndLatin1PathsAndAByteOrderMark)
{
    const QString jose = QString::fromUtf8("/home/jos\u00e9/mobs");
    const std::pair<const char*, QByteArray> cases[] = {
        {"utf-8", "[Vizuzor]\nDefaultDir=/home/jos\xc3\xa9/mobs\n"},
        {"latin-1", "[Vizuzor]\nDefaultDir=/home/jos\xe9/mobs\n"},
        {"utf-8 with mark", "\xef\xbb\xbf[Vizuzor]\r\nDefaultDir=/home/jos\xc3\xa9/mobs\r\n"},
    };
    for (const auto& [what, bytes] : cases) {
        vztest::TestDir dir;
        dir.Write("v.ini", bytes);
        vz::TIniFile ini(dir.File("v.ini"));
        EXPECT_EQ(vz::ReadSettings(ini).DefaultDir, jose) << what;
        ini.WriteInteger("Vizuzor", "Hints", 0);
        // The write adds one line and leaves the other bytes alone, so the mark and the Latin-1
        // byte stay. The new line takes the line end its file already uses.
        EXPECT_EQ(dir.Read("v.ini"), bytes + (bytes.contains('\r') ? "Hints=0\r\n" : "Hints=0\n")) << what;
    }
}

// The two files lie on either side of the limit: one is exactly MaxIniBytes long and is read, the
// other is 20 bytes longer and is refused.
TEST(Inifile, HugeAndEndlessFilesReadAsEmptyAndAreNeverWritten)
{
    vztest::TestDir dir;
    QByteArray big = "[Vizuzor]\nMaxOpen=7\n";
    big += QByteArray(vz::MaxIniBytes, ';');
    dir.Write("big.ini", big);
    // The two lines at the start are 10 bytes each, hence the 20 taken off to land exactly on the
    // limit.
    const QByteArray limit = "[Vizuzor]\nMaxOpen=7\n" + QByteArray(vz::MaxIniBytes - 20, ';');
    dir.Write("limit.ini", limit);
    ASSERT_EQ(limit.size(), vz::MaxIniBytes);
    EXPECT_TRUE(vz::TIniFile(dir.File("limit.ini")).ReadResult().Ok);
    // Reading 7 and not the default 3 shows that the content was really used.
    EXPECT_EQ(vz::ReadSettings(vz::TIniFile(dir.File("limit.ini"))).MaxOpen, 7);

    {
        vz::TIniFile ini(dir.File("big.ini"));
        EXPECT_TRUE(ini.ReadResult().Message.contains(dir.File("big.ini"))) << ini.ReadResult().Message.toStdString();
        EXPECT_TRUE(ini.ReadResult().Message.contains("larger than 1 MiB"));
        EXPECT_FALSE(ini.ReadResult().Ok);
        EXPECT_EQ(ini.ReadResult().Path, dir.File("big.ini"));
        // A refused file behaves as an empty one, so MaxOpen is the default 3 although the file
        // begins with a readable 7.
        EXPECT_EQ(vz::ReadSettings(ini).MaxOpen, 3);
        // The object holds none of the old content, so a write would replace the whole file with a
        // single key. It is refused, and the bytes are compared below.
        EXPECT_FALSE(ini.WriteInteger("Vizuzor", "Hints", 1).Ok);
    }
    EXPECT_EQ(dir.Read("big.ini"), big);
}

// Only a regular file is read: a device or a FIFO in its place (without a writer,
// with one that writes nothing, with one that never stops) is told as what it is at
// once, never waited on, and never written.
TEST(Inifile, WhatIsNoFileIsToldAsWhatItIs)
{
    vztest::TestDir dir;
    const QString fifo = dir.File("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The link has a name like a settings file but leads to a device, so the kind must be judged
    // by what the link points to.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.File("device.ini")));
    // None leaves the FIFO without a writer, where a plain open for reading would block. Silent
    // holds it open without data, where a read would block. Endless fills it, so that a read would
    // find data.
    enum TWriter { None, Silent, Endless };
    const struct {
        QString Path;
        TWriter Writer;
        const char* What;
    } cases[] = {{QStringLiteral("/dev/zero"), None, "a device"},
                 {dir.File("device.ini"), None, "a device"},
                 {fifo, None, "a FIFO"},
                 {fifo, Silent, "a FIFO"},
                 {fifo, Endless, "a FIFO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path.toStdString() + " " + std::to_string(c.Writer));
        // Read and write at once, the FIFO has a writer without waiting for a reader.
        const int held = c.Writer == None ? -1 : ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
        // The descriptor does not block, so write fails once the pipe is full and the loop ends
        // with the FIFO holding as much as it can.
        if (c.Writer == Endless)
            while (::write(held, "xxxxxxxx", 8) > 0) {}
        // The constructor does the reading. If it waited on the FIFO, the test would hang here and
        // not fail at a check.
        vz::TIniFile ini(c.Path);
        EXPECT_EQ(ini.ReadResult().Message,
                  "The settings file " + c.Path + " could not be read: it is " + c.What + ", not a file.");
        EXPECT_FALSE(ini.WriteInteger("Vizuzor", "Hints", 1).Ok);
        // With its last descriptor closed the FIFO loses what it held, so the next case starts
        // with an empty one.
        if (held >= 0)
            ::close(held);
    }
    // After the refused writes the FIFO is still a FIFO and has not been replaced by an ordinary
    // file of that name.
    EXPECT_EQ(vz::FileKindOf(fifo), vz::TFileKind::Fifo);
}

// A path whose bytes are not UTF-8 (from VIZUZOR_INI, say) reaches the program with
// U+FFFD in their place: it is told as such, whether or not a file has those bytes,
// and nothing is written in its place under another name.
TEST(Inifile, APathThatIsNotUtf8IsToldAsSuch)
{
    vztest::TestDir dir;
    // The path is put together from bytes, since a QString could not carry the lone E9, which is
    // not valid UTF-8 before a dot.
    const QByteArray raw = QFile::encodeName(dir.Path()) + "/caf\xe9.ini";
    // The order matters: the first pass makes the file and the second removes it again.
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "the file exists" : "no such file");
        if (exists) {
            const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::write(fd, "[Vizuzor]\nMaxOpen=7\n", 20), 20);
            ::close(fd);
        } else {
            ::unlink(raw.constData());
        }
        const QString seen = QString::fromLocal8Bit(raw);
        // This guards the premise: with a local encoding other than UTF-8 the byte could decode to
        // a real letter, and the message below would not apply.
        ASSERT_TRUE(seen.contains(QChar::ReplacementCharacter));
        vz::TIniFile ini(seen);
        EXPECT_EQ(ini.ReadResult().Message,
                  "The settings file " + seen + " could not be read: its path holds a name that is not valid UTF-8.");
        EXPECT_FALSE(ini.WriteInteger("Vizuzor", "Hints", 1).Ok);
        int entries = 0;
        if (DIR* d = ::opendir(QFile::encodeName(dir.Path()).constData())) {
            // The names are counted by their raw bytes, leaving out "." and "..". A file created
            // under the replacement character would make the count one too high, in either pass.
            while (const dirent* e = ::readdir(d))
                entries += e->d_name[0] != '.';
            ::closedir(d);
        }
        EXPECT_EQ(entries, exists ? 1 : 0);
    }
}

// A path that leads through an ordinary file cannot be created. Opening it is no problem by
// itself; the write returns the failure, with the path in the message, and throws nothing.
TEST(Inifile, FailedWriteFailsWithPathAndReason)
{
    vztest::TestDir dir;
    dir.Write("afile", "x");
    vz::TIniFile ini(dir.File("afile/vizuzor.ini")); // parent is a file
    const vz::TFileResult r = ini.WriteInteger("Vizuzor", "Hints", 1);
    ASSERT_FALSE(r.Ok) << "no error";
    EXPECT_NE(r.Message.indexOf("afile"), -1) << r.Message.toStdString();
    EXPECT_EQ(r.Caption, "Vizuzor");
}

// MaxOpen is held to 1 through 10, so 0 and -4 become 1 and 25 becomes 10. Hints counts as on just
// for 1, hence 2 is off. EditMode is the reverse of ReadOnly, and ReadOnly=5 does not count as
// set. Text that is no number gives the default in each case.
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
        // No row sets the two folders, so their defaults must come out whatever else the file
        // holds.
        EXPECT_EQ(s.PixDir, "c:\\steel2\\pic");
        EXPECT_EQ(s.DefaultDir, "");
    }
}

// The order of choice is an explicit path, then a settings file that exists beside the program,
// then the user's configuration folder.
TEST(Settings, IniFileIsThePortableCopyOrTheUsersConfiguration)
{
    vztest::TestDir program, config;
    const QString xdg = config.File("Vizuzor/vizuzor.ini");
    // An installed program's folder without a settings file: the user's file, and
    // none is made beside the program.
    EXPECT_EQ(vz::ChooseIniPath({}, program.Path(), config.Path()), xdg);
    // The program folder may be given with or without a closing slash; ProgramDir, checked below,
    // returns it with one.
    EXPECT_EQ(vz::ChooseIniPath({}, program.Path() + "/", config.Path()), xdg);
    // From here on the portable file exists, and that alone moves the choice from the user's
    // folder to the program's.
    program.Write("vizuzor.ini", "[Vizuzor]\n");
    EXPECT_EQ(vz::ChooseIniPath({}, program.Path(), config.Path()), program.File("vizuzor.ini"));
    EXPECT_EQ(vz::ChooseIniPath("/tmp/some/where.ini", program.Path(), config.Path()), "/tmp/some/where.ini");

    // The environment is shared by the whole process, so the old values are saved here and put
    // back at the end for the tests that follow.
    const QByteArray oldIni = qgetenv("VIZUZOR_INI"), oldXdg = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("VIZUZOR_INI");
    qputenv("XDG_CONFIG_HOME", config.Path().toLocal8Bit());
    EXPECT_EQ(vz::IniFilePath(), xdg);
    qputenv("VIZUZOR_INI", "/tmp/some/where.ini");
    EXPECT_EQ(vz::IniFilePath(), "/tmp/some/where.ini");
    EXPECT_TRUE(vz::ProgramDir().endsWith('/'));
    // qgetenv returns an empty array for a variable that is not set, so an empty old value is
    // restored by removing the variable.
    oldXdg.isEmpty() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldXdg);
    oldIni.isEmpty() ? qunsetenv("VIZUZOR_INI") : qputenv("VIZUZOR_INI", oldIni);
}

} // namespace
