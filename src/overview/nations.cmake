# vizuzor_nationsmodel: the Nations tables, their filters and sort, the comparison and
# the plot's drawing over the folder index (Qt Core and Gui, no widgets).
add_library(vizuzor_nationsmodel STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Nationsmodel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Plotdraw.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Nationsmodel.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Plotdraw.h)
target_include_directories(vizuzor_nationsmodel PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# The find rule is the mob window's (Listfilter, itself free of widgets).
target_link_libraries(vizuzor_nationsmodel PUBLIC vizuzor_data vizuzor_mobwindow Qt6::Gui)

# vizuzor_nations: the Nations, Compare and Plot windows.
add_library(vizuzor_nations STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Comparedlg.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Nationsdlg.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Plotdlg.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Comparedlg.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Nationsdlg.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Plotdlg.h)
target_include_directories(vizuzor_nations PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_nations PUBLIC vizuzor_nationsmodel vizuzor_overviewdraw vizuzor_platform vizuzor_data
                      Qt6::Widgets)
