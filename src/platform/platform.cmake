# vizuzor_platform: stand-ins for the services the windows need, and the progress window.
add_library(vizuzor_platform STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Bringtop.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Dirtree.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Drawnicons.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Errorbox.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Folderlist.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Foldermodel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Folderwatch.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Handover.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Helpfile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Helpwin.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Hints.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Keys.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Msgbox.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Namedctl.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Oneinst.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Pathpanel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Progres.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Resguard.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Sysres.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Titlefit.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Valuelabel.cpp)
target_include_directories(vizuzor_platform PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_platform PUBLIC vizuzor_data Qt6::Widgets)
