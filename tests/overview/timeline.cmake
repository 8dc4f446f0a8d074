# The Timeline window over a mob window's document.
find_package(Qt6 REQUIRED COMPONENTS Svg)
vz_add_gtest(NAME overview_timeline_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Timeline_test.cpp
  LIBS vizuzor_mobwindow vizuzor_timeline Qt6::Svg)
