#include "Mobcodec.h"

#include "Codecui.h"
#include "Filekind.h"
#include "Mobimage.h"
#include "Mobpaths.h"
#include "Mobscan.h"
#include "Reftables.h"
#include "Safesave.h"

#include <QFile>

#include <cstring>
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
    QFile file;
    const int fd = OpenRegularFile(MobFilePath(dir, number));
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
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
    result.Warning = saved.Warning;
    return result;
}

} // namespace vz
