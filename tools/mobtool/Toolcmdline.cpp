/*
 * Builds each verb's command line and help from one table of options, in which a verb picks its
 * entries by bit mask. ParseVerbArgs declares the picked options to Qt's parser, then turns the
 * outcome into filled arguments, a request for help or an error text. The help printers walk the
 * same table, so what is accepted and what is described stay in step. Wrap lays out the running
 * text, and PrintColumns uses it for the second column of the option lists.
 */
#include "Toolcmdline.h"

#include <QCommandLineParser>

#include <algorithm>
#include <vector>

namespace vz::mobtool {

namespace {

struct TOptionDef {
    // Tested against a verb's Options mask; an entry whose bit is not set there is unknown to that
    // verb.
    unsigned Bit;
    const char* Short; // "o" or null
    const char* Long; // "output"
    const char* Value; // "FILE", or null for a switch
    const char* Help;
};

// A new entry here is parsed and shown in help at once, but its value reaches a verb only after
// ParseVerbArgs copies it into TArgs as well.
const TOptionDef Options[] = {
    {OptJson, nullptr, "json", nullptr, "print one JSON document instead of text lines"},
    {OptKind, nullptr, "kind", "KINDS", "only these kinds, separated by commas: units, weapons, formations, outside"},
    {OptRecord, nullptr, "record", "N", "every field of record N of the kind given"},
    {OptOutput, "o", "output", "FILE",
     "write to FILE instead of standard output (- is standard output); a device, a FIFO or "
     "/dev/stdout is written into, a regular file replaced whole"},
    {OptDryRun, nullptr, "dry-run", nullptr, "print the field-level changes instead of writing the mob"},
    {OptAcceptNames, nullptr, "accept-names", nullptr,
     "take the names of a CSV table as they are, even where a spreadsheet seems to have changed them"},
};

QString OptionLabel(const TOptionDef& o)
{
    // Four blanks are as wide as "-o, ", so the long names line up whether or not there is a short
    // one.
    QString s = o.Short ? QStringLiteral("-%1, ").arg(QLatin1String(o.Short)) : QStringLiteral("    ");
    s += QStringLiteral("--") + QLatin1String(o.Long);
    if (o.Value)
        s += QLatin1Char(' ') + QLatin1String(o.Value);
    return s;
}

// Lines label + text, the text wrapped in a column of its own after the labels.
void PrintColumns(const std::vector<std::pair<QString, QString>>& rows, QTextStream& out)
{
    int width = 0;
    for (const auto& r : rows)
        width = std::max(width, int(r.first.size()));
    // Two blanks before the label and two after the widest one. For a widest label of 18
    // characters, "    --accept-names", the text starts at column 22.
    const int indent = 2 + width + 2;
    for (const auto& [label, text] : rows) {
        // Wrap puts the indent before every line. The first line's is cut off with mid, because
        // the padded label fills that space; the line break at the end comes from Wrap.
        const QString wrapped = Wrap(text, indent);
        out << "  " << label.leftJustified(width + 2) << wrapped.mid(indent);
    }
}

} // namespace

// The parser reports an unknown option without its dashes, so this looks up how the user typed it.
// For the name "knid" the argument "--knid=units" gives "--knid", and "-knid" keeps its single
// dash.
QString OptionAsWritten(const QString& name, const QStringList& args)
{
    for (const QString& a : args) {
        // After a bare "--" the arguments are plain words, even those that start with a dash.
        if (a == QLatin1String("--"))
            break;
        if (!a.startsWith(QLatin1Char('-')))
            continue;
        const QString written = a.section(QLatin1Char('='), 0, 0);
        if (written.mid(written.startsWith(QLatin1String("--")) ? 2 : 1) == name)
            return written;
    }
    return QStringLiteral("--") + name;
}

QString UnknownOptionText(const TVerb& verb, const QString& name, const QStringList& args)
{
    const QString written = OptionAsWritten(name, args);
    // Hints come from this verb's own options, so it does not suggest one that it would refuse in
    // turn.
    QStringList known {QStringLiteral("--help")};
    for (const TOptionDef& o : Options)
        if (verb.Options & o.Bit)
            known << QStringLiteral("--") + QLatin1String(o.Long);
    QString text = QStringLiteral("unknown option '%1'").arg(written);
    const QString near = NearestName(QStringLiteral("--") + name, known);
    if (!near.isEmpty())
        text += QStringLiteral("; did you mean '%1'?").arg(near);
    return text;
}

QString UsageLines(const TVerb& verb, const QString& lead)
{
    QString out;
    for (const QString& line : QString::fromLatin1(verb.Usage).split(QLatin1Char('\n')))
        out += Wrap(lead + QStringLiteral("mobtool ") + line);
    return out;
}

TParsed ParseVerbArgs(const TVerb& verb, const QStringList& args)
{
    QCommandLineParser parser;
    // A word after a single dash is one name: "-json" means json, not the letters j, s, o and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList {QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    for (const TOptionDef& o : Options) {
        if (!(verb.Options & o.Bit))
            continue;
        QStringList names;
        if (o.Short)
            names << QLatin1String(o.Short);
        names << QLatin1String(o.Long);
        parser.addOption(o.Value ? QCommandLineOption(names, QLatin1String(o.Help), QLatin1String(o.Value))
                                 : QCommandLineOption(names, QLatin1String(o.Help)));
    }
    TParsed p;
    // The parser skips the first entry as the program's name, so one is put in front. Unlike
    // process(), parse() reports a failure instead of ending the program.
    if (!parser.parse(QStringList {QStringLiteral("mobtool")} + args)) {
        p.What = TParsed::Bad;
        const QStringList unknown = parser.unknownOptionNames();
        p.Error = unknown.isEmpty() ? parser.errorText() : UnknownOptionText(verb, unknown.first(), args);
        return p;
    }
    // Comes before the word count is checked, so a verb followed by --help alone works although
    // its arguments are missing.
    if (parser.isSet(help)) {
        p.What = TParsed::Help;
        return p;
    }
    // An option given twice is a mistake the parser would let pass (it keeps both).
    for (const TOptionDef& o : Options) {
        // The mask is tested first, because asking the parser for an option that was not declared
        // makes it print a warning. Switches may be repeated, as that changes nothing.
        if ((verb.Options & o.Bit) && o.Value && parser.values(QLatin1String(o.Long)).size() > 1) {
            p.What = TParsed::Bad;
            p.Error = QStringLiteral("--%1 given more than once").arg(QLatin1String(o.Long));
            return p;
        }
    }
    TArgs& a = p.Args;
    a.Words = parser.positionalArguments();
    // An absent option gives nothing, while one given with an empty value gives an empty string;
    // the verbs can tell the two apart.
    const auto value = [&](unsigned bit, const char* name) -> std::optional<QString> {
        if (!(verb.Options & bit) || !parser.isSet(QLatin1String(name)))
            return std::nullopt;
        return parser.value(QLatin1String(name));
    };
    a.Json = (verb.Options & OptJson) && parser.isSet(QStringLiteral("json"));
    a.DryRun = (verb.Options & OptDryRun) && parser.isSet(QStringLiteral("dry-run"));
    a.AcceptNames = (verb.Options & OptAcceptNames) && parser.isSet(QStringLiteral("accept-names"));
    a.Kind = value(OptKind, "kind");
    a.Record = value(OptRecord, "record");
    a.Output = value(OptOutput, "output");
    // Both limits are included. The message for too many lists every word, since the surplus one
    // need not be the last.
    if (a.Words.size() < verb.MinWords || a.Words.size() > verb.MaxWords) {
        p.What = TParsed::Bad;
        p.Error = a.Words.size() < verb.MinWords ? QStringLiteral("missing arguments")
                                                 : QStringLiteral("too many arguments: ") + a.Words.join(u' ');
    }
    return p;
}

