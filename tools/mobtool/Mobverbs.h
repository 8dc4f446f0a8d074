#pragma once
// mobtool's verbs: one run function per verb, listed with its usage and summary in
// the verb array of Mobtool.cpp, which dispatches by name.
#include <QStringList>
#include <QTextStream>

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

// Runs mobtool with argv-style arguments (without the program name); used by the
// entry point and by tests.
int RunMobtool(const QStringList& args, QTextStream& out, QTextStream& err);

// The verbs' run functions, each in its verb file.
int RunCheck(const QStringList& args, QTextStream& out, QTextStream& err);
int RunCopy(const QStringList& args, QTextStream& out, QTextStream& err);
int RunCsv(const QStringList& args, QTextStream& out, QTextStream& err);
int RunDemo(const QStringList& args, QTextStream& out, QTextStream& err);
int RunDiff(const QStringList& args, QTextStream& out, QTextStream& err);
int RunExport(const QStringList& args, QTextStream& out, QTextStream& err);
int RunImport(const QStringList& args, QTextStream& out, QTextStream& err);
int RunList(const QStringList& args, QTextStream& out, QTextStream& err);
int RunShow(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace vz::mobtool
