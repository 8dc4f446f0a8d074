# The Nations tables, the comparison and the plot's drawing (no widgets), and the
# Nations, Compare and Plot windows with the main window that opens them.
vz_add_gtest(NAME overview_nations_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Nationsmodel_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Plotdraw_test.cpp
  LIBS vizuzor_nationsmodel)
find_package(Qt6 REQUIRED COMPONENTS Svg)
vz_add_gtest(NAME overview_nations_window_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Nationsdlg_test.cpp
  LIBS vizuzor_nations vizuzor_shell Qt6::Svg)
target_include_directories(overview_nations_window_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell)
