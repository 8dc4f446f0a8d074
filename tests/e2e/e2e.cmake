vz_add_gtest(NAME e2e_tests SOURCES Startup_test.cpp LIBS vizuzor_data)
target_compile_definitions(e2e_tests PRIVATE VIZUZOR_EXE="$<TARGET_FILE:vizuzor>")
add_dependencies(e2e_tests vizuzor)
