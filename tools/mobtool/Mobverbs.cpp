/*
 * Looks up the first command-line word in the shared verb list, hands the remaining words to that
 * verb's run function and returns its exit code. Requests for help and unknown verbs are answered
 * here, without running a verb.
 */
#include "Mobverbs.h"

#include <algorithm>

namespace vz::mobtool {

std::vector<TVerb>& Verbs()
{
    // Made on the first call, so even code that runs before main finds it ready.
    static std::vector<TVerb> verbs;
    return verbs;
}

namespace {

void PrintHelp(QTextStream& out)
{
    // A copy is sorted, so the shared list keeps its own order.
    std::vector<TVerb> sorted = Verbs();
    std::sort(sorted.begin(), sorted.end(), [](const TVerb& a, const TVerb& b) { return qstrcmp(a.Name, b.Name) < 0; });
    out << "Usage: mobtool VERB ARGS...\n"
        << "Reads, checks and writes mob files (mob00..mob50) without the editor.\n"
        << "Exit status: 0 success, 1 problems or differences found, 2 bad use or a file error.\n\n"
        << "Verbs:\n";
    int width = 0;
    for (const TVerb& v : sorted)
        width = std::max(width, int(qstrlen(v.Usage)));
    for (const TVerb& v : sorted)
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
    // Help that was not asked for counts as bad use: it goes to err and leaves out empty.
    if (args.isEmpty()) {
        PrintHelp(err);
        return ExitError;
    }
    if (IsHelp(args.first())) {
        PrintHelp(out);
        return ExitOk;
    }
    const QString name = args.first();
    for (const TVerb& v : Verbs()) {
        if (name != QLatin1String(v.Name))
            continue;
        const QStringList rest = args.mid(1);
        // The bare word help is not taken here, so a verb can receive it as an argument.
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
