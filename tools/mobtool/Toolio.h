#pragma once
// mobtool's input and output files: "-" is standard input or output, read to its
// end (a pipe delivers its data in parts); other files are read whole or written
// through a safe save.
#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <optional>

namespace vz::mobtool {

// The name of path for messages: "standard input" for "-".
QString InputName(const QString& path);

// The bytes of path ("-": standard input) up to its end. Refuses, with a message on
// err, an input that cannot be read or is longer than limit bytes.
std::optional<QByteArray> ReadInput(const QString& path, qint64 limit, QTextStream& err);

// Writes text to standard output (out) when file is unset or "-", else to file
// through a safe save. On failure prints a message on err and returns false.
bool WriteOutput(const std::optional<QString>& file, const QByteArray& text, QTextStream& out, QTextStream& err);

} // namespace vz::mobtool
