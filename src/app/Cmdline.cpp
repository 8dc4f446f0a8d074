#include "Cmdline.h"

#include "Buildversion.h"

#include <QDir>

namespace vz {

TCmdline ParseCmdline(const QStringList& args, const QString& currentDir)
{
    TCmdline out;
    bool options = true;
    for (const QString& a : args) {
        if (options && a == QLatin1String("--")) {
            options = false;
        } else if (options && (a == QLatin1String("--help") || a == QLatin1String("-h"))) {
            out.Action = TCmdline::Help;
            return out;
        } else if (options && a == QLatin1String("--version")) {
            out.Action = TCmdline::Version;
            return out;
        } else if (options && a.size() > 1 && a.startsWith(QLatin1Char('-'))) {
            out.Action = TCmdline::Error;
            out.Message = QStringLiteral("vizuzor: unknown option '%1'\nTry 'vizuzor --help'.\n").arg(a);
            return out;
        } else if (!a.isEmpty()) {
            out.Paths << QDir::toNativeSeparators(QDir::cleanPath(QDir(currentDir).absoluteFilePath(a)));
        }
    }
    return out;
}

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
                          "While Vizuzor runs, a second start hands its paths to it and ends.\n"
                          "\n"
                          "Settings: the file named by $VIZUZOR_INI; else vizuzor.ini beside the\n"
                          "program, when one is there; else $XDG_CONFIG_HOME/Vizuzor/vizuzor.ini\n"
                          "(~/.config/Vizuzor/vizuzor.ini).\n");
}

QString VersionText() { return QStringLiteral("vizuzor %1\n").arg(QString::fromLatin1(BuildVersion)); }

} // namespace vz
