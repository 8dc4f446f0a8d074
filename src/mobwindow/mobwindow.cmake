# vizuzor_mobwindow: the mob window and the save-as dialog.
file(GLOB VZ_MOBWINDOW_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
add_library(vizuzor_mobwindow STATIC ${VZ_MOBWINDOW_SOURCES})
target_include_directories(vizuzor_mobwindow PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_mobwindow PUBLIC vizuzor_data vizuzor_dataui vizuzor_platform Qt6::Widgets)
# The record editors plug in once their libraries exist.
foreach(_vz_pair IN ITEMS "editorframe;EDITORFRAME" "uniteditor;UNITEDITOR" "wpnformeditors;WPNFORMEDITORS")
  list(GET _vz_pair 0 _vz_lib)
  list(GET _vz_pair 1 _vz_def)
  if(TARGET vizuzor_${_vz_lib})
    target_link_libraries(vizuzor_mobwindow PUBLIC vizuzor_${_vz_lib})
    target_compile_definitions(vizuzor_mobwindow PRIVATE VZ_HAVE_${_vz_def}=1)
  endif()
endforeach()
