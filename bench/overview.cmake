# bench_overview: mobtool timeline of a full mob to PNG and SVG, and mobtool find over
# 51 full mobs, as whole programs beside mobtool's bare start. Run: build/bench/bench_overview
if(TARGET mobtool)
  add_executable(bench_overview ${CMAKE_CURRENT_LIST_DIR}/Bench_overview.cpp)
  target_link_libraries(bench_overview PRIVATE vizuzor_data benchmark::benchmark Qt6::Core)
  target_compile_definitions(bench_overview PRIVATE VZ_BENCH_MOBTOOL="$<TARGET_FILE:mobtool>")
  set_target_properties(bench_overview PROPERTIES AUTOMOC OFF)
  add_dependencies(bench_overview mobtool)
endif()
