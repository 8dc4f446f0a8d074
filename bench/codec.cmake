# bench_codec: the mob codec against a memcpy of one file image, plus file and CSV round trips.
add_executable(bench_codec ${CMAKE_CURRENT_SOURCE_DIR}/Bench_codec.cpp)
target_link_libraries(bench_codec PRIVATE vizuzor_data benchmark::benchmark)
set_target_properties(bench_codec PROPERTIES AUTOMOC OFF)
