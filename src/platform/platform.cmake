# vizuzor_platform: stand-ins for the services the windows need.
file(GLOB VZ_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
add_library(vizuzor_platform STATIC ${VZ_PLATFORM_SOURCES})
target_include_directories(vizuzor_platform PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(vizuzor_platform PUBLIC vizuzor_data Qt6::Widgets Qt6::Network)
