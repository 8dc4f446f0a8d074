#include "Mobdiff.h"

#include "Mobfields.h"
#include "Mobjson.h"

#include <span>
#include <string>

namespace vz::mobtool {
namespace {

template<typename Rec, int N>
void DiffRecords(std::vector<TDifference>& lines, const char* kind, const char* word, const TOneBased<Rec, N>& a,
                 const TOneBased<Rec, N>& b, std::span<const TFieldDef<Rec>> fields)
{
    for (int i = 1; i <= N; ++i) {
        const Rec& ra = a[i];
        const Rec& rb = b[i];
        if (ra == rb)
            continue;
        const std::string who = std::string(word) + " " + std::to_string(i) + " ";
        for (const auto& f : fields) {
            if (f.IsName()) {
                if (!(ra.Name == rb.Name)) {
                    TDifference d {kind, i, f.Name};
                    d.FromName = ra.Name;
                    d.ToName = rb.Name;
                    d.Message = QString::fromStdString(who + "Name: " + NameToJsonText(ra.Name) + " -> " +
                                                       NameToJsonText(rb.Name));
                    lines.push_back(std::move(d));
                }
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
                TDifference d {kind, i, f.Name, f.Count > 1 ? k : 0, va, vb};
                d.Message = QString::fromStdString(line);
                lines.push_back(std::move(d));
            }
        }
    }
}

void DiffOutsideBytes(std::vector<TDifference>& lines, const TMobData& a, const TMobData& b)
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
        TDifference d {"outside"};
        d.First = start;
        d.Last = p - 1;
        d.Message = p - start == 1 ? QStringLiteral("outside byte %1 differs").arg(start)
                                   : QStringLiteral("outside bytes %1..%2 differ").arg(start).arg(p - 1);
        lines.push_back(std::move(d));
    }
}

} // namespace

std::vector<TDifference> DiffMobItems(const TMobData& a, const TMobData& b, unsigned kinds)
{
    std::vector<TDifference> lines;
    if (kinds & DiffUnits)
        DiffRecords(lines, "units", "unit", a.Units, b.Units, UnitFields());
    if (kinds & DiffWeapons)
        DiffRecords(lines, "weapons", "weapon", a.Weapons, b.Weapons, WeaponFields());
    if (kinds & DiffFormations)
        DiffRecords(lines, "formations", "formation", a.Formations, b.Formations, FormationFields());
    if (kinds & DiffOutside)
        DiffOutsideBytes(lines, a, b);
    return lines;
}

QStringList DiffMobs(const TMobData& a, const TMobData& b, unsigned kinds)
{
    QStringList lines;
    for (const TDifference& d : DiffMobItems(a, b, kinds))
        lines << d.Message;
    return lines;
}

} // namespace vz::mobtool
