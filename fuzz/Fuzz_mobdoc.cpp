// Fuzz target: any bytes decoded as a mob document, then everything that reads a
// whole document: the three CSV exports, mobtool's check, and the formation slot
// summary and unit count for every formation. References beyond the tables (weapon
// numbers above 249, slot values that name nothing) must be handled without reading
// outside the record arrays; the sanitizer builds prove it.
//
// What must hold besides: each CSV file starts with its "File," and "Nation," lines;
// when no name holds a line break, each file has exactly the lines its records give
// and every line ends with a comma; check ends with 0 (sound) or 1 (problems found).
#include "Fuzzdocs.h"
#include "Fuzzsupport.h"

#include "Formcount.h"
#include "Mobcodec.h"
#include "Mobcsv.h"
#include "Mobpaths.h"
#include "Reftables.h"

#if __has_include("Formslots.h")
#include "Formslots.h"
#define VZ_FUZZ_SLOTS 1
#endif
#if defined(VZ_FUZZ_MOBTOOL)
#include "Mobverbs.h"
#endif

#include <QDir>
#include <QFile>
#include <memory>

namespace {

bool HasLineBreak(const vz::TMobName& n) { return n.View().find_first_of("\r\n") != std::string_view::npos; }

// Checks the opening lines and, when names hold no line breaks, the line count.
void CheckCsv(const QByteArray& csv, const QString& mobPath, int number, int expectLines, bool countable)
{
    const QByteArray head = "File," + mobPath.toLatin1() + ",\r\nNation," + vz::NationName(number).toLatin1() + ",\r\n";
    FUZZ_CHECK(csv.startsWith(head));
    FUZZ_CHECK(csv.endsWith("\r\n"));
    if (!countable)
        return;
    const QList<QByteArray> lines = csv.split('\n');
    FUZZ_CHECK(lines.size() == expectLines + 1); // the text after the last line end is empty
    FUZZ_CHECK(lines.last().isEmpty());
    for (int i = 0; i + 1 < lines.size(); ++i)
        FUZZ_CHECK(lines[i].endsWith(",\r"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vzfuzz::TByteReader in(data, size);
    const int number = in.Byte() % 51;
    const QByteArray image = in.Rest();
    auto doc = std::make_unique<vz::TMobData>();
    vz::DecodeMob(image, *doc);

    const QString mobPath = vz::JoinPath(QStringLiteral("/games/mobs"), vz::MobFileName(number));

    int weapons = 0, units = 0, formationLines = 0;
    bool countable = true;
    for (const auto& w : doc->Weapons)
        if (!w.IsEmpty()) {
            ++weapons;
            countable = countable && !HasLineBreak(w.Name);
        }
    CheckCsv(vz::WeaponsCsv(*doc, number, mobPath), mobPath, number, 4 + weapons, countable);

    countable = true;
    for (const auto& u : doc->Units) {
        countable = countable && !HasLineBreak(u.Name);
        if (!u.IsEmpty())
            ++units;
    }
    for (const auto& w : doc->Weapons)
        countable = countable && !HasLineBreak(w.Name);
    CheckCsv(vz::UnitsCsv(*doc, number, mobPath), mobPath, number, 4 + units, countable);

    countable = true;
    for (const auto& f : doc->Formations) {
        countable = countable && !HasLineBreak(f.Name);
        if (f.IsEmpty())
            continue;
        formationLines += 7;
        for (int s = 1; s <= vz::FormationSlotCount; ++s)
            if (f.Slots[s] != 0)
                ++formationLines;
    }
    for (const auto& u : doc->Units)
        countable = countable && !HasLineBreak(u.Name);
    CheckCsv(vz::FormationsCsv(*doc, number, mobPath), mobPath, number, 4 + formationLines, countable);

    for (int f = 1; f <= vz::MaxFormations; ++f) {
        const auto values = vz::SlotValues(doc->Formations[f]);
        const int count = vz::CountFormationUnits(*doc, values);
        FUZZ_CHECK(count >= 0);
        FUZZ_CHECK(vz::CountSlotEntries(*doc, f) <= vz::FormationSlotCount);
#ifdef VZ_FUZZ_SLOTS
        const vz::TSlotSummary sum = vz::SummarizeSlots(*doc, values);
        FUZZ_CHECK(sum.Count == count);
        FUZZ_CHECK(sum.Preview.size() <= vz::PreviewRowCount);
        for (unsigned v : values) {
            (void)vz::SlotNameText(*doc, v);
            (void)vz::SlotTimeText(*doc, v);
        }
#endif
    }
    FUZZ_CHECK(vz::CountSlotEntries(*doc, 0) == 0 && vz::CountSlotEntries(*doc, vz::MaxFormations + 1) == 0);

#if defined(VZ_FUZZ_MOBTOOL)
    {
        const QString& dir = vzfuzz::ScratchDir();
        const QString path = QDir(dir).filePath(vz::MobFileName(number));
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(vz::EncodeMob(*doc)) == vz::MobFileSize);
        f.close();
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        const int rc = vz::mobtool::RunMobtool({QStringLiteral("check"), dir, QString::number(number)}, out, err);
        FUZZ_CHECK(rc == vz::mobtool::ExitOk || rc == vz::mobtool::ExitFound);
        QFile::remove(path);
    }
#endif
    return 0;
}

std::vector<std::string> vzfuzz::FuzzSeeds()
{
    std::vector<std::string> seeds;
    for (unsigned v = 0; v < 4; ++v) {
        const QByteArray image = vz::EncodeMob(*MakeFuzzMob(v));
        seeds.push_back(std::string(1, char(v * 17)) + image.toStdString());
    }
    seeds.push_back(std::string(1, '\x05'));
    seeds.push_back(std::string(1, '\x32') + std::string(33000, '\x01'));
    return seeds;
}
