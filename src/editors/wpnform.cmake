# vizuzor_wpnformeditors: the weapon editor, the formation editor and its slot logic.
add_library(vizuzor_wpnformeditors STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Formslots.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Wpnvwr.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Formvwr.cpp)
target_include_directories(vizuzor_wpnformeditors PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_wpnformeditors PUBLIC
  vizuzor_editorframe vizuzor_picklists vizuzor_pastebuf vizuzor_platform vizuzor_data Qt6::Widgets)
