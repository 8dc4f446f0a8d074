# vizuzor_mobwindow: the mob window and the save-as dialog.
file(GLOB VZ_MOBWINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
add_library(vizuzor_mobwindow STATIC ${VZ_MOBWINDOW_SOURCES})
target_include_directories(vizuzor_mobwindow PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_mobwindow PUBLIC vizuzor_uniteditor vizuzor_wpnformeditors vizuzor_editorframe
                      vizuzor_data vizuzor_dataui vizuzor_platform Qt6::Widgets)
