#pragma once
// mobtool's verbs. Each verb file registers itself with VZ_MOBTOOL_VERB, so a new
// verb is a new file; the entry point dispatches by name.
#include <QStringList>
#include <QTextStream>
#include <vector>

namespace vz::mobtool {

// Exit codes: 0 success, 1 a check found problems or a diff found differences,
// 2 bad use or an input/output failure.
enum TExit { ExitOk = 0, ExitFound = 1, ExitError = 2 };

struct TVerb {
    const char* Name; // "list"
    const char* Usage; // "list DIR"
    const char* Summary; // one line for --help
    // args: the words after the verb name. Output on out, errors on err.
    int (*Run)(const QStringList& args, QTextStream& out, QTextStream& err);
};

std::vector<TVerb>& Verbs();

struct TVerbRegistrar {
    explicit TVerbRegistrar(const TVerb& v) { Verbs().push_back(v); }
};

// Runs mobtool with argv-style arguments (without the program name); used by the
// entry point and by tests.
int RunMobtool(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace vz::mobtool

#define VZ_MOBTOOL_CAT2(a, b) a##b
#define VZ_MOBTOOL_CAT(a, b) VZ_MOBTOOL_CAT2(a, b)
#define VZ_MOBTOOL_VERB(...)                                                                                           \
    static const ::vz::mobtool::TVerbRegistrar VZ_MOBTOOL_CAT(vzVerbRegistrar_, __LINE__)                              \
    {                                                                                                                  \
        ::vz::mobtool::TVerb { __VA_ARGS__ }                                                                           \
    }
