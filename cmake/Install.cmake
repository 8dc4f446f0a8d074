# Install rules of the desktop integration: the .desktop entry and the application icon.
# The help file is installed by help/CMakeLists.txt, the programs by their own folders.
#   cmake --install build --prefix P
# gives P/bin/vizuzor, P/bin/mobtool, P/share/vizuzor/VIZUZOR.HLP,
# P/share/applications/vizuzor.desktop, P/share/icons/hicolor/scalable/apps/vizuzor.svg
# and the same icon drawn at 128 pixels, P/share/icons/hicolor/128x128/apps/vizuzor.png.
install(FILES ${CMAKE_SOURCE_DIR}/share/vizuzor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/share/vizuzor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/share/vizuzor.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)

# mobtool is defined after this file is included; its install rule is added once the
# whole project is read, if the target exists.
function(_vz_install_late_programs)
  if(TARGET mobtool)
    install(TARGETS mobtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vz_install_late_programs)
