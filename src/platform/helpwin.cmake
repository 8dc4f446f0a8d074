# Where the help window looks for "VIZUZOR.HLP": relative to the program's folder, so
# an installed tree finds it wherever it is put and a build tree its own copy; no
# absolute path (of the build or the install prefix) is compiled in.
file(RELATIVE_PATH _vz_help_from_bin
     /vz_prefix/${CMAKE_INSTALL_BINDIR} /vz_prefix/${CMAKE_INSTALL_DATADIR}/vizuzor/VIZUZOR.HLP)
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/Helpwin.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  "VZ_HELP_FROM_BINDIR=\"${_vz_help_from_bin}\"")
