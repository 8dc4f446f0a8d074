// mobtool's command line: every verb through the one parser, with options written
// either way, --, help, typos and missing arguments.
#include "Buildversion.h"
#include "Mobverbs.h"
#include "Testdir.h"
#include "Toolrun.h"

#include <gtest/gtest.h>

using namespace vz::mobtool;

namespace {

using vztest::Tool;
using vztest::TRun;

// Runs mobtool's command lines through Tool and checks the exit status and the two output streams
// that come back in a TRun. The first test walks a table of argument lists against one directory,
// filled beforehand by the demo verb, and compares the status and the first line of the stream the
// row names. The second reads the verbs out of the general help and then asks for the help of
// each, so the general help decides which verbs it visits.
QString FirstLine(const QString& s) { return s.section(QLatin1Char('\n'), 0, 0); }

} // namespace

TEST(Toolcmdline, EachCommandLineGivesItsStatusAndFirstLine)
{
    vztest::TestDir dir;
    // The rows below read mobs 0, 11 and 12 from this directory, so without a successful demo run
    // their expectations mean nothing and the test stops here.
    ASSERT_EQ(Tool({"demo", dir.Path()}).Rc, ExitOk);
    const QString d = dir.Path();
    // The end of the message for an unknown verb, whether or not a near match was found: 'lsit'
    // gets a suggestion in front of it, 'frobnicate' gets none.
    const QString unknown = " (mobtool --help lists the verbs)";
    enum { Out, Err };
    const struct {
        // The rows share one directory, so a row that wrote into it would change what later rows
        // read. The demo row with a path below mob12 fails because mob12 is a file there.
        QStringList Args;
        int Rc;
        // Which stream Line is looked for in. The usage text is expected on Out when help was
        // asked for, and on Err when the command line was empty.
        int Stream;
        // The whole first line, not a prefix. Empty means that the stream starts with no text, as
        // when diff has nothing to report. The table header keeps its \r because FirstLine cuts at
        // \n and so leaves the other half of a \r\n line end.
        QString Line;
    } cases[] = {
        {{"--version"}, 0, Out, QStringLiteral("mobtool ") + vz::BuildVersion},
        {{"--help"}, 0, Out, "Usage: mobtool VERB ARGS..."},
        {{"-h"}, 0, Out, "Usage: mobtool VERB ARGS..."},
        {{}, 2, Err, "Usage: mobtool VERB ARGS..."},
        {{"help"}, 0, Out, "Usage: mobtool VERB ARGS..."},
        {{"help", "list"}, 0, Out, "Usage: mobtool list DIR [--json]"},
        {{"list", "--help"}, 0, Out, "Usage: mobtool list DIR [--json]"},
        {{"diff", "a", "-h"}, 0, Out, "Usage: mobtool diff DIR_A NN DIR_B MM [--kind KINDS] [--json]"},
        {{"help", "table"}, 0, Out, "Usage: mobtool table export DIR NN|all KIND [-o FILE]"},
        {{"help", "lsit"}, 2, Err, "mobtool: unknown verb 'lsit'; did you mean 'list'?" + unknown},
        {{"lsit", d}, 2, Err, "mobtool: unknown verb 'lsit'; did you mean 'list'?" + unknown},
        {{"chek", d, "0"}, 2, Err, "mobtool: unknown verb 'chek'; did you mean 'check'?" + unknown},
        {{"frobnicate"}, 2, Err, "mobtool: unknown verb 'frobnicate'" + unknown},
        {{"--verison"},
         2,
         Err,
         "mobtool: unknown option '--verison'; did you mean '--version'? (mobtool --help lists the verbs and options)"},
        {{"list", "--", d}, 0, Out, "MOB00 - West Germany"},
        {{"show", d, "0", "units", "--record=1"}, 0, Out, "Unit 1"},
        {{"show", d, "0", "--record", "16", "formation"}, 0, Out, "Formation 16"},
        {{"show", d, "0", "units", "--record"}, 2, Err, "mobtool show: Missing value after '--record'."},
        {{"show", d, "0", "--bogus"}, 2, Err, "mobtool show: unknown option '--bogus'"},
        {{"show", d, "0", "units", "--recrd=1"},
         2,
         Err,
         "mobtool show: unknown option '--recrd'; did you mean '--record'?"},
        {{"check", d, "0", "-jsn"}, 2, Err, "mobtool check: unknown option '-jsn'; did you mean '--json'?"},
        {{"export", d, "0", "--ouptut", "x"},
         2,
         Err,
         "mobtool export: unknown option '--ouptut'; did you mean '--output'?"},
        {{"show"}, 2, Err, "mobtool show: missing arguments"},
        {{"list", d, "more"}, 2, Err, "mobtool list: too many arguments: " + d + " more"},
        {{"list", d, "--record=3"}, 2, Err, "mobtool list: unknown option '--record'"},
        {{"list", d, "--json=yes"}, 2, Err, "mobtool list: Unexpected value after '--json'."},
        {{"diff", d, "0", d, "00", "--kind=units,weapons"}, 0, Out, ""},
        {{"diff", d, "0", d, "11", "--kind", "outside"}, 0, Out, ""},
        {{"diff", d, "0", d, "11", "--kind=tanks"},
         2,
         Err,
         "mobtool: unknown kind 'tanks' (units, weapons, formations, outside)"},
        {{"diff", d, "0", d, "11", "--kind=units,wepons"},
         2,
         Err,
         "mobtool: unknown kind 'wepons'; did you mean 'weapons'? (units, weapons, formations, outside)"},
        {{"show", d, "0", "unts"},
         2,
         Err,
         "mobtool: unknown record kind 'unts'; did you mean 'units'? (units, weapons or formations)"},
        {{"check", d, "12", "--json"}, 1, Out, "{"},
        {{"check", d, "x"}, 2, Err, "mobtool: not a mob number (0..50): x"},
        {{"export", d, "12", "-o", "-"}, 0, Out, "{"},
        {{"export", d, "12", "--output=-"}, 0, Out, "{"},
        {{"export", d, "12", "-o", "a", "-o", "b"}, 2, Err, "mobtool export: --output given more than once"},
        {{"import", "--", "-"}, 2, Err, "mobtool import: missing arguments"},
        {{"csv", d}, 2, Err, "mobtool csv: missing arguments"},
        {{"copy", d, "0", d}, 2, Err, "mobtool copy: missing arguments"},
        {{"demo"}, 2, Err, "mobtool demo: missing arguments"},
        {{"demo", d + "/mob12/x"}, 2, Err, "mobtool: cannot make the directory " + d + "/mob12/x: Not a directory"},
        {{"uses", d, "0", "weapon", "1"}, 0, Out, "unit 001 - HQ Team W: weapon slot 1"},
        {{"uses", d, "0", "tanks", "1"}, 2, Err, "mobtool: unknown record kind 'tanks' (units, weapons or formations)"},
        {{"uses", d, "0", "units", "250"}, 2, Err, "mobtool: no such record: 250 (1..249)"},
        {{"table", "export", d, "0", "weapons"},
         0,
         Out,
         "Number,Name,WpnClass,Size,ProjSize,HEPen,HEKill,APPen,APKill,Accuracy,Range,SabotRange,SabotPen,HEATPen\r"},
        {{"table", "export", d, "0", "weapons", "--dry-run"},
         2,
         Err,
         "mobtool table: usage: mobtool table export DIR NN|all KIND [-o FILE]"},
        {{"table", "copy", d, "0", "weapons"}, 2, Err, "mobtool table: unknown table verb 'copy' (export or import)"},
        {{"table", "exprot", d, "0", "weapons"},
         2,
         Err,
         "mobtool table: unknown table verb 'exprot'; did you mean 'export'? (export or import)"},
        {{"help", "table", "export"}, 0, Out, "Usage: mobtool table export DIR NN|all KIND [-o FILE]"},
        {{"help", "table", "import"}, 0, Out, "Usage: mobtool table export DIR NN|all KIND [-o FILE]"},
        {{"help", "table", "imprt"},
         2,
         Err,
         "mobtool table: unknown table verb 'imprt'; did you mean 'import'? (export or import)"},
        {{"help", "list", "export"}, 2, Err, "mobtool help: too many arguments: list export"},
        {{"table", "export"}, 2, Err, "mobtool table: missing arguments"},
    };
    for (const auto& c : cases) {
        const TRun r = Tool(c.Args);
        const QString& stream = c.Stream == Out ? r.Out : r.Err;
        // The error text joins the failure message because it tells why the tool chose another
        // status.
        EXPECT_EQ(r.Rc, c.Rc) << c.Args.join(' ').toStdString() << "\n" << r.Err.toStdString();
        EXPECT_EQ(FirstLine(stream).toStdString(), c.Line.toStdString()) << c.Args.join(' ').toStdString();
        // A refused command line must leave the output stream empty, so that a caller who
        // redirects it into a file does not take a message for data.
        if (c.Rc == ExitError) {
            EXPECT_TRUE(r.Out.isEmpty()) << c.Args.join(' ').toStdString();
        }
    }
}

