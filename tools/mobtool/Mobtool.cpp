// mobtool's verbs and their dispatch.
#include "Mobverbs.h"

#include <algorithm>

namespace vz::mobtool {

namespace {

const TVerb AllVerbs[] = {
    {"check", "check DIR NN",
     "report references to empty records or nothing, formations over 40 units, slot 1 not a unit, "
     "years outside 1950..1999 or reversed (exit 1 when any)",
     RunCheck},
    {"copy", "copy DIR NN TODIR MM", "read mob NN from DIR and write it as mob MM into TODIR", RunCopy},
    {"csv", "csv DIR NN", "write mobNNw.csv, mobNNu.csv and mobNNf.csv into DIR", RunCsv},
    {"demo", "demo DIR", "write the made-up demo mobs 00, 11 and 12 into DIR and their pictures into DIR/pic", RunDemo},
    {"diff", "diff DIR_A NN DIR_B MM [--kind KINDS]",
     "one line per differing field (KINDS: units,weapons,formations,outside); exit 1 when any", RunDiff},
    {"export", "export DIR NN [-o FILE]",
     "write a mob as lossless JSON text; name bytes as Latin-1 code points (\\u00e9 = byte 0xE9)", RunExport},
    {"import", "import FILE DIR NN",
     "write mob NN of DIR from JSON text (FILE - for standard input); nothing written on any error", RunImport},
    {"list", "list DIR", "the 51 lines of the mob list for DIR (' ? ' marks a missing file)", RunList},
    {"show", "show DIR NN [units|weapons|formations] [--record N]",
     "the mob window's list lines (001 - Name); --record N: every field of one record", RunShow},
};

void PrintHelp(QTextStream& out)
{
    out << "Usage: mobtool VERB ARGS...\n"
        << "Reads, checks and writes mob files (mob00..mob50) without the editor.\n"
        << "Exit status: 0 success, 1 problems or differences found, 2 bad use or a file error.\n\n"
        << "Verbs:\n";
    int width = 0;
    for (const TVerb& v : AllVerbs)
        width = std::max(width, int(qstrlen(v.Usage)));
    for (const TVerb& v : AllVerbs)
        out << "  " << QString::fromLatin1(v.Usage).leftJustified(width + 2) << v.Summary << '\n';
    out << "\nOptions:\n  -h, --help  show this text (mobtool VERB --help: that verb's usage)\n";
}

bool IsHelp(const QString& a)
{
    return a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("help");
}

} // namespace

int RunMobtool(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty()) {
        PrintHelp(err);
        return ExitError;
    }
    if (IsHelp(args.first())) {
        PrintHelp(out);
        return ExitOk;
    }
    const QString name = args.first();
    for (const TVerb& v : AllVerbs) {
        if (name != QLatin1String(v.Name))
            continue;
        const QStringList rest = args.mid(1);
        if (rest.contains(QLatin1String("--help")) || rest.contains(QLatin1String("-h"))) {
            out << "Usage: mobtool " << v.Usage << '\n' << v.Summary << '\n';
            return ExitOk;
        }
        const int rc = v.Run(rest, out, err);
        out.flush();
        err.flush();
        return rc;
    }
    err << "mobtool: unknown verb '" << name << "' (see mobtool --help)\n";
    return ExitError;
}

} // namespace vz::mobtool
