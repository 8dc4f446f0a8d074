#include "Safesave.h"

#include <QSaveFile>

namespace vz {

TFileResult SaveFileBytes(const QString& path, const QByteArray& bytes, qint64 chunk,
                          const std::function<void(qint64)>& progress)
{
    TFileResult r;
    r.Path = path;
    QSaveFile file(path);
    // Unbuffered, so every write reaches the file at once and a short write is seen
    // here: a buffered write can fail later, at commit, without commit noticing.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        r.Ok = false;
        r.Error = file.errorString();
        return r;
    }
    const qint64 total = bytes.size();
    const qint64 step = chunk > 0 ? chunk : qMax<qint64>(total, 1);
    for (qint64 done = 0; done < total;) {
        const qint64 n = qMin(step, total - done);
        const qint64 written = file.write(bytes.constData() + done, n);
        if (written != n) {
            r.Ok = false;
            r.Error = file.errorString();
            if (r.Error.isEmpty() || r.Error == QLatin1String("Unknown error"))
                r.Error = QStringLiteral("the file could not be written completely (is the disk full?)");
            file.cancelWriting();
            file.commit(); // discards the temporary file; the target is untouched
            return r;
        }
        done += n;
        if (progress)
            progress(done);
    }
    if (!file.commit()) {
        r.Ok = false;
        r.Error = file.errorString();
        if (r.Error.isEmpty())
            r.Error = QStringLiteral("Unknown error");
    }
    return r;
}

} // namespace vz
