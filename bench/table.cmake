# bench_table: mobtool table export / import as .ods and .xlsx against CSV, in the
# program and as whole programs, and the time of 16 MiB hostile tables.
if(TARGET mobtool)
  add_executable(bench_table ${CMAKE_CURRENT_LIST_DIR}/Bench_table.cpp)
  target_link_libraries(bench_table PRIVATE mobtool_verbs benchmark::benchmark Qt6::Core)
  target_compile_definitions(bench_table PRIVATE VZ_BENCH_MOBTOOL="$<TARGET_FILE:mobtool>")
  set_target_properties(bench_table PROPERTIES AUTOMOC OFF)
  add_dependencies(bench_table mobtool)
endif()
