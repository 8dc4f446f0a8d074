vz_add_gtest(NAME data_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Mobcodec_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Mobcsv_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Mobdoc_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Mobfields_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Mobrecords_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Mobscan_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Mobuses_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Reftables_test.cpp
  LIBS vizuzor_data)
