/*
 * Finds the years in which a formation's members are absent, and the records that exist in a given
 * year. FormationAvailability starts the walk with the formation's own years as the window. The
 * walk compares each member with that window, narrows it on the way into a sub-formation, and puts
 * gaps, cycles and raw missing ranges into one shared result. Those raw ranges may overlap and are
 * in walk order until Merged sorts and joins them at the end.
 */
#include "Mobavail.h"

#include <QStringList>

#include <algorithm>
#include <bitset>

namespace vz {

namespace {

// The years of want that have not: at most one run before and one after.
std::vector<TYearRange> MissingYears(const TYears& want, const TYears& have)
{
    // Reversed years cover nothing, so the whole of want is missing; the two tests below expect
    // have to be in order.
    if (have.Reversed())
        return {{want.From, want.Until}};
    std::vector<TYearRange> out;
    // Want 1960 to 1980 and have 1965 to 1975 gives 1960 to 1964 and 1976 to 1980. When have lies
    // wholly outside, as 1985 to 1990, min and max keep the run within want: 1960 to 1980.
    if (have.From > want.From)
        out.push_back({want.From, std::min(want.Until, have.From - 1)});
    if (have.Until < want.Until)
        out.push_back({std::max(want.From, have.Until + 1), want.Until});
    return out;
}

std::vector<TYearRange> Merged(std::vector<TYearRange> ranges)
{
    std::sort(ranges.begin(), ranges.end(), [](const TYearRange& a, const TYearRange& b) { return a.First < b.First; });
    std::vector<TYearRange> out;
    for (const TYearRange& r : ranges) {
        // The + 1 also joins ranges that only touch: 1960 to 1964 and 1965 to 1970 become 1960 to
        // 1970. The max on the next line keeps the longer end when r lies inside the range before
        // it.
        if (!out.empty() && r.First <= out.back().Last + 1)
            out.back().Last = std::max(out.back().Last, r.Last);
        else
            out.push_back(r);
    }
    return out;
}

// The walk of one formation's members, depth first.
constexpr int MaxListedPaths = 100;

// One walker serves one question: its marks, path and count of listed entries are never reset as a
// whole.
class TMemberWalk {
public:
    TMemberWalk(const TMobData& doc, TFormationAvail& out) : doc_(doc), out_(out) {}

    // Walks formation f's members against the years window (empty: report nothing,
    // but still look for cycles).
    void Walk(int f, const TYears& window)
    {
        // This mark is taken off again when the walk leaves f, while the visited mark stays. The
        // first finds cycles, the second keeps a shared sub-formation from being entered twice.
        onPath_.set(size_t(f));
        visited_.set(size_t(f));
        const TFormationRec& rec = doc_.Formations[f];
        for (int s = 1; s <= FormationSlotCount; ++s) {
            const unsigned v = rec.Slots[s];
            switch (SlotKind(v)) {
            case TSlotKind::Unit: {
                const TUnitRec& u = doc_.Units[int(v)];
                if (!u.IsEmpty())
                    Member({s, TSlotKind::Unit, int(v)}, UnitYears(u), window);
                break;
            }
            case TSlotKind::Formation: {
                const int g = int(v) - SubFormationBase;
                const TFormationRec& sub = doc_.Formations[g];
                if (sub.IsEmpty())
                    break;
                path_.push_back({s, TSlotKind::Formation, g});
                // This test must come before the visited one: a formation on the path is visited
                // too, and its cycle would otherwise go unreported.
                if (onPath_.test(size_t(g))) {
                    if (Keep())
                        out_.Cycles.push_back({path_});
                } else if (!visited_.test(size_t(g))) {
                    // Below a platoon only the years the platoon itself is there count:
                    // the years it is missing are its own gap, not its members'.
                    const TYears own = FormationYears(sub);
                    Gap(own, window);
                    // A platoon of 1970 to 1985 in a window of 1960 to 1980 passes on 1970 to
                    // 1980. If the two spans do not meet, the result is reversed, and the walk
                    // below looks for cycles alone.
                    const TYears inner {std::max(window.From, own.From), std::min(window.Until, own.Until)};
                    Walk(g, own.Reversed() ? TYears {1, 0} : inner);
                }
                path_.pop_back();
                break;
            }
            case TSlotKind::Empty:
            case TSlotKind::Nothing: break;
            }
        }
        onPath_.reset(size_t(f));
    }

private:
    void Member(const TSlotStep& step, const TYears& years, const TYears& window)
    {
        path_.push_back(step);
        Gap(years, window);
        path_.pop_back();
    }

    // Records the member at the end of the path when it misses some of window's years.
    void Gap(const TYears& years, const TYears& window)
    {
        if (window.Reversed())
            return;
        std::vector<TYearRange> missing = MissingYears(window, years);
        if (missing.empty())
            return;
        // The years are added before Keep is asked, so a gap that is not listed still counts here.
        // They are copied, because the list entry below may take the vector itself.
        out_.Missing.insert(out_.Missing.end(), missing.begin(), missing.end());
        // The size test comes first so that gaps in the formation's own slots use up none of the
        // bound.
        if (path_.size() == 1 || Keep())
            out_.Gaps.push_back({path_, years, std::move(missing)});
    }

