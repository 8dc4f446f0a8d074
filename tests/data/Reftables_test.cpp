/*
 * Looks up codes through six functions and compares the returned texts, with one loop running over
 * rows of function, code and expected text. A code that a table does not know must give that
 * table's own fallback, and the fallbacks differ: Unknown, Unknown Class or UNKNOWN.
 */
#include "Reftables.h"

#include <gtest/gtest.h>

using namespace vz;

TEST(Reftables, TextsAndFallbacks)
{
    struct TCase {
        QString (*Lookup)(int);
        int Code;
        const char* Text;
    };
    // Scratch nation 1 is code 41, but 42 and 43 are the generic ones, so for 44 and 50 the number
    // is the code less 42: 2 and 8. Formation page 10 is known although 5 and 9 are not.
    const TCase cases[] = {
        {NationName, 0, "West Germany"},
        {NationName, 41, "Vizuzor Scratch 1"},
        {NationName, 42, "Generic Green"},
        {NationName, 43, "Generic Red"},
        {NationName, 44, "Vizuzor Scratch 2"},
        {NationName, 50, "Vizuzor Scratch 8"},
        {NationName, 51, "Unknown"},
        {NationName, -1, "Unknown"},
        {NationName, 65535, "Unknown"},
        {UnitClassName, 0, "Fort"},
        {UnitClassName, 33, "Light Ambhibian"},
        {UnitClassName, 59, "Airborne IFV"},
        {UnitClassName, 60, "Unknown Class"},
        {UnitClassName, 255, "Unknown Class"},
        {WeaponClassName, 0, "Unknown Class"},
        {WeaponClassName, 1, "Small Arms (Rifles, SMGs etc)"},
        {WeaponClassName, 18, "Napalm"},
        {WeaponClassName, 19, "Unknown Class"},
        {MoveClassName, 0, "Default"},
        {MoveClassName, 1, "UNKNOWN"},
        {MoveClassName, 4, "Track"},
        {MoveClassName, 5, "UNKNOWN"},
        {FormationPageName, 0, "Default"},
        {FormationPageName, 4, "Misc."},
        {FormationPageName, 5, "Unknown"},
        {FormationPageName, 9, "Unknown"},
        {FormationPageName, 10, "Battalion HQ."},
        {FormationPageName, 11, "Unknown"},
        {FormationTypeName, 0, "Unknown"},
        {FormationTypeName, 1, "Platoon"},
        {FormationTypeName, 2, "Company"},
        {FormationTypeName, 3, "Unknown"},
        {FormationTypeName, 4, "Naval"},
        {FormationTypeName, 5, "Bn HQ"},
        {FormationTypeName, 6, "Unknown"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Lookup(c.Code), QString::fromLatin1(c.Text)) << c.Code;
}
