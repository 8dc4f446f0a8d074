#pragma once
// Finding mob files in a folder whatever the letter case of their names (mob05,
// MOB05, Mob05). A folder's names are read once, raw, without sorting or a file
// information per entry; only the entries whose names match are looked at further.
#include "Filekind.h"
#include "Mobrecords.h"

#include <QString>
#include <array>

namespace vz {

using TMobPresence = std::array<bool, MaxMobNumber + 1>; // index = mob number 0..50

// Which of mob00..mob50 dir holds, from one read of the folder's names (in a folder
// of some ten thousand entries or more, from looking each name up in its eight
// letter-case spellings).
TMobPresence ScanMobFiles(const QString& dir);

// What a folder holds under one mob number: the mob file (Kind regular or a link to
// one) by the rule of MobFilePath, else the first other entry named like the mob (a
// FIFO, a folder, a link that leads nowhere...; never opened), else nothing (Missing).
struct TMobEntry {
    QString Path;
    TFileKind Kind = TFileKind::Missing;
};
using TMobEntries = std::array<TMobEntry, MaxMobNumber + 1>; // index = mob number 0..50

// Every mob number's entry of dir, from one read of the folder's names (looked up in
// a large folder, as ScanMobFiles does).
TMobEntries ScanMobEntries(const QString& dir);

// True when dir holds the file of mob number (in any letter case). Opens no file.
bool MobFileExists(const QString& dir, int number);

// The path of an existing entry of dir whose name equals name without regard to
// ASCII letter case (an exact match wins, then the first spelling in byte order);
// empty when there is none.
QString FindFileNoCase(const QString& dir, const QString& name);

// The path of mob number's file in dir: the existing mob file whatever the case of
// its name (the lower-case name first, then the first spelling in byte order), else
// dir joined with the lower-case name. Used for reading and for overwriting, so a
// save never leaves a second file beside the first.
QString MobFilePath(const QString& dir, int number);

} // namespace vz
