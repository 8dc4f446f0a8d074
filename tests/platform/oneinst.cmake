# The instance lock's folder and file, the hand-over message and the instance socket.
vz_add_gtest(NAME oneinst_tests SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Oneinst_test.cpp LIBS vizuzor_platform)
