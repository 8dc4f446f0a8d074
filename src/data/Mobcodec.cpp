#include "Mobcodec.h"

#include "Mobdoc.h"
#include "Mobpaths.h"
#include "Mobplan.h"
#include "Reftables.h"
#include "Safesave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace vz {

namespace {

constexpr int ProgressChunk = 4500; // the gauge moves by 10 after each such run of bytes

QString ProgressCaption(const char* verb, int number)
{
    return QString::fromLatin1(verb) + QLatin1Char(' ') + MobFileName(number) + QStringLiteral(" - ") +
        NationName(number);
}

bool IsMobNumber(int number) { return number >= 0 && number <= MaxMobNumber; }

// The mob number a directory entry names ("mob05", "MOB05"), or -1.
int MobNumberOf(const QString& entry)
{
    if (entry.size() != 5 || !entry.startsWith(QLatin1String("mob"), Qt::CaseInsensitive))
        return -1;
    const QChar d1 = entry[3], d2 = entry[4];
    if (!d1.isDigit() || !d2.isDigit() || d1.unicode() > '9' || d2.unicode() > '9')
        return -1;
    const int n = (d1.unicode() - '0') * 10 + (d2.unicode() - '0');
    return IsMobNumber(n) ? n : -1;
}

} // namespace

std::array<bool, MaxMobNumber + 1> ScanMobFiles(const QString& dir)
{
    std::array<bool, MaxMobNumber + 1> found {};
    if (dir.isEmpty())
        return found;
    // System: a link to nowhere is listed too (opening it then fails, and says so).
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries) {
        const int n = MobNumberOf(e);
        if (n >= 0)
            found[size_t(n)] = true;
    }
    return found;
}

bool MobFileExists(const QString& dir, int number)
{
    if (!IsMobNumber(number) || dir.isEmpty())
        return false;
    // The usual spellings without a listing; any other letter case through one.
    for (const QString& name : {MobFileName(number), MobShortName(number)})
        if (QFileInfo(JoinPath(dir, name)).isFile())
            return true;
    return ScanMobFiles(dir)[size_t(number)];
}

void DecodeMob(const QByteArray& image, TMobData& doc)
{
    if (image.size() >= MobFileSize) {
        DecodeByPlan(reinterpret_cast<const uint8_t*>(image.constData()), doc);
        return;
    }
    std::vector<uint8_t> padded(MobFileSize, 0);
    std::memcpy(padded.data(), image.constData(), size_t(image.size()));
    DecodeByPlan(padded.data(), doc);
}

QByteArray EncodeMob(const TMobData& doc)
{
    QByteArray out(MobFileSize, Qt::Uninitialized);
    EncodeByPlan(doc, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

namespace {
void Report(const std::function<void(int)>& set, int percent)
{
    if (set)
        set(percent);
}

TFileResult LoadFailure(const QString& path, int number)
{
    TFileResult r;
    r.Ok = false;
    r.Path = path;
    r.Caption = QStringLiteral("File Load Error");
    r.Message = QStringLiteral("Unable to find ") + MobFileName(number);
    return r;
}
} // namespace

TFileResult ReadMobFile(TMobData& doc, int number, const QString& dir, const TProgress& progress, TFileIdentity* read)
{
    const QString path = MobFilePath(dir, number);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadFailure(path, number);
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
    file.close();
    if (failed) {
        // A read that fails part-way is not a short file: decoding it would offer
        // zeros as the mob's content. Treat it like a file that cannot be read.
        if (progress.End)
            progress.End();
        return LoadFailure(path, number);
    }
    Report(progress.Set, gauge += 10);
    DecodeByPlan(reinterpret_cast<const uint8_t*>(image.constData()), doc);
    if (progress.End)
        progress.End();
    TFileResult r;
    r.Path = path;
    return r;
}

TFileResult WriteMobFile(const TMobData& doc, int number, const QString& dir, const TProgress& progress)
{
    TFileResult result;
    result.Path = MobFilePath(dir, number);
    if (progress.Start)
        progress.Start(ProgressCaption("Saving", number));
    const QByteArray image = EncodeMob(doc);
    int gauge = 0;
    TFileResult saved = SaveFileBytes(result.Path, image, ProgressChunk, [&](qint64 done) {
        if (done % ProgressChunk == 0)
            Report(progress.Set, gauge += 10);
    });
    if (!saved.Ok) {
        if (progress.End)
            progress.End();
        saved.Caption = QStringLiteral("File Save Error");
        saved.Message = QStringLiteral("Unable to save %1\n%2").arg(saved.Path, saved.Error);
        return saved;
    }
    Report(progress.Set, gauge += 10);
    if (progress.End)
        progress.End();
    return result;
}

} // namespace vz
