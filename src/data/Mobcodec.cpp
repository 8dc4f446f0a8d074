#include "Mobcodec.h"

#include "Codecui.h"
#include "Mobimage.h"
#include "Mobpaths.h"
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

int ReadMobFile(TMobData& doc, int number, const QString& dir)
{
    const QString name = MobFileName(number);
    QFile file(MobFilePath(dir, number));
    if (!file.open(QIODevice::ReadOnly)) {
        CodecUi().Message(QStringLiteral("Unable to find ") + name, QStringLiteral("File Load Error"));
        return 1;
    }
    ICodecUi& ui = CodecUi();
    ui.ProgressStart(ProgressCaption("Loading", number));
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
            ui.ProgressSet(gauge += 10);
    }
    file.close();
    if (failed) {
        // A read that fails part-way is not a short file: decoding it would offer
        // zeros as the mob's content. Treat it like a file that cannot be read.
        ui.ProgressEnd();
        ui.Message(QStringLiteral("Unable to find ") + name, QStringLiteral("File Load Error"));
        return 1;
    }
    ui.ProgressSet(gauge += 10);
    DecodeImage(reinterpret_cast<const uint8_t*>(image.constData()), doc);
    ui.ProgressEnd();
    return 0;
}

TFileResult WriteMobFile(const TMobData& doc, int number, const QString& dir)
{
    TFileResult result;
    result.Path = MobFilePath(dir, number);
    ICodecUi& ui = CodecUi();
    ui.ProgressStart(ProgressCaption("Saving", number));
    const QByteArray image = EncodeMob(doc);
    int gauge = 0;
    const TFileResult saved = SaveFileBytes(result.Path, image, ProgressChunk, [&](qint64 done) {
        if (done % ProgressChunk == 0)
            ui.ProgressSet(gauge += 10);
    });
    if (!saved.Ok) {
        ui.ProgressEnd();
        return saved;
    }
    ui.ProgressSet(gauge += 10);
    ui.ProgressEnd();
    return result;
}

} // namespace vz
