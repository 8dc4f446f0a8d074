# Install rules of the desktop integration, and the Debian package.
# The help file is installed by help/CMakeLists.txt, the programs by their own folders.
#   cmake --install build --prefix P
# gives P/bin/vizuzor, P/bin/mobtool, P/share/vizuzor/VIZUZOR.HLP, the desktop entry
# P/share/applications/vizuzor.desktop, the mob file type P/share/mime/packages/vizuzor.xml,
# the metainfo P/share/metainfo/org.vizuzor.vizuzor.metainfo.xml, the icon (scalable and drawn at
# 16 to 256 pixels) under P/share/icons/hicolor, the man pages vizuzor(1) and mobtool(1) and
# mobtool's bash completion, and P/share/doc/vizuzor with the README, the changelog and
# the copyright file.
#   cpack -G DEB --config build/CPackConfig.cmake
# makes the package, its dependencies taken from the libraries the programs link.

# The date of the release whose version is the project's VERSION.
set(VIZUZOR_RELEASE_DATE 2026-12-24)
set(VIZUZOR_METAINFO_ID org.vizuzor.vizuzor)
set(VIZUZOR_ICON_SIZES 16 24 32 48 64 128 256)

set(_vz_share ${CMAKE_CURRENT_SOURCE_DIR}/share)
set(_vz_gen ${CMAKE_CURRENT_BINARY_DIR}/generated/share)

install(FILES ${_vz_share}/vizuzor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_vz_share}/vizuzor-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vizuzor.xml)
configure_file(${_vz_share}/vizuzor.metainfo.xml.in ${_vz_gen}/${VIZUZOR_METAINFO_ID}.metainfo.xml @ONLY)
install(FILES ${_vz_gen}/${VIZUZOR_METAINFO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${_vz_share}/vizuzor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(_vz_size IN LISTS VIZUZOR_ICON_SIZES)
  install(FILES ${_vz_share}/icons/vizuzor-${_vz_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_vz_size}x${_vz_size}/apps RENAME vizuzor.png)
endforeach()

# Man pages: kept as man(7) source with the version filled in, installed compressed
# as Debian wants them. They are compressed when the project is built, so installs
# that run at the same time (the install tests do) never write the same file.
# vizuzor(1) names the help file's installed path, which only the install knows
# (cmake --install --prefix P, or cpack's /usr): that page is finished and compressed
# by the install itself, straight into its own destination.
find_program(VIZUZOR_GZIP gzip)
set(VIZUZOR_HELP_PATH "@VIZUZOR_HELP_PATH@")
set(_vz_man_suffix "")
if(VIZUZOR_GZIP)
  set(_vz_man_suffix .gz)
endif()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/docs/man/vizuzor.1 ${_vz_gen}/man/vizuzor.1.in @ONLY)
install(CODE "
  set(_vz_dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
  set(VIZUZOR_HELP_PATH \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/vizuzor/VIZUZOR.HLP\")
  message(STATUS \"Installing: \${_vz_dest}/vizuzor.1${_vz_man_suffix}\")
  configure_file(\"${_vz_gen}/man/vizuzor.1.in\" \"\${_vz_dest}/vizuzor.1\" @ONLY)
  if(NOT \"${VIZUZOR_GZIP}\" STREQUAL \"\")
    execute_process(COMMAND \"${VIZUZOR_GZIP}\" -9nf \"\${_vz_dest}/vizuzor.1\" RESULT_VARIABLE _vz_rc)
    if(NOT _vz_rc EQUAL 0)
      message(FATAL_ERROR \"gzip failed on \${_vz_dest}/vizuzor.1\")
    endif()
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_vz_dest}/vizuzor.1.gz\")
  else()
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${_vz_dest}/vizuzor.1\")
  endif()
")
set(_vz_man_outputs)
foreach(_vz_page mobtool)
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/docs/man/${_vz_page}.1 ${_vz_gen}/man/${_vz_page}.1 @ONLY)
  if(VIZUZOR_GZIP)
    add_custom_command(OUTPUT ${_vz_gen}/man/${_vz_page}.1.gz
                       COMMAND ${VIZUZOR_GZIP} -9nc ${_vz_gen}/man/${_vz_page}.1 > ${_vz_gen}/man/${_vz_page}.1.gz
                       DEPENDS ${_vz_gen}/man/${_vz_page}.1 VERBATIM)
    list(APPEND _vz_man_outputs ${_vz_gen}/man/${_vz_page}.1.gz)
    install(FILES ${_vz_gen}/man/${_vz_page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    install(FILES ${_vz_gen}/man/${_vz_page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

# /usr/share/doc/vizuzor: the README, the release notes as Debian's changelog.gz and
# the copyright file in Debian's machine-readable format (its licence is the owner's
# to fill in).
set(_vz_doc ${CMAKE_INSTALL_DATADIR}/doc/vizuzor)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${_vz_share}/doc/copyright DESTINATION ${_vz_doc})
if(VIZUZOR_GZIP)
  add_custom_command(OUTPUT ${_vz_gen}/doc/changelog.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${_vz_gen}/doc
                     COMMAND ${VIZUZOR_GZIP} -9nc ${_vz_share}/doc/changelog > ${_vz_gen}/doc/changelog.gz
                     DEPENDS ${_vz_share}/doc/changelog VERBATIM)
  list(APPEND _vz_man_outputs ${_vz_gen}/doc/changelog.gz)
  install(FILES ${_vz_gen}/doc/changelog.gz DESTINATION ${_vz_doc})
else()
  install(FILES ${_vz_share}/doc/changelog DESTINATION ${_vz_doc})
endif()

if(_vz_man_outputs)
  add_custom_target(vizuzor_man ALL DEPENDS ${_vz_man_outputs})
endif()

install(FILES ${_vz_share}/completions/mobtool DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# mobtool is defined after this file is included; its install rule is added once the
# whole project is read, if the target exists.
function(_vz_install_late_programs)
  if(TARGET mobtool)
    install(TARGETS mobtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vz_install_late_programs)

# The Debian package. Only the programs and their files go in (the test and benchmark
# programs have no install rules).
set(CPACK_PACKAGE_NAME vizuzor)
set(CPACK_PACKAGE_VENDOR "Vizuzor")
set(CPACK_PACKAGE_CONTACT "Vizuzor developers <vizuzor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the order-of-battle mob files of a tactical wargame")
# CPack indents each line of the description by one space, as Debian's control
# file wants it: the text's own lines begin without one.
set(CPACK_PACKAGE_DESCRIPTION
    "Vizuzor lists the mob files mob00 to mob50 of a folder, opens up to ten\nof them at once and edits their unit, weapon and formation records one at\na time. Records move between mobs through paste buffers; a mob is saved\nunder any number and exported as CSV. The mobtool command reads, checks,\ncompares and converts mob files without the editor.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
