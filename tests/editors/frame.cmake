vz_add_gtest(NAME frame_field_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Fieldrules_test.cpp ${CMAKE_CURRENT_LIST_DIR}/Maskfield_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Useslines_test.cpp
  LIBS vizuzor_editorframe)

vz_add_gtest(NAME unit_editor_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Unitvwr_test.cpp ${CMAKE_CURRENT_LIST_DIR}/Unitvwr_test_paste.cpp
  LIBS vizuzor_uniteditor)
