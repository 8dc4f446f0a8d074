# The distribution's hardening flags for optimised builds, and so for the package:
# fortified string and memory functions, the stack protector, read-only relocations
# bound at start (relro, now) and position-independent programs. Taken from
# dpkg-buildflags where it is there, so they follow the distribution; only the
# hardening flags are kept (the build type chooses optimisation and debug info).
# Not for Debug builds (fortify needs optimisation) nor the sanitizer build.
option(VIZUZOR_HARDENING "Build optimised programs with the distribution's hardening flags" ON)

string(TOUPPER "${CMAKE_BUILD_TYPE}" _vz_type)
if(VIZUZOR_HARDENING AND NOT VIZUZOR_SANITIZE AND _vz_type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$")
  find_program(VIZUZOR_DPKG_BUILDFLAGS dpkg-buildflags)
  set(_vz_compile -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
  set(_vz_link -Wl,-z,relro -Wl,-z,now)
  if(VIZUZOR_DPKG_BUILDFLAGS)
    set(_vz_compile)
    set(_vz_link)
    foreach(_vz_what CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                              ${VIZUZOR_DPKG_BUILDFLAGS} --get ${_vz_what}
                      OUTPUT_VARIABLE _vz_flags OUTPUT_STRIP_TRAILING_WHITESPACE)
      separate_arguments(_vz_flags UNIX_COMMAND "${_vz_flags}")
      foreach(_vz_flag IN LISTS _vz_flags)
        if(_vz_flag MATCHES "^-D_FORTIFY_SOURCE|^-fstack-protector|^-fstack-clash-protection|^-fcf-protection|^-Wformat|^-Werror=format-security")
          list(APPEND _vz_compile ${_vz_flag})
        elseif(_vz_flag MATCHES "^-Wl,-z,")
          list(APPEND _vz_link ${_vz_flag})
        endif()
      endforeach()
    endforeach()
  endif()
  add_compile_options(${_vz_compile})
  add_link_options(${_vz_link})
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  message(STATUS "Hardening flags: ${_vz_compile} ${_vz_link} PIE")
endif()

# No path of the source or build tree in the programs' text (__FILE__ in messages is
# relative to the tree); debug information keeps full paths for the debugger, and
# the package is stripped of it.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/= -fmacro-prefix-map=${CMAKE_BINARY_DIR}/=)
