vz_add_gtest(NAME picklists_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Picklists_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/Picklists_test_rows.cpp
  LIBS vizuzor_picklists)
