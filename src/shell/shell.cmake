# vizuzor_shell: main window, preferences, about box, settings file and registry.
file(GLOB VZ_SHELL_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
add_library(vizuzor_shell STATIC ${VZ_SHELL_SOURCES})
target_include_directories(vizuzor_shell PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_shell PUBLIC vizuzor_mobwindow vizuzor_picklists vizuzor_pastebuf vizuzor_editorframe vizuzor_dataui
                      vizuzor_platform vizuzor_data Qt6::Widgets)
