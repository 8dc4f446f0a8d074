#pragma once
// Consistency report of one mob: references that name nothing, formations over
// the unit limit, formations that do not start with a unit, odd years.
#include "Mobrecords.h"

#include <QStringList>

namespace vz::mobtool {

// One line per problem, each naming its record ("unit 12: ..."), units first, then
// formations. Only named records are checked.
QStringList CheckMob(const TMobData& doc);

} // namespace vz::mobtool
