# mobtool: the command-line companion over vizuzor_data. The verbs are an OBJECT
# library so that each verb file's self-registration survives linking; other
# fragments of this folder add their verb files to it.
add_library(mobtool_verbs OBJECT
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobverbs.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Toolargs.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobcheck.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Demodata.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Listverb.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Showverb.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Fileverbs.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Checkverb.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Demoverb.cpp)
target_include_directories(mobtool_verbs PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(mobtool_verbs PUBLIC vizuzor_data Qt6::Gui)
set_target_properties(mobtool_verbs PROPERTIES AUTOMOC OFF)

add_executable(mobtool ${CMAKE_CURRENT_SOURCE_DIR}/Mobtool.cpp)
target_link_libraries(mobtool PRIVATE mobtool_verbs)
set_target_properties(mobtool PROPERTIES AUTOMOC OFF)
