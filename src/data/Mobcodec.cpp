#include "Mobcodec.h"

#include "Fileidentity.h"
#include "Filekind.h"
#include "Mobimage.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Reftables.h"
#include "Safesave.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vz {

namespace {

constexpr int ProgressChunk = 4500; // the gauge moves by 10 after each such run of bytes

QString ProgressCaption(const char* verb, int number)
{
    return QString::fromLatin1(verb) + QLatin1Char(' ') + MobFileName(number) + QStringLiteral(" - ") +
        NationName(number);
}

} // namespace

QString MobSizeWarning(const QString& fileName, qint64 size)
{
    if (size == MobFileSize)
        return {};
    const QLocale english(QLocale::English);
    QString text = QStringLiteral("%1 is %2 bytes long, not %3: it may be damaged. ")
                       .arg(fileName, english.toString(size), english.toString(MobFileSize));
    if (size < MobFileSize)
        return text + QStringLiteral("Records beyond its end read as empty; saving writes a whole mob file.");
    return text +
        QStringLiteral("Only its first %1 bytes are read; saving cuts it.").arg(english.toString(MobFileSize));
}

void DecodeMob(const QByteArray& image, TMobData& doc)
{
    if (image.size() >= MobFileSize) {
        DecodeImage(reinterpret_cast<const uint8_t*>(image.constData()), doc);
        return;
    }
    std::vector<uint8_t> padded(MobFileSize, 0);
    std::memcpy(padded.data(), image.constData(), size_t(image.size()));
    DecodeImage(padded.data(), doc);
}

QByteArray EncodeMob(const TMobData& doc)
{
    QByteArray out(MobFileSize, Qt::Uninitialized);
    EncodeImage(doc, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

namespace {
void Report(const std::function<void(int)>& set, int percent)
{
    if (set)
        set(percent);
}

void End(const TProgress& progress)
{
    if (progress.End)
        progress.End();
}

QString SystemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A name that leads nowhere, through a folder that is not there or is a file.
bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

// Why a mob file that is there cannot be read (the system's reason), or nothing when
// it is missing or not a file. A folder that cannot be read hides its files: that
// is the reason then.
QString UnreadableReason(const QString& path, const QString& dir)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        if (errno == ELOOP)
            return FileKindText(TFileKind::LinkLoop);
        if (!IsMissing(errno))
            return SystemText(errno);
        DIR* folder = ::opendir(QFile::encodeName(dir.isEmpty() ? QStringLiteral(".") : dir).constData());
        if (!folder)
            return IsMissing(errno) ? QString() : SystemText(errno);
        ::closedir(folder);
        return QString();
    }
    if (!S_ISREG(st.st_mode))
        return QString();
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return SystemText(errno);
    ::close(fd);
    return QString();
}

// A missing file is "Unable to find mob12"; one that is there but cannot be read
// says why: "mob12: Permission denied".
TFileResult LoadFailure(const QString& path, int number, const QString& reason = QString())
{
    TFileResult r;
    r.Ok = false;
    r.Path = path;
    r.Caption = QStringLiteral("File Load Error");
    r.Message = reason.isEmpty() ? QStringLiteral("Unable to find ") + MobFileName(number)
                                 : MobFileName(number) + QStringLiteral(": ") + reason;
    if (!reason.isEmpty())
        r.Error = reason;
    return r;
}
} // namespace

TFileResult ReadMobFile(TMobData& doc, int number, const QString& dir, const TProgress& progress, TFileIdentity* read)
{
    const QString path = MobFilePath(dir, number);
    QFile file;
    const int fd = OpenRegularFile(path);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return LoadFailure(path, number, UnreadableReason(path, dir));
    }
    if (progress.Start)
        progress.Start(ProgressCaption("Loading", number));
    QByteArray image(MobFileSize, '\0');
    qint64 total = 0;
    int gauge = 0;
    bool failed = false;
    while (total < MobFileSize) {
        // Read up to the next multiple of the progress chunk.
        const qint64 want = ProgressChunk - total % ProgressChunk;
        const qint64 got = file.read(image.data() + total, std::min<qint64>(want, MobFileSize - total));
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0)
            break;
        total += got;
        if (total % ProgressChunk == 0)
            Report(progress.Set, gauge += 10);
    }
    if (read && !failed)
        *read = ReadBytesIdentity(file.handle(), image.left(total));
    struct stat st {};
    const qint64 fileSize = ::fstat(file.handle(), &st) == 0 ? qint64(st.st_size) : total;
    file.close();
    if (failed) {
        // A read that fails part-way is not a short file: decoding it would offer
        // zeros as the mob's content. Treat it like a file that cannot be read.
        End(progress);
        return LoadFailure(path, number, file.errorString());
    }
    Report(progress.Set, gauge += 10);
    DecodeImage(reinterpret_cast<const uint8_t*>(image.constData()), doc);
    End(progress);
    TFileResult r;
    r.Path = path;
    r.Warning = MobSizeWarning(QFileInfo(path).fileName(), fileSize);
    return r;
}

TFileResult WriteMobFile(const TMobData& doc, int number, const QString& dir, const TProgress& progress,
                         const TFileIdentity* expected, TFileIdentity* written)
{
    TFileResult result;
    result.Path = MobFilePath(dir, number);
    if (progress.Start)
        progress.Start(ProgressCaption("Saving", number));
    const QByteArray image = EncodeMob(doc);
    int gauge = 0;
    TStillExpected still;
    if (expected)
        still = [expected](int fd) { return IsSameFile(fd, *expected); };
    TFileResult saved = SaveFileBytes(
        result.Path, image, ProgressChunk,
        [&](qint64 done) {
            if (done % ProgressChunk == 0)
                Report(progress.Set, gauge += 10);
        },
        still);
    if (!saved.Ok) {
        End(progress);
        saved.Caption = QStringLiteral("File Save Error");
        saved.Message = QStringLiteral("Unable to save %1\n%2").arg(saved.Path, saved.Error);
        return saved;
    }
    Report(progress.Set, gauge += 10);
    End(progress);
    result.Warning = saved.Warning;
    if (written)
        *written = WrittenFileIdentity(result.Path, image);
    return result;
}

} // namespace vz
