# vizuzor_timeline: the Timeline window of a mob (a model over its document, a
# delegate that paints with the drawing unit). The mob window owns one.
add_library(vizuzor_timeline STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Timeline.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Timelinemodel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Timeline.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Timelinemodel.h)
target_include_directories(vizuzor_timeline PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_timeline PUBLIC vizuzor_overviewdraw vizuzor_platform vizuzor_data Qt6::Widgets)
