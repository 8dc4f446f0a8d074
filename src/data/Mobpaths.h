#pragma once
// File names and paths of mob files and their exports.
#include <QString>

namespace vz {

// "mob00".."mob50".
QString MobFileName(int number);

// dir joined with name by the native separator; a dir that already ends with a
// separator gets none added. dir is used as it is (never upper-cased).
QString JoinPath(const QString& dir, const QString& name);

// The path of an existing file in dir whose name equals name without regard to
// case (an exact match wins); empty when there is none.
QString FindFileNoCase(const QString& dir, const QString& name);

// The path of mob number's file in dir: the existing file whatever the case of its
// name (mob05, MOB05), else dir joined with the lower-case name. Used for reading
// and for overwriting, so a save never leaves a second file beside the first.
QString MobFilePath(const QString& dir, int number);

// "MOB" followed by the number as two digits (MOB05).
QString MobShortName(int number);

} // namespace vz
