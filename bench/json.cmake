# bench_json: mobtool import of a normal export and of 16 MiB hostile texts, each
# against python3's json.load of the same file in the same run.
if(TARGET mobtool)
  add_executable(bench_json ${CMAKE_CURRENT_LIST_DIR}/Bench_json.cpp)
  target_link_libraries(bench_json PRIVATE benchmark::benchmark Qt6::Core)
  target_compile_definitions(bench_json PRIVATE VZ_BENCH_MOBTOOL="$<TARGET_FILE:mobtool>")
  set_target_properties(bench_json PROPERTIES AUTOMOC OFF)
  add_dependencies(bench_json mobtool)
endif()
