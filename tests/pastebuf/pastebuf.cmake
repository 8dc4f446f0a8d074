vz_add_gtest(NAME pastebuf_tests
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Pastebuf_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/Pastedlg_test.cpp
  LIBS vizuzor_pastebuf)
