#pragma once
// File names and paths of mob files and their exports.
#include <QString>

namespace vz {

// "mob00".."mob50".
QString MobFileName(int number);

// dir joined with name by the native separator; a dir that already ends with a
// separator gets none added. dir is used as it is (never upper-cased).
QString JoinPath(const QString& dir, const QString& name);

// "MOB" followed by the number as two digits (MOB05).
QString MobShortName(int number);

} // namespace vz
