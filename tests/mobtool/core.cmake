vz_add_gtest(NAME mobtool_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Mobtool_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Demodata_test.cpp
  LIBS mobtool_verbs)
