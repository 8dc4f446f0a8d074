#pragma once
// mobtool's verbs: one run function per verb, listed with its usage, help and
// options in the verb array of Mobtool.cpp, which parses the command line once for
// all of them (Toolcmdline) and dispatches by name.
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace vz::mobtool {

// Exit codes: 0 success, 1 a check found problems, a diff found differences or a
// find found nothing, 2 bad use or an input/output failure.
enum TExit { ExitOk = 0, ExitFound = 1, ExitError = 2 };

// The options a verb may take, as bits of TVerb::Options.
enum TOptionBits : unsigned {
    OptJson = 1, // --json
    OptKind = 2, // --kind KINDS
    OptRecord = 4, // --record N
    OptOutput = 8, // -o, --output FILE
    OptDryRun = 16, // --dry-run
    OptAcceptNames = 32, // --accept-names
};

// A verb's command line once parsed: its words (options taken out) and its options.
struct TArgs {
    QStringList Words;
    bool Json = false;
    bool DryRun = false;
    bool AcceptNames = false;
    std::optional<QString> Kind;
    std::optional<QString> Record;
    std::optional<QString> Output;
};

struct TVerb {
    const char* Name; // "list"
    const char* Usage; // "list DIR [--json]"
    const char* Summary; // one line of the verb list
    const char* Help; // the full description: paragraphs separated by blank lines, wrapped when printed
    const char* Example; // one or more example lines
    unsigned Options; // TOptionBits
    int MinWords, MaxWords;
    // Output on out, errors on err.
    int (*Run)(const TArgs& args, QTextStream& out, QTextStream& err);
};

// Runs mobtool with argv-style arguments (without the program name); used by the
// entry point and by tests.
int RunMobtool(const QStringList& args, QTextStream& out, QTextStream& err);

// True when the verb of args draws text into pictures: it needs a QGuiApplication
// (on the offscreen platform) in place of the QCoreApplication of the other verbs.
bool VerbNeedsGui(const QStringList& args);

// The verbs' run functions, each in its verb file.
int RunAvailable(const TArgs& args, QTextStream& out, QTextStream& err);
int RunCheck(const TArgs& args, QTextStream& out, QTextStream& err);
int RunCopy(const TArgs& args, QTextStream& out, QTextStream& err);
int RunCsv(const TArgs& args, QTextStream& out, QTextStream& err);
int RunDemo(const TArgs& args, QTextStream& out, QTextStream& err);
int RunDiff(const TArgs& args, QTextStream& out, QTextStream& err);
int RunExport(const TArgs& args, QTextStream& out, QTextStream& err);
int RunFind(const TArgs& args, QTextStream& out, QTextStream& err);
int RunImport(const TArgs& args, QTextStream& out, QTextStream& err);
int RunList(const TArgs& args, QTextStream& out, QTextStream& err);
int RunShow(const TArgs& args, QTextStream& out, QTextStream& err);
int RunTable(const TArgs& args, QTextStream& out, QTextStream& err);
int RunTimeline(const TArgs& args, QTextStream& out, QTextStream& err);
int RunUses(const TArgs& args, QTextStream& out, QTextStream& err);

// True for "export" and "import"; for anything else prints "unknown table verb" on err.
bool IsTableVerb(const QString& word, QTextStream& err);

} // namespace vz::mobtool
