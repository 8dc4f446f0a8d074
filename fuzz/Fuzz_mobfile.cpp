// Fuzz target: any bytes as a mob file, through the path a file takes.
//
// The bytes are written as a file of some mob number (in lower or upper case), read
// with ReadMobFile, saved with WriteMobFile and read again. What must hold:
// - the read succeeds and every name is at most 15 bytes without a NUL;
// - the save succeeds, overwrites that same file (no second file beside it) and writes
//   exactly 44,500 bytes: the input cut or zero-filled to that size, except that the
//   bytes after the first NUL of a name entry come back as NUL;
// - the saved file reads back as the same document, and EncodeMob gives the same bytes.
#include "Fuzzdocs.h"
#include "Fuzzsupport.h"

#include "Mobcodec.h"
#include "Mobpaths.h"
#include "Mobscan.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace {

struct TNameColumn {
    int Base;
    int Count;
};
constexpr TNameColumn kNameColumns[] = {{0, vz::MaxWeapons}, {9250, vz::MaxUnits}, {32500, vz::MaxFormations}};

// What the file must hold after a load and a save of input.
QByteArray ExpectedSave(const QByteArray& input)
{
    QByteArray e = input.left(vz::MobFileSize);
    e.append(QByteArray(vz::MobFileSize - e.size(), '\0'));
    for (const TNameColumn& c : kNameColumns)
        for (int i = 1; i <= c.Count; ++i) {
            char* entry = e.data() + c.Base + 15 * i;
            int k = 0;
            while (k < 15 && entry[k] != '\0')
                ++k;
            for (; k < 15; ++k)
                entry[k] = '\0';
        }
    return e;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool NamesSound(const vz::TMobData& doc)
{
    auto ok = [](const vz::TMobName& n) {
        return n.Length() <= vz::TMobName::MaxLen && n.View().find('\0') == std::string_view::npos;
    };
    for (const auto& u : doc.Units)
        if (!ok(u.Name))
            return false;
    for (const auto& w : doc.Weapons)
        if (!ok(w.Name))
            return false;
    for (const auto& f : doc.Formations)
        if (!ok(f.Name))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString& dir = vzfuzz::ScratchDir();
    const int number = int(size % 51);
    const bool upper = (size / 51) % 2 == 1;
    const QString name = upper ? vz::MobShortName(number) : vz::MobFileName(number);
    const QString path = QDir(dir).filePath(name);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(input) == input.size());
    }

    auto doc = std::make_unique<vz::TMobData>();
    FUZZ_CHECK(vz::MobFileExists(dir, number));
    FUZZ_CHECK(vz::ReadMobFile(*doc, number, dir) == 0);
    FUZZ_CHECK(NamesSound(*doc));

    const vz::TFileResult saved = vz::WriteMobFile(*doc, number, dir);
    FUZZ_CHECK(saved.Ok);
    FUZZ_CHECK(QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot).size() == 1);
    const QByteArray out = ReadAll(path);
    FUZZ_CHECK(out.size() == vz::MobFileSize);
    FUZZ_CHECK(out == ExpectedSave(input));
    FUZZ_CHECK(vz::EncodeMob(*doc) == out);

    auto again = std::make_unique<vz::TMobData>();
    FUZZ_CHECK(vz::ReadMobFile(*again, number, dir) == 0);
    FUZZ_CHECK(*again == *doc);

    QFile::remove(path);
    return 0;
}

std::vector<std::string> vzfuzz::FuzzSeeds()
{
    std::vector<std::string> seeds;
    for (unsigned v = 0; v < 4; ++v) {
        const QByteArray image = vz::EncodeMob(*MakeFuzzMob(v));
        seeds.push_back(image.toStdString());
        if (v == 1) {
            // Bytes in the gaps between columns, a short file and a long one.
            QByteArray junk = image;
            for (int i = 0; i < junk.size(); i += 97)
                junk[i] = char(i * 7 + 1);
            seeds.push_back(junk.toStdString());
            seeds.push_back(image.left(vz::MobFileSize - 1).toStdString());
            seeds.push_back(image.left(20000).toStdString());
            seeds.push_back((image + QByteArray(300, '\x5a')).toStdString());
        }
    }
    seeds.push_back(std::string());
    seeds.push_back(std::string(1, 'A'));
    seeds.push_back(std::string(15, '\xff'));
    return seeds;
}
