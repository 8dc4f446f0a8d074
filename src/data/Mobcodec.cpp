#include "Mobcodec.h"

#include "Codecui.h"
#include "Moblayout.h"
#include "Mobpaths.h"
#include "Reftables.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstring>
#include <vector>

namespace vz {

namespace {

constexpr int ProgressChunk = 4500;   // the gauge moves by 10 after each such run of bytes

// Byte view of the record array a column belongs to; element 0 is record 1.
template <typename Doc>
auto ArrayOf(Doc& doc, TRecKind kind)
{
    using Byte = std::conditional_t<std::is_const_v<Doc>, const uint8_t, uint8_t>;
    struct { Byte* Base; size_t Stride; } a{};
    switch (kind) {
    case TRecKind::Weapon: a = {reinterpret_cast<Byte*>(doc.Weapons.Items.data()), sizeof(TWeaponRec)}; break;
    case TRecKind::Unit: a = {reinterpret_cast<Byte*>(doc.Units.Items.data()), sizeof(TUnitRec)}; break;
    case TRecKind::Formation: a = {reinterpret_cast<Byte*>(doc.Formations.Items.data()), sizeof(TFormationRec)}; break;
    }
    return a;
}

// The TMobName of record i (1-based) of a name column.
template <typename Doc>
auto& NameOf(Doc& doc, TRecKind kind, int i)
{
    switch (kind) {
    case TRecKind::Weapon: return doc.Weapons[i].Name;
    case TRecKind::Unit: return doc.Units[i].Name;
    default: return doc.Formations[i].Name;
    }
}

void DecodeImage(const uint8_t* img, TMobData& doc)
{
    std::memcpy(doc.Outside.data(), img, MobFileSize);
    for (const TMobColumn& c : MobColumns()) {
        const int n = c.Count();
        const uint8_t* src = img + c.First();
        std::memset(doc.Outside.data() + c.First(), 0, size_t(c.End() - c.First()));
        if (c.IsName) {
            for (int i = 1; i <= n; ++i, src += c.Width)
                NameOf(doc, c.Kind, i).Assign(std::string_view(reinterpret_cast<const char*>(src), size_t(c.Width)));
            continue;
        }
        auto a = ArrayOf(doc, c.Kind);
        for (int k = 0; k < c.Width; ++k) {
            uint8_t* dst = a.Base + c.Target[size_t(k)];
            const uint8_t* s = src + k;
            for (int i = 0; i < n; ++i, dst += a.Stride, s += c.Width)
                *dst = *s;
        }
    }
}

void EncodeImage(const TMobData& doc, uint8_t* img)
{
    std::memcpy(img, doc.Outside.data(), MobFileSize);
    for (const TMobColumn& c : MobColumns()) {
        const int n = c.Count();
        uint8_t* dst = img + c.First();
        if (c.IsName) {
            for (int i = 1; i <= n; ++i, dst += c.Width) {
                const TMobName& name = NameOf(doc, c.Kind, i);
                const size_t len = size_t(name.Length());
                std::memcpy(dst, name.Data(), len);
                std::memset(dst + len, 0, size_t(c.Width) - len);
            }
            continue;
        }
        auto a = ArrayOf(doc, c.Kind);
        for (int k = 0; k < c.Width; ++k) {
            const uint8_t* src = a.Base + c.Target[size_t(k)];
            uint8_t* d = dst + k;
            for (int i = 0; i < n; ++i, src += a.Stride, d += c.Width)
                *d = *src;
        }
    }
}

QString ProgressCaption(const char* verb, int number)
{
    return QString::fromLatin1(verb) + QLatin1Char(' ') + MobFileName(number) + QStringLiteral(" - ") + NationName(number);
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
    std::array<bool, MaxMobNumber + 1> found{};
    if (dir.isEmpty())
        return found;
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
    return IsMobNumber(number) && ScanMobFiles(dir)[size_t(number)];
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
        if (got < 0) { failed = true; break; }
        if (got == 0) break;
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
    QSaveFile file(result.Path);
    if (!file.open(QIODevice::WriteOnly)) {
        ui.ProgressEnd();
        result.Ok = false;
        result.Error = file.errorString();
        return result;
    }
    int gauge = 0;
    QString writeError;
    for (qint64 done = 0; done < MobFileSize;) {
        const qint64 n = std::min<qint64>(ProgressChunk, MobFileSize - done);
        if (file.write(image.constData() + done, n) != n) {
            writeError = file.errorString();
            break;   // commit() below then fails and leaves the old file whole
        }
        done += n;
        if (done % ProgressChunk == 0)
            ui.ProgressSet(gauge += 10);
    }
    if (!file.commit()) {
        ui.ProgressEnd();
        result.Ok = false;
        // commit() may only say "Unknown error" after a failed write.
        const QString commitError = file.errorString();
        result.Error = writeError.isEmpty() || (!commitError.isEmpty() && commitError != QLatin1String("Unknown error"))
                           ? commitError : writeError;
        if (result.Error.isEmpty())
            result.Error = QStringLiteral("Unknown error");
        return result;
    }
    ui.ProgressSet(gauge += 10);
    ui.ProgressEnd();
    return result;
}

} // namespace vz
