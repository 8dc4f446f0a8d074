#pragma once
// The program's arguments: vizuzor [PATH...], --help and --version. Read before
// anything else, so that help and version need neither a display nor the lock.
#include <QString>
#include <QStringList>

namespace vz {

struct TCmdline {
    enum TAction { Run, Help, Version, Error };
    TAction Action = Run;
    QStringList Paths; // full, cleaned paths, in the order given
    QString Message; // for Error: what to print
};

// args without the program name; relative paths are taken from currentDir. "--"
// ends the options: every argument after it is a path.
TCmdline ParseCmdline(const QStringList& args, const QString& currentDir);

// The text of --help and of --version, each ending in a line end.
QString HelpText();
QString VersionText();

} // namespace vz