QString Wrap(const QString& text, int indent, int width)
{
    const QString pad(indent, QLatin1Char(' '));
    QString out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // A line that starts with a blank is preformatted: it is indented but not wrapped, so it
        // may run past the width. An empty line gets no padding.
        if (line.isEmpty() || line.startsWith(QLatin1Char(' '))) {
            out += line.isEmpty() ? QString() : pad + line;
            out += QLatin1Char('\n');
            continue;
        }
        QString current;
        for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The 1 is the blank between words. With indent 6, width 20 and 8 characters so far, a
            // word of 5 makes exactly 20 and stays, while one of 6 starts a new line. A word too
            // long for any line is put on its own line unbroken.
            if (!current.isEmpty() && indent + current.size() + 1 + word.size() > width) {
                out += pad + current + QLatin1Char('\n');
                current.clear();
            }
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        // Each line of the input ends in a line break here, so callers add none of their own.
        out += pad + current + QLatin1Char('\n');
    }
    return out;
}

void PrintGeneralHelp(std::span<const TVerb> verbs, QTextStream& out)
{
    out << "Usage: mobtool VERB ARGS...\n"
        << Wrap(QStringLiteral("Reads, checks and writes mob files (mob00..mob50) without the editor. DIR is a "
                               "folder, NN a mob number 0..50. Exit status: 0 success, 1 problems or differences "
                               "found, 2 bad use or a file error."))
        << "\nVerbs:\n";
    for (const TVerb& v : verbs) {
        // A verb with several forms has one per line in Usage; they are listed together above the
        // summary they share, which is indented further.
        for (const QString& line : QString::fromLatin1(v.Usage).split(QLatin1Char('\n')))
            out << Wrap(line, 2);
        out << Wrap(QLatin1String(v.Summary), 6);
    }
    out << "\nOptions:\n";
    PrintColumns({{QStringLiteral("-h, --help"), QStringLiteral("this text; after a verb, that verb's help")},
                  {QStringLiteral("--version"), QStringLiteral("the program's version")}},
                 out);
    out << "\n"
        << Wrap(QStringLiteral("mobtool help VERB (or mobtool VERB --help) shows a verb's usage, options and "
                               "an example."));
}

void PrintVerbHelp(const TVerb& verb, QTextStream& out)
{
    out << UsageLines(verb, QStringLiteral("Usage: ")) << '\n' << Wrap(QString::fromUtf8(verb.Help));
    std::vector<std::pair<QString, QString>> rows;
    for (const TOptionDef& o : Options)
        if (verb.Options & o.Bit)
            rows.emplace_back(OptionLabel(o), QLatin1String(o.Help));
    // Added by hand because help is not in the Options table; ParseVerbArgs declares it separately
    // too.
    rows.emplace_back(QStringLiteral("-h, --help"), QStringLiteral("this text"));
    out << "\nOptions:\n";
    PrintColumns(rows, out);
    out << "\nExample:\n";
    // Printed without wrapping, so an example command stays on one line however long it is.
    for (const QString& line : QString::fromUtf8(verb.Example).split(QLatin1Char('\n')))
        out << "  " << line << '\n';
}

} // namespace vz::mobtool
