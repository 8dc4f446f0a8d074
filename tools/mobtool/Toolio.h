#pragma once
// mobtool's input and output files: "-" is standard input or output, read to its
// end (a pipe delivers its data in parts); other files are read whole, and written
// through a safe save when they are regular files (or new), straight when they are
// anything else (a device, a FIFO, an open descriptor's name such as /dev/stdout).
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QTextStream>
#include <optional>

namespace vz::mobtool {

// The name of path for messages: "standard input" for "-".
QString InputName(const QString& path);

// The bytes of path ("-": standard input) up to its end. Refuses, with a message on
// err, an input that cannot be read or is longer than limit bytes.
std::optional<QByteArray> ReadInput(const QString& path, qint64 limit, QTextStream& err);

// Writes text to standard output (out) when file is unset, "-" or a name of
// descriptor 1; to the descriptor itself for a name of another open descriptor
// (/dev/stderr, /dev/fd/N, /proc/self/fd/N); straight into a target that exists and
// is not a regular file; else through a safe save. On failure prints a message on
// err and returns false.
bool WriteOutput(const std::optional<QString>& file, const QByteArray& text, QTextStream& out, QTextStream& err);

// The descriptor a path names as an open descriptor ("/dev/stdout": 1, "/dev/fd/5":
// 5), or -1 for any other path.
int DescriptorOfName(const QString& path);

// A write-only device over an open descriptor that writes every byte it is given,
// unbuffered, and keeps the first failure's reason.
class TFdWriter : public QIODevice {
public:
    explicit TFdWriter(int fd);
    bool Failed() const { return error_ != 0; }
    QString Reason() const; // the system's text of the first failure
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    int fd_;
    int error_ = 0;
};

} // namespace vz::mobtool
