#pragma once
// Consistency report of one mob: references that name nothing, formations over
// the unit limit, formations that do not start with a unit, odd years.
#include "Mobrecords.h"

#include <QString>
#include <vector>

namespace vz::mobtool {

struct TProblem {
    const char* Kind; // "units" or "formations"
    int Number; // the record's number
    const char* Rule; // what is wrong, as a short fixed word ("slot-names-nothing")
    QString Message; // the line naming the record ("unit 12: ...")
};

// Every problem, units first, then formations, each in record order. Only named
// records are checked.
std::vector<TProblem> CheckMob(const TMobData& doc);

} // namespace vz::mobtool
