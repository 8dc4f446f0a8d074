# Where the help window looks for "VIZUZOR.HLP": beside the program (relative to its
# directory, so a moved install still finds it), in the build tree, and where
# `cmake --install` puts it.
file(RELATIVE_PATH _vz_help_from_bin
     /vz_prefix/${CMAKE_INSTALL_BINDIR} /vz_prefix/${CMAKE_INSTALL_DATADIR}/vizuzor/VIZUZOR.HLP)
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/Helpwin.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  "VZ_HELP_BUILD_PATH=\"${CMAKE_BINARY_DIR}/share/vizuzor/VIZUZOR.HLP\""
  "VZ_HELP_INSTALL_PATH=\"${CMAKE_INSTALL_FULL_DATADIR}/vizuzor/VIZUZOR.HLP\""
  "VZ_HELP_FROM_BINDIR=\"${_vz_help_from_bin}\"")
