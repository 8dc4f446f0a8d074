# vizuzor_pastebuf: the paste-buffer store and entry lines (no widgets), the buffer
# chooser and the review window.
add_library(vizuzor_pastebuf STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Pastebuf.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Pastedlg.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Paster.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Pastebuf.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Pastedlg.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Paster.h)
target_include_directories(vizuzor_pastebuf PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_pastebuf PUBLIC vizuzor_platform vizuzor_data Qt6::Widgets)
