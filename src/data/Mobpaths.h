#pragma once
// File names and paths of mob files and their exports.
#include <QByteArrayView>
#include <QString>

namespace vz {

// "mob00".."mob50".
QString MobFileName(int number);

// The mob number a file name names: "mob" in any ASCII letter case and two digits,
// 00 to 50 ("mob05", "MOB05"); -1 for every other name. The name is taken as the
// file system's bytes; a QString one is encoded as the file system would.
int MobNumberOfName(QByteArrayView name);
int MobNumberOfName(const QString& name);

// dir joined with name by the native separator; a dir that already ends with a
// separator gets none added. dir is used as it is (never upper-cased).
QString JoinPath(const QString& dir, const QString& name);

// "MOB" followed by the number as two digits (MOB05).
QString MobShortName(int number);

} // namespace vz
