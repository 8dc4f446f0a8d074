# The timeline's rows and painting, and pictures written to files.
find_package(Qt6 REQUIRED COMPONENTS Svg)
vz_add_gtest(NAME overview_draw_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Timelinedraw_test.cpp
  LIBS vizuzor_overviewdraw Qt6::Svg)
