vz_add_gtest(NAME platform_tests SOURCES Platform_test.cpp LIBS vizuzor_dataui vizuzor_platform)
