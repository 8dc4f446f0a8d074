// mobtool's verbs and their dispatch.
#include "Buildversion.h"
#include "Mobverbs.h"
#include "Printable.h"
#include "Toolcmdline.h"

namespace vz::mobtool {

namespace {

// The single list of verbs: dispatch, both kinds of help and the spelling suggestions all read it.
// Each entry holds the verb's name, usage, one-line summary, full help, example, accepted options,
// the least and greatest number of words after the verb, and the function that runs it. For table
// these are 4 and 5, since "export DIR NN KIND" has four words and "import FILE DIR NN KIND" five.
// An option missing from the flags is not accepted, whatever the help text says, so usage, help,
// flags and counts must be changed together. Only help has no function; Dispatch handles it
// itself.
const TVerb AllVerbs[] = {
    {"available", "available DIR NN YEAR [--kind KINDS] [--json]",
     "the records mob NN offers in YEAR: units and formations available then, weapons carried by those units",
     "Prints the named records of mob NN of DIR that are available in YEAR, one line each as show prints them "
     "(\"012 - T-72A\"), under a heading per kind: units and formations whose years (AvailFrom to AvailUntil, "
     "both included) hold YEAR, and weapons carried by a unit available in YEAR (weapons have no years). A "
     "record whose years are reversed is available in no year. --kind lists only the kinds named (units, "
     "weapons, formations, separated by commas); with one kind no heading is printed.\n\n"
     "--json prints {\"Mob\", \"Year\", \"Units\": [...], \"Weapons\": [...], \"Formations\": [...]} (the kinds "
     "asked for), each record as {\"Number\", \"Name\"}.",
     "mobtool available demo 12 1985 --kind=units,formations", OptKind | OptJson, 3, 3, RunAvailable},
    {"check", "check DIR NN [--json]",
     "report references to empty records or nothing, formations over 40 units, slot 1 not a unit, odd years, "
     "members missing in a formation's years (exit 1 when any)",
     "Checks mob NN of DIR and prints one line per problem: a weapon slot or formation slot that names an empty "
     "record or nothing, a formation over 40 units, a formation whose slot 1 is not a unit, years outside "
     "1950..1999 or reversed, a member of a formation (a unit, or a platoon and its members to any depth) that "
     "is not available in some of the formation's years (member-years: \"formation 17: slot 3 (unit 045 - "
     "BMP-2) is not available 1970 to 1979\"), a platoon that holds a formation it is inside (formation-cycle). "
     "Only named records are checked. Exit status 1 when there is any problem.\n\n"
     "--json prints {\"Problems\": [...]}, each problem with its Kind (units or formations), Number, Rule and "
     "Message (the text line); member-years and formation-cycle add the Path of slots down to the member "
     "([{\"Slot\", \"Kind\", \"Number\"}]), member-years the Missing years ([{\"From\", \"Until\"}]).",
     "mobtool check demo 12", OptJson, 2, 2, RunCheck},
    {"copy", "copy DIR NN TODIR MM", "read mob NN from DIR and write it as mob MM into TODIR",
     "Reads mob NN from DIR and writes it as mob MM into TODIR, replacing a file there, and prints the path "
     "written. The bytes are copied as the editor's Move To would write them.",
     "mobtool copy demo 12 /tmp/out 41", 0, 4, 4, RunCopy},
    {"csv", "csv DIR NN", "write mobNNw.csv, mobNNu.csv and mobNNf.csv into DIR",
     "Writes the three CSV files of the mob window's Write CSV into DIR, beside the mob: weapons, units and "
     "formations, with names in place of codes. It is an export for reading only; for a file to edit and bring "
     "back, use mobtool table.",
     "mobtool csv demo 12", 0, 2, 2, RunCsv},
    {"demo", "demo DIR", "write the made-up demo mobs 00, 11 and 12 into DIR and their pictures into DIR/pic",
     "Writes the made-up demo mobs 00, 11 and 12 into DIR (made when missing) and their unit pictures into "
     "DIR/pic, and prints each path written.",
     "mobtool demo demo", 0, 1, 1, RunDemo},
    {"diff", "diff DIR_A NN DIR_B MM [--kind KINDS] [--json]", "one line per differing field (exit 1 when any)",
     "Shows every record field in which mob MM of DIR_B differs from mob NN of DIR_A, one line each (\"unit 12 "
     "Cost: 120 -> 135\", \"formation 3 Slots[4]: 0 -> 1017\"; names as quoted text with bytes outside printable "
     "ASCII as \\u00XX), then each run of differing bytes outside the record columns (\"outside bytes "
     "7000..7003 differ\"). Exit status 0 equal, 1 different.\n\n"
     "--json prints {\"Differences\": [...]}: for a field {\"Kind\", \"Number\", \"Field\", \"Element\" (for an "
     "array), \"From\", \"To\", \"Message\"}, for outside bytes {\"Kind\": \"outside\", \"First\", \"Last\", "
     "\"Message\"}.",
     "mobtool diff demo 12 backup 12 --kind=units,weapons", OptKind | OptJson, 4, 4, RunDiff},
    {"export", "export DIR NN [-o FILE]", "write a mob as lossless JSON text",
     "Writes mob NN of DIR as JSON text to standard output, or to FILE with -o (-o - is standard output too).\n\n"
     "Every record of the three kinds is written, empty ones too, each field under its record field name, one "
     "field per line in record field order (arrays on one line), so a change to one field is a change to one "
     "line. The file bytes outside the record columns are written as \"Outside\" runs {\"Offset\": n, \"Bytes\": "
     "\"hex\"}; bytes not listed are 0.\n\n"
     "Names: each byte of a name is the character of the same Latin-1 code point (byte 0xE9 is U+00E9). The text "
     "written is plain ASCII: bytes outside 0x20..0x7E, the quote and the backslash are written as JSON escapes "
     "(\\u00e9, \\u0001, \\t, \\\", \\\\).",
     "mobtool export demo 12 -o mob12.json\nmobtool export demo 12 | mobtool import - demo 41", OptOutput, 2, 2,
     RunExport},
    {"find", "find DIR TEXT [--kind KINDS] [--json]",
     "the records of every mob of DIR whose name holds TEXT, in any letter case (exit 1 when none)",
     "Prints the named records of every mob of DIR whose name holds TEXT, without regard to letter case, one "
     "line each: the mob, the kind and the record as show prints it (\"MOB11 unit 012 - T-72A\"), mob by mob, "
     "units, weapons and formations in record order. Names are Latin-1 (one byte, one character), so TEXT may "
     "hold accented letters. --kind looks only at the kinds named (units, weapons, formations, separated by "
     "commas). A mob file that cannot be read is left out and named on standard error. Exit status 1 when no "
     "record matches.\n\n"
     "--json prints {\"Found\": [{\"Mob\", \"Kind\", \"Number\", \"Name\"}], \"LeftOut\": [{\"Mob\", \"Path\", "
     "\"Reason\"}]}.",
     "mobtool find demo t-72 --kind=units", OptKind | OptJson, 2, 2, RunFind},
    {"help", "help [VERB]", "this list, or one verb's usage, options and an example",
     "Prints the list of verbs, or the full help of one verb (the same as mobtool VERB --help); help table export "
     "and help table import show the table verb's help.",
     "mobtool help table", 0, 0, 2, nullptr},
    {"import", "import FILE DIR NN", "write mob NN of DIR from JSON text; nothing written on any error",
     "Reads the JSON text of a mob from FILE (- for standard input, read to its end) and writes it as mob NN of "
     "DIR, replacing the file there, then prints the path written. Every record and field must be present exactly "
     "once and be a whole number in its field's range; outside runs must not touch a record column. On any error "
     "nothing is written, the message names the record and field (or the line and column of malformed JSON) and "
     "the exit status is 2.\n\n"
     "On import any JSON spelling of U+0001..U+00FF is taken as that byte; NUL and characters above U+00FF are "
     "refused, as are names over 15 bytes, texts over 16 MiB, nesting deeper than 16 levels and more values "
     "than the text of a mob can hold.",
     "mobtool import mob12.json demo 12", 0, 3, 3, RunImport},
    {"list", "list DIR [--json]", "the 51 lines of the mob list for DIR (' ? ' marks a missing file)",
     "Prints the 51 lines of the main window's mob list for DIR; \" ? \" marks a mob whose file is missing. A "
     "folder without any mob file prints nothing.\n\n"
     "--json prints {\"Directory\": \"...\", \"Mobs\": [...]}, each mob with its Number, Name (\"MOB05\"), Nation "
     "and Present (whether its file is there); Mobs is empty for a folder without any mob file.",
     "mobtool list demo", OptJson, 1, 1, RunList},
    {"show", "show DIR NN [units|weapons|formations] [--record N] [--json]",
     "the mob window's list lines (001 - Name); --record N: every field of one record",
     "Prints the mob window's list lines of mob NN (\"001 - Name\"), of one kind or of all three. With --record N "
     "and a kind, prints every field of record N instead, each with its meaning (a code's table text, a year, "
     "the record a reference names).\n\n"
     "--json prints {\"Mob\": NN, \"Units\": [...], ...}, each record as {\"Number\", \"Name\"}; with --record, "
     "{\"Kind\", \"Number\", \"Record\": {the fields as export writes them}, \"Meanings\": {field: text, or a "
     "list of texts for an array}}.",
     "mobtool show demo 12 formations --record=3", OptRecord | OptJson, 2, 3, RunShow},
    {"table", "table export DIR NN|all KIND [-o FILE]\ntable import FILE DIR NN|all KIND [--dry-run] [--accept-names]",
     "one kind of records as a table for a spreadsheet (CSV, .ods, .xlsx), and back",
     "table export writes one kind (units, weapons or formations) of mob NN of DIR as a table to standard output "
     "or to FILE: a header row of field names (an array field takes one column per element: Wpn1..Wpn4, "
     "SteelArmour1..SteelArmour7, Slots1..Slots10), then one row for every record, empty ones too, starting with "
     "its Number. Every field is a number; names are text of their Latin-1 characters. Nothing is lost or "
     "changed. The format follows FILE's ending: .ods is an OpenDocument spreadsheet and .xlsx an Office Open XML "
     "workbook, each with one sheet named after the kind, numbers in number cells and the names in a column "
     "formatted as text, so that no spreadsheet takes a name for a number, a date or a formula; anything else, "
     "and standard output, is a CSV table (RFC 4180, UTF-8), names quoted when they hold a comma, a quote or a "
     "line break.\n\n"
     "table import patches that kind of the existing mob NN of DIR from such a table (FILE - is standard "
     "input, read as a spreadsheet file when it is one), also as a spreadsheet saves it: CR LF or LF line ends, "
     "a UTF-8 byte order mark, columns and rows in any order, blank rows, repeated and typed cells. A record "
     "without a row keeps what it has. Every column of the kind must be there and no other; every value must be "
     "a whole number in its field's range, every name at most 15 characters that Latin-1 holds, and no record "
     "number may come twice. The first error is named by row and column and nothing is written; on success it "
     "prints how many records changed. --dry-run prints the field-level changes instead of writing.\n\n"
     "A spreadsheet that opens a CSV table changes names silently: \"007\" comes back as 7, \"3/4\" as a date, "
     "\"=1+2\" as 3, and \"Caf\xC3\xA9\" as \"Caf\xC3\x83\xC2\xA9\" when it reads UTF-8 as Windows-1252. So a "
     "CSV import refuses a name whose new text is what a spreadsheet makes of the old one, and says what "
     "probably happened; --accept-names takes the names as they are. Use an .ods or .xlsx table, or import the "
     "CSV file's Name column as text. A file separated by semicolons or tabs, or in UTF-16, is refused as "
     "such.\n\n"
     "With all in place of NN, export writes one table of every mob of DIR, each mob's records in turn under a "
     "first column Mob (its number), and import takes such a table back, each row to its mob: every mob it "
     "changes is written, or none when any row is refused; a write that fails stops and names the mobs "
     "already written.\n\n"
     "Opening any CSV file in a spreadsheet is a risk: a cell beginning with =, +, - or @ may be taken as a "
     "formula, and a formula can run commands or send data away. The export writes names as they are, so a name "
     "such as =1+2 reaches the spreadsheet as it stands. Open tables from others with formulas turned off, or "
     "import them as text.",
     "mobtool table export demo 12 units -o units.ods\nmobtool table import units.ods demo 12 units --dry-run",
     OptOutput | OptDryRun | OptAcceptNames, 4, 5, RunTable},
    {"timeline", "timeline DIR NN [--kind units|formations] -o FILE.png|FILE.svg",
     "draw mob NN's units or formations over the years as a PNG or SVG picture",
     "Draws the timeline of mob NN of DIR, as the editor's Timeline window shows it, into FILE (PNG or SVG by its "
     "extension), without a display, and prints the path written: the mob's title, a year axis from 1950 to the "
     "latest year the mob names (at least 1999) with the decades marked, and one row per named record (\"012 - "
     "T-72A\") under a heading per unit class or formation page, in record order, each with a bar over its "
     "years. A formation's bar is hatched over the years in which one of its members is not available; years "
     "that are reversed or outside 1950..1999 are drawn hatched and outlined in red. --kind chooses the units "
     "(the default) or the formations. The file is written whole or not at all.",
     "mobtool timeline demo 12 --kind=formations -o mob12f.svg", OptKind | OptOutput, 2, 2, RunTimeline},
    {"uses", "uses DIR NN KIND N [--json]",
     "the records that use record N: units carrying a weapon, formations "
     "holding a unit or a formation",
     "Prints the records of mob NN that refer to record N of KIND (units, weapons or formations; the singular "
     "too), nameless ones included, by number, one line each with the slots that hold it: for a weapon the units "
     "whose weapon slots 1..4 hold it, for a unit the formations whose slots hold it, for a formation the "
     "formations that hold it as a platoon (slot value 1000 + N).\n\n"
     "--json prints {\"Kind\", \"Number\", \"UsedBy\": [{\"Kind\", \"Number\", \"Name\", \"Slots\": [...]}]}.",
     "mobtool uses demo 12 weapons 3", OptJson, 4, 4, RunUses},
};

// Built from AllVerbs at each call, so a new entry there is offered as a suggestion without a
// change here.
QStringList VerbNames()
{
    QStringList names;
    for (const TVerb& v : AllVerbs)
        names << QLatin1String(v.Name);
    return names;
}

// Returns a pointer into the static table, valid for the whole run, or null when no name matches;
// both callers test for null and go on to UnknownVerb.
const TVerb* FindVerb(const QString& name)
{
    // The comparison is exact, so "Show" does not find show and ends as an unknown verb.
    for (const TVerb& v : AllVerbs)
        if (name == QLatin1String(v.Name))
            return &v;
    return nullptr;
}

// Shared by Dispatch and Help, so "mobtool shwo" and "mobtool help shwo" get the same message. It
// returns the exit status, which lets the callers report and leave in one statement.
int UnknownVerb(const QString& name, QTextStream& err)
{
    err << "mobtool: unknown verb '" << name << "'";
    // An empty result means that no verb is close enough to suggest, and the message then goes
    // without the question.
    const QString near = NearestName(name, VerbNames());
    if (!near.isEmpty())
        err << "; did you mean '" << near << "'?";
    err << " (mobtool --help lists the verbs)\n";
    return ExitError;
}

// Serves three ways of asking: --help passes no words, VERB --help passes the verb alone, and the
// help verb passes the words typed after it. Help that was asked for goes to out with ExitOk; a
// wrong request goes to err with ExitError.
int Help(const QStringList& words, QTextStream& out, QTextStream& err)
{
    if (words.isEmpty()) {
        PrintGeneralHelp(AllVerbs, out);
        return ExitOk;
    }
    const TVerb* verb = FindVerb(words.first());
    // The word after help is looked up just as a verb on the command line is, so a misspelt one
    // gets a suggestion too.
    if (!verb)
        return UnknownVerb(words.first(), err);
    // help table export: the table verb's help, which tells both.
    if (words.size() > 1) {
        // Only table has verbs of its own, so a second word is refused after any other: "help show
        // units" fails with too many arguments, while "help table import" goes on. The entry for
        // help allows two words at most, so words[1] is the last one to check.
        if (QLatin1String(verb->Name) != QLatin1String("table")) {
            err << "mobtool help: too many arguments: " << words.join(u' ') << '\n';
            return ExitError;
        }
        // No message is added here, because IsTableVerb is given err to write to.
        if (!IsTableVerb(words[1], err))
            return ExitError;
    }
    // For table the second word does not change what is printed: export and import share one text.
    PrintVerbHelp(*verb, out);
    return ExitOk;
}

// Looks at the first argument alone to decide between the tool's own options and a verb; whatever
// follows a verb is left to ParseVerbArgs. The tests run in order: no arguments, --help and
// --version, any other option, then the verb's name. Options of a verb therefore have to stand
// after it: "mobtool list demo --json" works, while "mobtool --json list demo" is an unknown
// option.
int Dispatch(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Prints the same list as --help, but to err and with ExitError, so a script that passes no
    // arguments by mistake does not see success or find help text in its output.
    if (args.isEmpty()) {
        PrintGeneralHelp(AllVerbs, err);
        return ExitError;
    }
    const QString& first = args.first();
    // Matched only as the first argument; a --help after a verb comes back from ParseVerbArgs as
    // TParsed::Help.
    if (first == QLatin1String("--help") || first == QLatin1String("-h"))
        return Help({}, out, err);
    if (first == QLatin1String("--version")) {
        out << "mobtool " << BuildVersion << '\n';
        return ExitOk;
    }
    // Comes after the two known options, so anything else that starts with a dash is refused here.
    // A lone "-" has size 1 and passes on, to be reported as an unknown verb.
    if (first.size() > 1 && first.startsWith(QLatin1Char('-'))) {
        // Cuts the value off, so "--verbose=2" is reported as '--verbose' and the suggestion
        // compares the option's name alone.
        const QString written = first.section(QLatin1Char('='), 0, 0);
        err << "mobtool: unknown option '" << written << "'";
        // Only the long spellings are offered, although -h is accepted above.
        const QString near = NearestName(written, {QStringLiteral("--help"), QStringLiteral("--version")});
        if (!near.isEmpty())
            err << "; did you mean '" << near << "'?";
        err << " (mobtool --help lists the verbs and options)\n";
        return ExitError;
    }
    // From here on the first argument is meant as a verb.
    const TVerb* verb = FindVerb(first);
    if (!verb)
        return UnknownVerb(first, err);
    // mid(1) drops the verb itself, so the word limits in AllVerbs count only what follows it:
    // "copy demo 12 /tmp/out 41" leaves four words, which fits copy's 4 and 4.
    const TParsed p = ParseVerbArgs(*verb, args.mid(1));
    // Asks Help with the verb's name as its only word, so VERB --help and help VERB print the same
    // page and end with the same status.
    if (p.What == TParsed::Help)
        return Help({first}, out, err);
    // The verb's function is not reached when its arguments do not parse, so verbs start with a
    // word count and options that fit their entry.
    if (p.What == TParsed::Bad) {
        // Gives the reason first, then the usage and where to read more. The usage may run over
        // several lines, as it does for table, which has one line for export and one for import.
        err << "mobtool " << verb->Name << ": " << p.Error << '\n'
            << UsageLines(*verb, QStringLiteral("usage: ")) << "(mobtool help " << verb->Name << " tells more)\n";
        return ExitError;
    }
    // True only for the help verb, and it must be tested before the call below, which would
    // otherwise go through a null pointer. The words come without the verb: "help table export"
    // arrives as table and export.
    if (!verb->Run)
        return Help(p.Args.Words, out, err);
    // The verb's return value becomes the exit status unchanged; for check, diff and find a status
    // of 1 is an answer, not an error.
    return verb->Run(p.Args, out, err);
}

} // namespace

// The entry point around Dispatch: results go straight to out, while everything meant for err is
// gathered in a string first and passed through PrintableText as a whole. Code called from
// Dispatch must therefore write its messages to the stream it is given; text sent directly to
// standard error would skip the escaping.
int RunMobtool(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Messages quote names, cells and paths from others' files: their control
    // characters are shown as escapes, never sent to the terminal.
    QString messages;
    QTextStream collected(&messages);
    // The gathered messages are shown only once the verb has ended, so a message written during a
    // long run does not appear while it is still going on.
    const int rc = Dispatch(args, out, collected);
    // Flushed before messages is read below, so that nothing is left behind in the stream.
    collected.flush();
    // out is flushed before err is written, so when both go to the same terminal the results stand
    // above the messages.
    out.flush();
    err << PrintableText(messages);
    err.flush();
    return rc;
}

} // namespace vz::mobtool
