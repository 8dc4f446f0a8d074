# vizuzor_dataui: the window side of the data layer (the progress window).
add_library(vizuzor_dataui STATIC ${CMAKE_CURRENT_SOURCE_DIR}/Progres.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Progres.h)
target_link_libraries(vizuzor_dataui PUBLIC vizuzor_data vizuzor_platform Qt6::Widgets)
