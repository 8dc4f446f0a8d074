# bench_nations: the Nations window over 51 full mobs: opening until the first paint
# beside reading the files alone, sorting, a filter keystroke, a commit shown.
# Run: build/bench/bench_nations [rounds]
if(TARGET vizuzor_nations)
  add_executable(bench_nations ${CMAKE_CURRENT_LIST_DIR}/Bench_nations.cpp)
  target_link_libraries(bench_nations PRIVATE vizuzor_nations vizuzor_data Qt6::Widgets)
  set_target_properties(bench_nations PROPERTIES AUTOMOC OFF)
endif()
