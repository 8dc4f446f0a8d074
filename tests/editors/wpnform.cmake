vz_add_gtest(NAME wpnform_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Formslots_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Wpnvwr_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Formvwr_test.cpp
  LIBS vizuzor_wpnformeditors)

# The rows of all three editors, through the frame.
vz_add_gtest(NAME editor_rows_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Editorrows_test.cpp
  LIBS vizuzor_uniteditor vizuzor_wpnformeditors)
