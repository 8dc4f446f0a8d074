# vz_add_gtest(NAME <name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable; its tests are discovered by CTest when the suite runs.
# The shared test main selects the offscreen platform, so window tests run without a display.
function(vz_add_gtest)
  cmake_parse_arguments(VZ "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${VZ_NAME} ${VZ_SOURCES})
  target_link_libraries(${VZ_NAME} PRIVATE vizuzor_testsupport ${VZ_LIBS})
  # Test programs live outside <build>/bin, where the help file is not beside them.
  get_property(_vz_help GLOBAL PROPERTY VZ_HELP_FILE)
  set(_vz_env "QT_QPA_PLATFORM=offscreen;VIZUZOR_TEST=1")
  if(_vz_help)
    list(APPEND _vz_env "VIZUZOR_HELP_FILE=${_vz_help}")
  endif()
  gtest_discover_tests(${VZ_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${_vz_env}"
               TIMEOUT 300)
endfunction()

# Includes every *.cmake fragment of a folder, in name order. Each fragment belongs to one
# unit group of that folder, so groups can be added without touching a shared list.
macro(vz_include_fragments)
  file(GLOB _vz_fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT _vz_fragments)
  foreach(_vz_f IN LISTS _vz_fragments)
    include(${_vz_f})
  endforeach()
endmacro()