// The verbs are gathered from the general help first, then each one's help is fetched in both
// spellings and searched for its parts.
TEST(Toolcmdline, EveryVerbsHelpHasUsageOptionsAndAnExampleWithin80Columns)
{
    const TRun general = Tool({"--help"});
    QStringList verbs;
    for (const QString& line : general.Out.split('\n')) {
        // The split has removed the line end, so a line of exactly 80 characters passes and one of
        // 81 fails.
        EXPECT_LE(line.size(), 80) << line.toStdString();
        // A verb's line is indented by exactly two spaces. Three or more mark a continuation, and
        // "  -" starts an option. From "  table export DIR", mid(2) drops the indent and section
        // keeps "table".
        if (line.startsWith("  ") && !line.startsWith("   ") && !line.startsWith("  -"))
            verbs << line.mid(2).section(' ', 0, 0);
    }
    // A verb that has more than one line in the help must count once, or the comparison below
    // would fail. It works on the whole list, not just on neighbours.
    verbs.removeDuplicates();
    // Order counts as well as content, so a new verb has to be added here at the place where the
    // help prints it.
    EXPECT_EQ(verbs,
              (QStringList {"available", "check", "copy", "csv", "demo", "diff", "export", "find", "help", "import",
                            "list", "show", "table", "timeline", "uses"}));
    for (const QString& verb : verbs) {
        const TRun help = Tool({"help", verb});
        EXPECT_EQ(help.Rc, ExitOk);
        EXPECT_EQ(help.Out, Tool({verb, "--help"}).Out) << verb.toStdString();
        EXPECT_TRUE(help.Out.startsWith("Usage: mobtool " + verb)) << verb.toStdString();
        // The heading must stand at the start of a line and be followed at once by an indented
        // line, so an empty options section fails too.
        EXPECT_TRUE(help.Out.contains("\nOptions:\n  ")) << verb.toStdString();
        // The example has to call the verb it belongs to, which catches a text copied over from
        // another verb.
        EXPECT_TRUE(help.Out.contains("\nExample:\n  mobtool " + verb)) << verb.toStdString();
        for (const QString& line : help.Out.split('\n'))
            EXPECT_LE(line.size(), 80) << verb.toStdString() << ": " << line.toStdString();
    }
    // The formula risk of opening a CSV file in a spreadsheet is said where the table is.
    EXPECT_TRUE(Tool({"help", "table"}).Out.contains("formula"));
}
