#include "Listfilter.h"

namespace vz {

namespace {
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

} // namespace vz
