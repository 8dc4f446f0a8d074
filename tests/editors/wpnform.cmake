vz_add_gtest(NAME wpnform_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Formslots_test.cpp
  LIBS vizuzor_wpnformeditors)
