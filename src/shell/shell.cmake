# vizuzor_shell: main window, preferences, about box, settings file and registry.
add_library(vizuzor_shell STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/About.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Givenpaths.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Inifile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Maindlg.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Moblist.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobslots.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Options.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Settings.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Startup.cpp)
target_include_directories(vizuzor_shell PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_shell PUBLIC vizuzor_mobwindow vizuzor_picklists vizuzor_pastebuf vizuzor_nations vizuzor_editorframe
                      vizuzor_platform vizuzor_data Qt6::Widgets)
