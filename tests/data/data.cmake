vz_add_gtest(NAME data_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Mobcodec_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mobcsv_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mobdoc_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mobrecords_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mobscan_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Mobuses_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Reftables_test.cpp
  LIBS vizuzor_data)
