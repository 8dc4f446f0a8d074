# What is shown of many records at once: availability over the years, the folder index.
vz_add_gtest(NAME data_overview_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/Mobavail_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Folderindex_test.cpp
  LIBS vizuzor_data)
