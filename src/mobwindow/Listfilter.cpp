/*
 * Decides which list lines stay shown by two separate tests, a find text and a year. The year's
 * available records are looked up once, at construction, so later changes to the document need a
 * new filter.
 */
#include "Listfilter.h"

#include "Mobavail.h"

namespace vz {

namespace {
// True for an empty text too; both callers deal with that case before asking.
bool AllDigits(const QString& text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

bool FilterMatches(const QString& filter, int number, const TMobName& name)
{
    if (filter.isEmpty())
        return true;
    if (AllDigits(filter))
        return QString::number(number).startsWith(filter) ||
            QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')).startsWith(filter);
    return name.ToQString().contains(filter, Qt::CaseInsensitive);
}

TYearText ReadYearText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const int year = t.toInt(&ok);
    // toInt also takes a sign, so "+1960" converts to 1960 and the digit test is what refuses it.
    if (!ok || !AllDigits(t) || year < FirstFilterYear || year > LastFilterYear)
        return {std::nullopt, false};
    return {year, true};
}

TYearFilter::TYearFilter(const TMobData& doc, int year) : active_(true)
{
    const TAvailableRecords a = AvailableIn(doc, year);
    for (int n : a.Units)
        units_.set(size_t(n));
    for (int n : a.Weapons)
        weapons_.set(size_t(n));
    for (int n : a.Formations)
        formations_.set(size_t(n));
}

bool TYearFilter::Shows(int page, int number) const
{
    if (!active_)
        return true;
    if (number < 1)
        return false;
    switch (page) {
    // The bound comes first because test() throws past the end of the set.
    case 0: return number <= MaxUnits && units_.test(size_t(number));
    case 1: return number <= MaxWeapons && weapons_.test(size_t(number));
    default: return number <= MaxFormations && formations_.test(size_t(number));
    }
}

} // namespace vz
