/*
 * Reads a whole input into memory under a size limit, and writes a result by a route chosen from
 * what the target name leads to. WriteOutput tries the name as an open descriptor first, then as
 * an existing target that is not a regular file, and hands what is left to SaveFileBytes. Both
 * straight routes go through TFdWriter, whose stored errno becomes the message. Failures are
 * printed on err at once, except for standard output, whose state is left for a later check.
 */
#include "Toolio.h"

#include "Safesave.h"
#include "Toolargs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vz::mobtool {

QString InputName(const QString& path) { return path == QLatin1String("-") ? QStringLiteral("standard input") : path; }

std::optional<QByteArray> ReadInput(const QString& path, qint64 limit, QTextStream& err)
{
    QFile file;
    const bool fromStdin = path == QLatin1String("-");
    // DontCloseHandle leaves descriptor 0 open when file is destroyed at the end of this function.
    const bool opened = fromStdin ? file.open(fileno(stdin), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
                                  : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        err << "mobtool: cannot read " << InputName(path) << ": " << file.errorString() << '\n';
        return std::nullopt;
    }
    // One read of a pipe returns what the writer has sent so far: read to the end.
    QByteArray data;
    char chunk[65536];
    // The test is <= so that an input of exactly limit bytes gets one more read to find its end,
    // while one byte more ends the loop and is refused below. Memory stays bounded: data passes
    // limit by at most one chunk, 65536 bytes.
    while (data.size() <= limit) {
        const qint64 n = file.read(chunk, qint64(sizeof chunk));
        if (n < 0) {
            err << "mobtool: cannot read " << InputName(path) << ": " << file.errorString() << '\n';
            return std::nullopt;
        }
        if (n == 0)
            break;
        data.append(chunk, qsizetype(n));
    }
    if (data.size() > limit) {
        err << "mobtool: " << InputName(path) << ": larger than " << limit / (1024 * 1024)
            << " MiB, far more than the text of a mob\n";
        return std::nullopt;
    }
    return data;
}

// Unbuffered, so a failed write has set error_ by the time write() returns; WriteStraight depends
// on this. The descriptor stays the caller's to close.
TFdWriter::TFdWriter(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

QString TFdWriter::Reason() const { return QString::fromLocal8Bit(std::strerror(error_)); }

qint64 TFdWriter::writeData(const char* data, qint64 size)
{
    // After a failure nothing more is written, so error_ keeps the first reason and no later bytes
    // follow a gap.
    if (error_ != 0)
        return -1;
    qint64 done = 0;
    while (done < size) {
        // The system may take only part: if it takes 4 of 10 bytes, the next turn offers the 6
        // from data + 4.
        const ssize_t n = ::write(fd_, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so EIO is stored to make Failed() true.
            error_ = n < 0 ? errno : EIO;
            return -1;
        }
        done += n;
    }
    return done;
}

int DescriptorOfName(const QString& path)
{
    // Cleaning is done on the text alone, so "/dev//fd/5" matches below, but a symbolic link to
    // such a name does not.
    const QString p = QDir::cleanPath(path);
    if (p == QLatin1String("/dev/stdin"))
        return 0;
    if (p == QLatin1String("/dev/stdout"))
        return 1;
    if (p == QLatin1String("/dev/stderr"))
        return 2;
    // Nine digits at most keep the number within int; a longer one gives -1 and is handled as an
    // ordinary path.
    static const QRegularExpression numbered(QStringLiteral("^(?:/dev/fd|/proc/self/fd)/([0-9]{1,9})$"));
    const auto m = numbered.match(p);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

namespace {

// Writes text to the open descriptor fd as it is: appended where it was opened for
// appending, into the pipe or device it leads to.
bool WriteStraight(int fd, const QString& name, const QByteArray& text, QTextStream& err)
{
    TFdWriter writer(fd);
    writer.write(text);
    if (!writer.Failed())
        return true;
    err << "mobtool: cannot write " << name << ": " << writer.Reason() << '\n';
    return false;
}

} // namespace

bool WriteOutput(const std::optional<QString>& file, const QByteArray& text, QTextStream& out, QTextStream& err)
{
    const int fd = file && *file != QLatin1String("-") ? DescriptorOfName(*file) : 1;
    if (fd == 1) {
        // Through the stream, after what it holds; a failure is told when standard
        // output is checked at the end.
        if (QIODevice* device = out.device()) {
            // Flushed first because the next write goes past the stream's own buffer and would
            // otherwise land before earlier text.
            out.flush();
            device->write(text);
        } else {
            out << QString::fromUtf8(text);
        }
        out.flush();
        return true;
    }
    if (fd >= 0) {
        err.flush();
        return WriteStraight(fd, *file, text, err);
    }
    // A device, a FIFO or a socket is written into, not replaced by a file.
    const QByteArray name = QFile::encodeName(*file);
    struct stat st {};
    // stat follows links, so a link to a device counts as the device. Missing names and
    // directories fall through to SaveFileBytes.
    if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        const int target = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (target < 0) {
            err << "mobtool: cannot write " << *file << ": " << QString::fromLocal8Bit(std::strerror(errno)) << '\n';
            return false;
        }
        bool ok = WriteStraight(target, *file, text, err);
        // close can report a write error that came late. It runs whatever ok is, but prints only
        // if WriteStraight has not already given a message.
        if (::close(target) != 0 && ok) {
            err << "mobtool: cannot write " << *file << ": " << QString::fromLocal8Bit(std::strerror(errno)) << '\n';
            ok = false;
        }
        return ok;
    }
    const TFileResult saved = SaveFileBytes(*file, text);
    if (!saved.Ok) {
        err << "mobtool: cannot write " << *file << ": " << saved.Error << '\n';
        return false;
    }
    PrintSaveWarning(saved, err);
    return true;
}

} // namespace vz::mobtool
