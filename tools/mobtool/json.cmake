# mobtool_json: the lossless JSON text form of a mob and the field-level diff
# (widget-free, over vizuzor_data), and mobtool's export, import and diff verbs.
find_package(nlohmann_json 3 REQUIRED)
add_library(mobtool_json STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobfields.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobjson.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobdiff.cpp)
target_include_directories(mobtool_json PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(mobtool_json PUBLIC vizuzor_data PRIVATE nlohmann_json::nlohmann_json)
set_target_properties(mobtool_json PROPERTIES AUTOMOC OFF)

if(TARGET mobtool_verbs)
  target_sources(mobtool_verbs PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/Jsonverbs.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/Diffverb.cpp)
  target_link_libraries(mobtool_verbs PUBLIC mobtool_json)
endif()
