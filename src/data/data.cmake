# vizuzor_data: records, layout table and codec, reference tables, CSV export. Qt Core only.
file(GLOB VZ_DATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
list(FILTER VZ_DATA_SOURCES EXCLUDE REGEX "/Progres\\.cpp$")
add_library(vizuzor_data STATIC ${VZ_DATA_SOURCES})
target_include_directories(vizuzor_data PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_data PUBLIC Qt6::Core)
set_target_properties(vizuzor_data PROPERTIES AUTOMOC ON)
# The codec's inner loops: fully unrolled transposes keep their vectors in registers.
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/Mobplan.cpp PROPERTIES COMPILE_OPTIONS "-O3")