    // Whether one more gap below the formation's own slots, or one more cycle, is
    // listed. Formations that nest deep and wide would otherwise list each of their
    // hundreds of thousands of paths; those beyond the bound still count in Missing.
    bool Keep()
    {
        if (kept_ < MaxListedPaths) {
            ++kept_;
            return true;
        }
        ++out_.Unlisted;
        return false;
    }

    const TMobData& doc_;
    TFormationAvail& out_;
    std::vector<TSlotStep> path_;
    int kept_ = 0;
    // One bit more than there are formations, so that a formation number is its own index.
    std::bitset<MaxFormations + 1> onPath_;
    std::bitset<MaxFormations + 1> visited_;
};

QString Numbered(int n, const TMobName& name)
{
    return QStringLiteral("%1 - ").arg(n, 3, 10, QLatin1Char('0')) + name.ToQString();
}

} // namespace

QString YearRangeText(const TYearRange& r)
{
    if (r.First == r.Last)
        return QString::number(r.First);
    return QStringLiteral("%1 to %2").arg(r.First).arg(r.Last);
}

QString YearRangesText(const std::vector<TYearRange>& ranges)
{
    QStringList parts;
    for (const TYearRange& r : ranges)
        parts << YearRangeText(r);
    return parts.join(QStringLiteral(", "));
}

QString TYears::Problem() const
{
    // Range goes first: 1990 to 1940 is both outside and reversed, and is reported as outside.
    if (OutOfRange())
        return QStringLiteral("years %1 to %2 outside %3 to %4")
            .arg(From)
            .arg(Until)
            .arg(FirstGameYear)
            .arg(LastGameYear);
    if (Reversed())
        return QStringLiteral("years reversed (%1 to %2)").arg(From).arg(Until);
    return {};
}

TYears UnitYears(const TUnitRec& u) { return {u.AvailFrom + YearBase, u.AvailUntil + YearBase}; }

TYears FormationYears(const TFormationRec& f) { return {f.AvailFrom + YearBase, f.AvailUntil + YearBase}; }

int LatestYear(const TMobData& doc)
{
    int latest = LastGameYear;
    for (const TUnitRec& u : doc.Units)
        if (!u.IsEmpty())
            latest = std::max({latest, u.AvailFrom + YearBase, u.AvailUntil + YearBase});
    for (const TFormationRec& f : doc.Formations)
        if (!f.IsEmpty())
            latest = std::max({latest, f.AvailFrom + YearBase, f.AvailUntil + YearBase});
    return latest;
}

TFormationAvail FormationAvailability(const TMobData& doc, int f)
{
    TFormationAvail out;
    if (f < 1 || f > MaxFormations)
        return out;
    out.Years = FormationYears(doc.Formations[f]);
    // The walker holds out by reference and fills it; it is gone when this statement ends.
    TMemberWalk(doc, out).Walk(f, out.Years);
    out.Missing = Merged(std::move(out.Missing));
    return out;
}

QString SlotStepText(const TMobData& doc, const TSlotStep& step)
{
    // The number is checked along with the kind before it indexes the records; a default step,
    // which is of kind Empty, gives an empty text.
    if (step.Kind == TSlotKind::Unit && step.Number >= 1 && step.Number <= MaxUnits)
        return QStringLiteral("unit ") + Numbered(step.Number, doc.Units[step.Number].Name);
    if (step.Kind == TSlotKind::Formation && step.Number >= 1 && step.Number <= MaxFormations)
        return QStringLiteral("formation ") + Numbered(step.Number, doc.Formations[step.Number].Name);
    return {};
}

TAvailableRecords AvailableIn(const TMobData& doc, int year)
{
    TAvailableRecords out;
    // Collecting marks first lists a weapon once however many units carry it, and in record order
    // instead of unit order. All units must be done before the weapons are read off.
    std::bitset<MaxWeapons + 1> carried;
    for (int i = 1; i <= MaxUnits; ++i) {
        const TUnitRec& u = doc.Units[i];
        if (u.IsEmpty() || !UnitYears(u).Contains(year))
            continue;
        out.Units.push_back(i);
        for (uint8_t w : u.Wpn)
            if (w >= 1 && w <= MaxWeapons)
                carried.set(w);
    }
    for (int w = 1; w <= MaxWeapons; ++w)
        if (carried.test(size_t(w)) && !doc.Weapons[w].IsEmpty())
            out.Weapons.push_back(w);
    for (int f = 1; f <= MaxFormations; ++f) {
        const TFormationRec& rec = doc.Formations[f];
        if (!rec.IsEmpty() && FormationYears(rec).Contains(year))
            out.Formations.push_back(f);
    }
    return out;
}

} // namespace vz
