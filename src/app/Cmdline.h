#pragma once
// The program's arguments: vizuzor [PATH...], --help, --version and Qt's own options
// (-platform NAME, -style NAME, ...), parsed by QCommandLineParser. Read before
// anything else, so that help and version need neither a display nor the lock.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vz {

struct TCmdline {
    enum TAction { Run, Help, Version, Error };
    TAction Action = Run;
    QStringList Paths; // full, cleaned paths, in the order given
    QStringList QtArgs; // Qt's options as Qt reads them: "-platform", "offscreen", "-reverse"
    QString Message; // for Error: what to print
};

// args without the program name; relative paths are taken from currentDir. "--"
// ends the options: every argument after it is a path. The first of --help,
// --version and a mistake decides.
TCmdline ParseCmdline(const QStringList& args, const QString& currentDir);

// The same from the raw bytes of argv[1..]; an argument that is not valid UTF-8 is
// refused (it would name another file with U+FFFD in place of its bytes).
TCmdline ParseRawCmdline(const QList<QByteArray>& rawArgs, const QString& currentDir);

// The text of --help and of --version, each ending in a line end.
QString HelpText();
QString VersionText();

} // namespace vz
