#pragma once
// The paths the program is given (on its command line, or by a second start): which
// folder becomes the working directory, which mob files open, and a message for
// each path that is neither a folder nor a mob file (told together, in one box).
#include "Mobpaths.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vz {

struct TGivenItem {
    QString Dir; // a mob file's folder
    int Number = -1; // its mob number; -1 for a message
    QString Message; // "Cannot open <path>: ..."
};

struct TGivenPaths {
    QString WorkDir; // the first folder, or the first mob file's folder; empty if none
    QList<TGivenItem> Items; // mob files and messages, in the order given
};

// Sorts full paths into the working directory, mobs to open and messages.
TGivenPaths SortGivenPaths(const QStringList& paths);

// The paths named in one message at most; the rest are counted.
constexpr int NamedBadPaths = 10;

// The messages of the given items in one text, a line each: the first NamedBadPaths,
// then "and 290 more". Empty when every item is a mob.
QString GivenMessagesText(const TGivenPaths& given);

} // namespace vz
