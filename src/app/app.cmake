# The build's version, in one generated header for the editor and mobtool.
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/Buildversion.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/Buildversion.h @ONLY)
add_library(vizuzor_version INTERFACE)
target_include_directories(vizuzor_version INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/generated)

# vizuzor_app: the program's arguments and its check for a display.
add_library(vizuzor_app STATIC ${CMAKE_CURRENT_SOURCE_DIR}/Cmdline.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Nodisplay.cpp)
target_include_directories(vizuzor_app PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_app PUBLIC vizuzor_version vizuzor_data Qt6::Core)

# The program: vizuzor.
add_executable(vizuzor ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(vizuzor PRIVATE vizuzor_app vizuzor_shell vizuzor_mobwindow vizuzor_picklists vizuzor_pastebuf
                      vizuzor_platform vizuzor_data Qt6::Widgets)
# In <build>/bin, as installed: the help file is found beside it, in <build>/share.
set_target_properties(vizuzor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_BINDIR})
install(TARGETS vizuzor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
