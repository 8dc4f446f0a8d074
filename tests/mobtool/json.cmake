# JSON text form and diff of mobs; the verbs themselves when mobtool's core is built.
find_package(nlohmann_json 3 REQUIRED)
vz_add_gtest(NAME mobjson_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Mobjson_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Mobdiff_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/Randmob.cpp
  LIBS mobtool_json nlohmann_json::nlohmann_json)
if(TARGET mobtool_verbs)
  vz_add_gtest(NAME mobjson_verbs_test
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/Jsonverbs_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Randmob.cpp
    LIBS mobtool_verbs)
endif()
