// The sanitizer pass of the test script builds with assertions on, so that an index
// outside a record array (which AddressSanitizer cannot see: the arrays sit side by
// side in one document) stops the program. This checks that the build does so.
#include "Mobrecords.h"

#include <gtest/gtest.h>

namespace {

#ifndef NDEBUG
TEST(BoundsChecks, AnIndexOutsideARecordArrayStopsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    static vz::TMobData doc;
    volatile int i = 0;
    EXPECT_DEATH((void)doc.Units[i].Cost, "");
    i = vz::MaxWeapons + 1;
    EXPECT_DEATH((void)doc.Weapons[i].Size, "");
    i = vz::MaxFormations + 1;
    EXPECT_DEATH((void)doc.Formations[i].Nation, "");
    i = vz::FormationSlotCount + 1;
    EXPECT_DEATH((void)doc.Formations[1].Slots[i], "");
}
#endif

} // namespace
