#pragma once
// The likely meant name for a mistyped one ("lsit": "list"), for did-you-mean hints
// of both programs' command lines.
#include <QString>
#include <QStringList>

namespace vz {

// The name in names nearest to word by edit distance (letter case of word ignored),
// when it is near enough to be a likely typo; empty otherwise.
QString NearestName(const QString& word, const QStringList& names);

} // namespace vz
