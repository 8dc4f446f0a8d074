# vizuzor_mobwindow: the mob window and the save-as dialog.
add_library(vizuzor_mobwindow STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Diskask.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Itemsel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Listfilter.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Listlines.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mover.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Savewarn.cpp)
target_include_directories(vizuzor_mobwindow PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_mobwindow PUBLIC vizuzor_uniteditor vizuzor_wpnformeditors vizuzor_editorframe vizuzor_timeline
                      vizuzor_data vizuzor_platform Qt6::Widgets)
