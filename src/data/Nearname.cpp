/*
 * Compares a word with each candidate name by edit distance and offers the closest one, unless it
 * is too far away.
 */
#include "Nearname.h"

#include <algorithm>
#include <vector>

namespace vz {

namespace {

int EditDistance(const QString& a, const QString& b)
{
    // One row of the distance table is enough: diagonal keeps the value of the row above that the
    // last write replaced.
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[size_t(j)];
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[size_t(j)] = std::min({above + 1, row[size_t(j - 1)] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace

QString NearestName(const QString& word, const QStringList& names)
{
    QString best;
    int bestDistance = 1 << 30;
    for (const QString& n : names) {
        // Only word is lowered, so a capital in a name counts as a difference.
        const int d = EditDistance(word.toLower(), n);
        if (d < bestDistance) {
            bestDistance = d;
            best = n;
        }
    }
    // A typo changes a letter or two; a word further from every name is no typo.
    const int allowed = std::max(1, int(std::min(word.size(), best.size())) / 3 + 1);
    // For "lsit" and "list" the distance is 2 and allowed is 4 / 3 + 1 = 2, so "list" is returned.
    return bestDistance <= std::min(allowed, 3) ? best : QString();
}

} // namespace vz
