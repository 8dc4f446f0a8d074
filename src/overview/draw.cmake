# vizuzor_overviewdraw: the timeline's rows and painting, and pictures written as PNG
# or SVG. Qt Gui and Qt SVG only (no widgets): the windows and mobtool draw with it.
find_package(Qt6 REQUIRED COMPONENTS Svg)
add_library(vizuzor_overviewdraw STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Picturefile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Timelinedraw.cpp)
target_include_directories(vizuzor_overviewdraw PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_overviewdraw PUBLIC vizuzor_data Qt6::Gui PRIVATE Qt6::Svg)
set_target_properties(vizuzor_overviewdraw PROPERTIES AUTOMOC OFF)
