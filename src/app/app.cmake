# The program: vizuzor.
add_executable(vizuzor ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(vizuzor PRIVATE vizuzor_shell vizuzor_mobwindow vizuzor_dataui vizuzor_platform vizuzor_data Qt6::Widgets)
# The pick lists and paste buffers are made at start-up once their libraries exist.
foreach(_vz_lib IN ITEMS picklists pastebuf editorframe uniteditor wpnformeditors)
  if(TARGET vizuzor_${_vz_lib})
    target_link_libraries(vizuzor PRIVATE vizuzor_${_vz_lib})
    string(TOUPPER ${_vz_lib} _vz_def)
    target_compile_definitions(vizuzor PRIVATE VZ_HAVE_${_vz_def}=1)
  endif()
endforeach()
install(TARGETS vizuzor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
