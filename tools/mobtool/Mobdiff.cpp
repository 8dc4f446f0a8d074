#include "Mobdiff.h"

#include "Mobfields.h"
#include "Mobjson.h"

#include <span>
#include <string>

namespace vz::mobtool {
namespace {

template<typename Rec, int N>
void DiffRecords(QStringList& lines, const char* word, const TOneBased<Rec, N>& a, const TOneBased<Rec, N>& b,
                 std::span<const TFieldDef<Rec>> fields)
{
    for (int i = 1; i <= N; ++i) {
        const Rec& ra = a[i];
        const Rec& rb = b[i];
        if (ra == rb)
            continue;
        const std::string who = std::string(word) + " " + std::to_string(i) + " ";
        for (const auto& f : fields) {
            if (f.IsName()) {
                if (!(ra.Name == rb.Name))
                    lines << QString::fromStdString(who + "Name: " + NameToJsonText(ra.Name) + " -> " +
                                                    NameToJsonText(rb.Name));
                continue;
            }
            for (int k = 1; k <= f.Count; ++k) {
                const unsigned va = f.Get(ra, k);
                const unsigned vb = f.Get(rb, k);
                if (va == vb)
                    continue;
                std::string line = who + f.Name;
                if (f.Count > 1)
                    line += "[" + std::to_string(k) + "]";
                line += ": " + std::to_string(va) + " -> " + std::to_string(vb);
                lines << QString::fromStdString(line);
            }
        }
    }
}

void DiffOutsideBytes(QStringList& lines, const TMobData& a, const TMobData& b)
{
    int p = 0;
    while (p < MobFileSize) {
        if (a.Outside[static_cast<size_t>(p)] == b.Outside[static_cast<size_t>(p)]) {
            ++p;
            continue;
        }
        const int start = p;
        while (p < MobFileSize && a.Outside[static_cast<size_t>(p)] != b.Outside[static_cast<size_t>(p)])
            ++p;
        if (p - start == 1)
            lines << QStringLiteral("outside byte %1 differs").arg(start);
        else
            lines << QStringLiteral("outside bytes %1..%2 differ").arg(start).arg(p - 1);
    }
}

} // namespace

QStringList DiffMobs(const TMobData& a, const TMobData& b, unsigned kinds)
{
    QStringList lines;
    if (kinds & DiffUnits)
        DiffRecords(lines, "unit", a.Units, b.Units, UnitFields());
    if (kinds & DiffWeapons)
        DiffRecords(lines, "weapon", a.Weapons, b.Weapons, WeaponFields());
    if (kinds & DiffFormations)
        DiffRecords(lines, "formation", a.Formations, b.Formations, FormationFields());
    if (kinds & DiffOutside)
        DiffOutsideBytes(lines, a, b);
    return lines;
}

} // namespace vz::mobtool
