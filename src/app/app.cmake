# The program: vizuzor.
add_executable(vizuzor ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(vizuzor PRIVATE vizuzor_shell vizuzor_mobwindow vizuzor_picklists vizuzor_pastebuf
                      vizuzor_dataui vizuzor_platform vizuzor_data Qt6::Widgets)
install(TARGETS vizuzor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
