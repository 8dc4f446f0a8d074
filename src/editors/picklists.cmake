# vizuzor_picklists: the nine pick-list dialogs and their row logic.
add_library(vizuzor_picklists STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Pickrows.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Picklist.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Claslist.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Cntrylst.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mcsel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Wpclst.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Wpnlist.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Unitsel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Formsel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Ftypsel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Selfpag.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Claslist.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Cntrylst.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Mcsel.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Wpclst.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Wpnlist.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Unitsel.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Formsel.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Ftypsel.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Selfpag.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Picklist.h
  ${CMAKE_CURRENT_SOURCE_DIR}/Pickrows.h)
target_include_directories(vizuzor_picklists PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_picklists PUBLIC vizuzor_platform vizuzor_data Qt6::Widgets)
