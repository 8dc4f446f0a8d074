# vizuzor_editorframe: field rules, the field widget, the frame shared by the record editors.
add_library(vizuzor_editorframe STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Fieldrules.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Maskfield.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Editorframe.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Editorsettings.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Useslines.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Usesdlg.cpp)
target_include_directories(vizuzor_editorframe PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_editorframe PUBLIC vizuzor_platform vizuzor_data Qt6::Widgets)

# vizuzor_uniteditor: the unit editor on the frame.
add_library(vizuzor_uniteditor STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Unitfields.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Unitvwr.cpp)
target_include_directories(vizuzor_uniteditor PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_uniteditor PUBLIC vizuzor_editorframe vizuzor_picklists vizuzor_pastebuf)
