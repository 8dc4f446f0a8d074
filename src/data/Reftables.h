#pragma once
// The fixed tables that turn record codes into texts. Every lookup is total:
// a code outside its table yields the table's fallback text.
#include <QString>

namespace vz {

QString NationName(int code); // 0..50, else "Unknown"
QString UnitClassName(int code); // 0..59, else "Unknown Class"
QString WeaponClassName(int code); // 1..18, else "Unknown Class"
QString MoveClassName(int code); // 0..4,  else "UNKNOWN"
QString FormationPageName(int code); // 0..4 and 10, else "Unknown"
QString FormationTypeName(int code); // 1, 2, 4, 5, else "Unknown"

constexpr int NationCount = 51;
constexpr int UnitClassCount = 60;
constexpr int WeaponClassFirst = 1;
constexpr int WeaponClassLast = 18;
constexpr int MoveClassCount = 5;

} // namespace vz
