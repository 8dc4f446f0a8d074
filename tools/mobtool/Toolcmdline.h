#pragma once
// mobtool's one command-line parser: a verb's options from its option bits, parsed
// by QCommandLineParser (--opt=value and --opt value, -- ends the options, -h and
// --help), the help texts wrapped to 80 columns, and the nearest verb to a typo.
#include "Mobverbs.h"
#include "Nearname.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <span>

namespace vz::mobtool {

constexpr int HelpWidth = 80;

// What parsing a verb's words gave.
struct TParsed {
    enum { Run, Help, Bad } What = Run;
    TArgs Args;
    QString Error; // for Bad: one line, without the "mobtool: " prefix
};

TParsed ParseVerbArgs(const TVerb& verb, const QStringList& args);

// An option of args as it was written, dashes and all ("--recrd", "-x"), from the
// name the parser gives for it ("recrd").
QString OptionAsWritten(const QString& name, const QStringList& args);

// "unknown option '--recrd'; did you mean '--record'?" for the verb's options.
QString UnknownOptionText(const TVerb& verb, const QString& name, const QStringList& args);

// text wrapped to lines of at most width columns, each line beginning with indent
// spaces. Paragraphs are separated by blank lines; a line beginning with a space is
// kept as it is (examples, lists).
QString Wrap(const QString& text, int indent = 0, int width = HelpWidth);

// The general help: usage, exit status, the verbs with their summaries, options.
void PrintGeneralHelp(std::span<const TVerb> verbs, QTextStream& out);

// The verb's usage lines, each beginning with lead and "mobtool ".
QString UsageLines(const TVerb& verb, const QString& lead);

// One verb's full help: usage, description, options, example.
void PrintVerbHelp(const TVerb& verb, QTextStream& out);

using vz::NearestName;

} // namespace vz::mobtool
