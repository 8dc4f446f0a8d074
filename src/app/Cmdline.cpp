/*
 * Turns the program's arguments into a TCmdline that says what to do, with the paths and Qt's
 * options kept apart. Raw bytes are checked as UTF-8 first, then go as strings to ParseCmdline,
 * where QCommandLineParser splits them. The parser does not tell where an option stood, so
 * PositionOf searches the arguments again to settle which of help, version and a mistake came
 * first. Mistakes are returned as a result with a message; nothing here prints or exits.
 */
#include "Cmdline.h"

#include "Buildversion.h"
#include "Nearname.h"
#include "Printable.h"

#include <QCommandLineParser>
#include <QDir>

#include <climits>

namespace vz {

namespace {

// The options QGuiApplication and QApplication read from their arguments.
const char* const QtValueOptions[] = {"platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                      "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
                                      "display",     "geometry",           "qmljsdebugger"};
// A name must stand in the right table: an option with a value listed here would leave its value
// behind as a path.
const char* const QtSwitches[] = {"reverse", "widgetcount", "nograb", "dograb"};

// The position in args of the option the parser names (written "-x", "--x" or
// "--x=v"), before any "--"; INT_MAX when it is not there.
int PositionOf(const QString& name, const QStringList& args)
{
    // Only the text before "=" counts, less one or two dashes, so "-style" and "--style=x" both
    // match "style". A lone "-" is no option.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--"))
            break;
        if (a.size() > 1 && a.startsWith(QLatin1Char('-'))) {
            const QString written = a.section(QLatin1Char('='), 0, 0);
            if (written.mid(written.startsWith(QLatin1String("--")) ? 2 : 1) == name)
                return i;
        }
    }
    return INT_MAX;
}

// The message is complete, program name and line ends included, because main prints it unchanged.
TCmdline Mistake(const QString& text)
{
    TCmdline out;
    out.Action = TCmdline::Error;
    out.Message = QStringLiteral("vizuzor: %1\nTry 'vizuzor --help'.\n").arg(text);
    return out;
}

} // namespace

TCmdline ParseCmdline(const QStringList& args, const QString& currentDir)
{
    QCommandLineParser parser;
    // Without this mode "-platform" would be read as a cluster of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList {QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    // Spelled with their dashes, since these are the candidates for the "did you mean" hint.
    QStringList known {QStringLiteral("--help"), QStringLiteral("--version")};
    for (const char* name : QtValueOptions) {
        // The value name is what makes the parser expect a value; the switches below have none.
        parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
        known << QStringLiteral("-") + QLatin1String(name);
    }
    for (const char* name : QtSwitches) {
        parser.addOption(QCommandLineOption(QLatin1String(name)));
        known << QStringLiteral("-") + QLatin1String(name);
    }
    // The parser skips the first element as the program name, so one is put in front. parse()
    // reports a mistake by returning false, where process() would end the program.
    const bool parsed = parser.parse(QStringList {QStringLiteral("vizuzor")} + args);

    // Whichever comes first of help, version and a mistake decides.
    int asked = INT_MAX;
    TCmdline::TAction askedFor = TCmdline::Run;
    // The smallest position wins. For "--version -h", h sets asked to 1, then version lowers it to
    // 0 and decides.
    for (const auto& [name, action] :
         {std::pair {QStringLiteral("help"), TCmdline::Help}, std::pair {QStringLiteral("h"), TCmdline::Help},
          std::pair {QStringLiteral("version"), TCmdline::Version}}) {
        const int at = PositionOf(name, args);
        if (at < asked) {
            asked = at;
            askedFor = action;
        }
    }
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        // With no unknown name, the last argument stands for the mistake, as an option lacks its
        // value only at the end. For "--help -style", asked is 0 and wrong is 1, so help is still
        // shown.
        const int wrong = unknown.isEmpty() ? int(args.size()) - 1 : PositionOf(unknown.first(), args);
        if (asked == INT_MAX || wrong < asked) {
            if (unknown.isEmpty())
                return Mistake(parser.errorText());
            const QString written = args.value(wrong).section(QLatin1Char('='), 0, 0);
            const QString dashes = written.startsWith(QLatin1String("--")) ? QStringLiteral("--") : QStringLiteral("-");
            QString text = QStringLiteral("unknown option '%1'").arg(written);
            const QString near = NearestName(dashes + unknown.first(), known);
            if (!near.isEmpty())
                text += QStringLiteral("; did you mean '%1'?").arg(near);
            return Mistake(text);
        }
    }
    TCmdline out;
    if (asked != INT_MAX) {
        out.Action = askedFor;
        return out;
    }
    // Rebuilt in table order, with one dash and the value as its own element: "--style=x" becomes
    // "-style", "x". A repeated option keeps each of its values.
    for (const char* name : QtValueOptions)
        for (const QString& value : parser.values(QLatin1String(name)))
            out.QtArgs << QStringLiteral("-") + QLatin1String(name) << value;
    for (const char* name : QtSwitches)
        if (parser.isSet(QLatin1String(name)))
            out.QtArgs << QStringLiteral("-") + QLatin1String(name);
    // An empty argument is skipped because it would resolve to currentDir itself. From /home,
    // "a/../mob01" becomes /home/mob01.
    for (const QString& a : parser.positionalArguments())
        if (!a.isEmpty())
            out.Paths << QDir::toNativeSeparators(QDir::cleanPath(QDir(currentDir).absoluteFilePath(a)));
    return out;
}

TCmdline ParseRawCmdline(const QList<QByteArray>& rawArgs, const QString& currentDir)
{
    QStringList args;
    for (const QByteArray& raw : rawArgs) {
        // Checked before any option is looked at, so a bad argument is refused even after
        // "--help".
        if (!IsValidUtf8(raw)) {
            TCmdline out;
            out.Action = TCmdline::Error;
            out.Message = QStringLiteral("vizuzor: %1: not valid UTF-8; Vizuzor takes names in UTF-8 only\n")
                              .arg(PrintableBytes(raw));
            return out;
        }
        args << QString::fromUtf8(raw);
    }
    return ParseCmdline(args, currentDir);
}

// main appends a line of its own to this text, so it has to end in a line end.
QString HelpText()
{
    return QStringLiteral("Usage: vizuzor [PATH...]\n"
                          "Edit the order-of-battle files mob00 to mob50 of a wargame.\n"
                          "\n"
                          "  PATH        a folder to work in, or a mob file to open. The first folder,\n"
                          "              or the folder of the first mob file, becomes the working\n"
                          "              folder; each mob file opens in a window of its own.\n"
                          "  -h, --help  print this help and exit\n"
                          "  --version   print the version and exit\n"
                          "\n"
                          "Qt's own options work too: -platform NAME, -style NAME, -stylesheet FILE,\n"
                          "-reverse and the others of Qt's documentation.\n"
                          "\n"
                          "While Vizuzor runs, a second start hands its paths to it and ends.\n"
                          "\n"
                          "Settings: the file named by $VIZUZOR_INI; else vizuzor.ini beside the\n"
                          "program, when one is there; else $XDG_CONFIG_HOME/Vizuzor/vizuzor.ini\n"
                          "(~/.config/Vizuzor/vizuzor.ini).\n");
}

QString VersionText() { return QStringLiteral("vizuzor %1\n").arg(QString::fromLatin1(BuildVersion)); }

} // namespace vz
