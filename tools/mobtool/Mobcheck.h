#pragma once
// Consistency report of one mob: references that name nothing, formations over
// the unit limit, formations that do not start with a unit, odd years, members of a
// formation not available in its years, formations that hold themselves.
#include "Mobavail.h"
#include "Mobrecords.h"

#include <QString>
#include <vector>

namespace vz::mobtool {

struct TProblem {
    const char* Kind; // "units" or "formations"
    int Number; // the record's number
    const char* Rule; // what is wrong, as a short fixed word ("slot-names-nothing")
    QString Message; // the line naming the record ("unit 12: ...")
    // member-years and formation-cycle: the way from the formation's slot down to the
    // member (or to the formation reached again); member-years: the years missing.
    std::vector<TSlotStep> Path;
    std::vector<TYearRange> Missing;
};

// Every problem, units first, then formations, each in record order. Only named
// records are checked.
std::vector<TProblem> CheckMob(const TMobData& doc);

} // namespace vz::mobtool
