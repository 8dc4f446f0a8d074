#include "Toolio.h"

#include "Safesave.h"
#include "Toolargs.h"

#include <QFile>

#include <cstdio>

namespace vz::mobtool {

QString InputName(const QString& path) { return path == QLatin1String("-") ? QStringLiteral("standard input") : path; }

std::optional<QByteArray> ReadInput(const QString& path, qint64 limit, QTextStream& err)
{
    QFile file;
    const bool fromStdin = path == QLatin1String("-");
    const bool opened = fromStdin ? file.open(fileno(stdin), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
                                  : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        err << "mobtool: cannot read " << InputName(path) << ": " << file.errorString() << '\n';
        return std::nullopt;
    }
    // One read of a pipe returns what the writer has sent so far: read to the end.
    QByteArray data;
    char chunk[65536];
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

bool WriteOutput(const std::optional<QString>& file, const QByteArray& text, QTextStream& out, QTextStream& err)
{
    if (!file || *file == QLatin1String("-")) {
        out << QString::fromUtf8(text);
        out.flush();
        return true;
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
