/*
 * Builds the row texts and turns a chosen row into a result, with no access to any widget. Code
 * and record lists take the result from the row index, type and page lists from a parallel table,
 * and formations from the number in the text. Builder and result function of a list must therefore
 * change together.
 */
#include "Pickrows.h"

#include "Reftables.h"

#include <iterator>

namespace vz {

namespace {
// The width is a minimum: 7 in two digits gives "07", while a longer number is kept whole.
QString Padded(int value, int digits) { return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0')); }

QStringList CodeRows(int first, int last, int digits, QString (*name)(int))
{
    QStringList rows;
    for (int c = first; c <= last; ++c)
        rows << CodeRow(c, digits, name(c));
    return rows;
}

template<typename TRecs>
QStringList RecordRows(const QString& first, const TRecs& recs)
{
    QStringList rows;
    rows.reserve(recs.Count() + 1);
    rows << first;
    // Records count from 1 and the "none" row takes index 0, so row i holds record i and
    // CodeListResult() can use the index.
    for (int i = 1; i <= recs.Count(); ++i)
        rows << RecordRow(i, recs[i].Name);
    return rows;
}

// Both tables run parallel to the rows of FormationTypeRows() and FormationPageRows(): page row 5,
// "10 - Bn HQ", gives 1010.
const int TypeResults[] = {1001, 1002, 1004, 1005};
const int PageResults[] = {1000, 1001, 1002, 1003, 1004, 1010};
} // namespace

QString CodeRow(int code, int digits, const QString& name)
{
    return Padded(code, digits) + QStringLiteral("  ") + name;
}

QStringList UnitClassRows() { return CodeRows(0, UnitClassCount - 1, 2, UnitClassName); }
QStringList NationRows() { return CodeRows(0, NationCount - 1, 2, NationName); }
QStringList MoveClassRows() { return CodeRows(0, MoveClassCount - 1, 1, MoveClassName); }
QStringList WeaponClassRows() { return CodeRows(WeaponClassFirst, WeaponClassLast, 2, WeaponClassName); }

QString RecordRow(int number, const TMobName& name)
{
    return Padded(number, 3) + QStringLiteral("  ") + name.ToQString();
}

QStringList WeaponRows(const TMobData& doc) { return RecordRows(QStringLiteral("000 - NO WEAPON"), doc.Weapons); }
QStringList UnitRows(const TMobData& doc) { return RecordRows(QStringLiteral("000 - NO UNIT"), doc.Units); }

QStringList FormationRows(const TMobData& doc)
{
    QStringList rows {QStringLiteral("000 - NO FORMATION")};
    for (int i = 1; i <= MaxFormations; ++i) {
        const TFormationRec& f = doc.Formations[i];
        // Skipping records breaks the match of row and number; if formation 2 is left out, row 2
        // may hold number 3.
        if (f.FormType == 1 || f.FormType == 4)
            rows << RecordRow(i, f.Name);
    }
    return rows;
}

QStringList FormationTypeRows()
{
    return {QStringLiteral(" 1 - Platoon"), QStringLiteral(" 2 - Company"), QStringLiteral(" 4 - Naval"),
            QStringLiteral(" 5 - Bn HQ")};
}

QStringList FormationPageRows()
{
    return {QStringLiteral(" 0 - Default"),  QStringLiteral(" 1 - Armour"), QStringLiteral(" 2 - Artillery"),
            QStringLiteral(" 3 - Infantry"), QStringLiteral(" 4 - Misc."),  QStringLiteral("10 - Bn HQ")};
}

int CodeListResult(int row, int rowCount) { return row >= 0 && row < rowCount ? PickResultBase + row : PickNoChoice; }

int FormationTypeResult(int row)
{
    return row >= 0 && row < int(std::size(TypeResults)) ? TypeResults[row] : PickNoChoice;
}

int FormationPageResult(int row)
{
    return row >= 0 && row < int(std::size(PageResults)) ? PageResults[row] : PickNoChoice;
}

int FormationRowResult(const QString& rowText)
{
    if (rowText.size() < 3)
        return PickNoChoice;
    int n = 0;
    // "012  ..." runs through 0, 1 and 12 and gives 1012. A leading blank, as in " 1 - Platoon",
    // is no choice.
    for (int k = 0; k < 3; ++k) {
        const QChar c = rowText.at(k);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return PickNoChoice;
        n = n * 10 + (c.unicode() - '0');
    }
    return PickResultBase + n;
}

} // namespace vz
