# Runs clang-format --dry-run --Werror over the project's own C++ files, so a file
# formatted otherwise than .clang-format says fails the suite.
#
#   cmake -DSRC=<source dir> [-DCLANG_FORMAT=<program>] -P Checkformat.cmake
#
# Without clang-format the check is skipped, saying so; with VIZUZOR_REQUIRE_TOOLS=1
# (set by CI, which installs it) it fails instead.
if(NOT CLANG_FORMAT)
  find_program(CLANG_FORMAT NAMES clang-format clang-format-14)
endif()
if(NOT CLANG_FORMAT)
  set(_why "clang-format is not installed (scripts/install-deps.sh installs it)")
  if("$ENV{VIZUZOR_REQUIRE_TOOLS}" STREQUAL "1")
    message(FATAL_ERROR "${_why}")
  endif()
  message(STATUS "SKIPPED: ${_why}")
  return()
endif()

# Only the folders of our own code are listed, so a build folder anywhere else in the
# tree is never looked at.
set(_files)
foreach(dir src tools tests bench fuzz)
  file(GLOB_RECURSE _found LIST_DIRECTORIES false RELATIVE ${SRC} ${SRC}/${dir}/*.cpp ${SRC}/${dir}/*.h)
  list(APPEND _files ${_found})
endforeach()
list(FILTER _files EXCLUDE REGEX "(^|/)build[^/]*/")
list(SORT _files)
list(LENGTH _files _count)
if(_count EQUAL 0)
  message(FATAL_ERROR "no C++ files found under ${SRC}")
endif()

execute_process(
  COMMAND ${CLANG_FORMAT} --dry-run --Werror --style=file ${_files}
  WORKING_DIRECTORY ${SRC}
  RESULT_VARIABLE _rc
  ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "files not formatted as .clang-format says (clang-format -i FILE fixes them):\n${_err}")
endif()
message(STATUS "${_count} files formatted as .clang-format says")
