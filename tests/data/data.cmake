vz_add_gtest(NAME data_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Mobcodec_test.cpp
  LIBS vizuzor_data)
