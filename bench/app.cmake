# bench_app: the program's start-up (first paint, ready for input, big folders),
# `mobtool list`, opening a mob, UpdateState, RefreshSlotSummary and memory, each with
# its yardstick; bench_bareapp: the bare program start-up is measured against. Run: build/bench/bench_app (prints a table of ratios and targets at the end).
if(TARGET vizuzor AND TARGET mobtool AND TARGET vizuzor_shell AND TARGET vizuzor_mobwindow AND TARGET vizuzor_wpnformeditors)
  add_executable(bench_bareapp ${CMAKE_CURRENT_LIST_DIR}/Bench_bareapp.cpp)
  target_link_libraries(bench_bareapp PRIVATE Qt6::Widgets)
  target_include_directories(bench_bareapp PRIVATE ${PROJECT_SOURCE_DIR}/src/app)
  set_target_properties(bench_bareapp PROPERTIES AUTOMOC OFF)

  add_executable(bench_app
    ${CMAKE_CURRENT_LIST_DIR}/Bench_app.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Bench_startup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Bench_openmob.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Bench_memory.cpp)
  target_link_libraries(bench_app PRIVATE vizuzor_shell vizuzor_mobwindow vizuzor_wpnformeditors
    vizuzor_platform vizuzor_data benchmark::benchmark Qt6::Widgets)
  target_compile_definitions(bench_app PRIVATE
    VZ_BENCH_VIZUZOR="$<TARGET_FILE:vizuzor>" VZ_BENCH_BARE_APP="$<TARGET_FILE:bench_bareapp>"
    VZ_BENCH_MOBTOOL="$<TARGET_FILE:mobtool>")
  set_target_properties(bench_app PROPERTIES AUTOMOC OFF)
  add_dependencies(bench_app vizuzor mobtool bench_bareapp)
endif()
