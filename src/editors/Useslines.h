#pragma once
// What the list of where a record is used shows: a heading and one line per record
// that refers to it, by number (widget-free).
#include "Mobrecords.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vz {

enum class TUsesKind {
    UnitsOfWeapon, // the units that carry weapon n
    FormationsOfUnit, // the formations whose slots hold unit n
    FormationsOfFormation, // the formations whose slots hold formation n as a platoon
};

struct TUsesList {
    QString Heading;
    std::vector<int> Records; // the referring records, by number
    QStringList Lines; // "005 - Panther  (slots 1, 3)", one per record
    int TargetPage = 0; // where the referring records are edited: 0 units, 2 formations
};

// From the stored records of mob (nameless ones included).
TUsesList UsesList(const TMobData& mob, TUsesKind kind, int record);

} // namespace vz
