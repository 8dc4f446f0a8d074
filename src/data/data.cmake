# vizuzor_data: records, field tables and codec, reference tables, CSV export. Qt Core only.
add_library(vizuzor_data STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/Fileidentity.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Filekind.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Filemeta.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Folderindex.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Formcount.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobavail.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobcodec.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobcsv.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobdoc.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobfields.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobimage.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobname.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobpaths.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobscan.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Mobuses.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Nearname.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Printable.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Reftables.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Safesave.cpp)
target_include_directories(vizuzor_data PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_data PUBLIC Qt6::Core)
# The document is a QObject with signals.
set_target_properties(vizuzor_data PROPERTIES AUTOMOC ON)
