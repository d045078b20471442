# The hardening a Debian package is built with: what dpkg-buildflags gives
# with DEB_BUILD_MAINT_OPTIONS=hardening=+all (fortified functions, the
# stack protector, format checks, full RELRO and immediate binding). For the
# normal and release builds and the package; not in the sanitizer and fuzz
# builds (fortify and ASan do not mix). Optimisation and debug information
# stay the build type's.
#
# FAULTWATCH_HARDENING is decided once, at the first configure: off when
# CMAKE_CXX_FLAGS or CXXFLAGS was set then (CMake reads CXXFLAGS only then),
# and kept in the cache from then on, whatever a later configure's
# environment holds.

set(hardening_off_why "")
if(NOT DEFINED CACHE{FAULTWATCH_HARDENING})
  set(hardening_default ON)
  if(NOT "${CMAKE_CXX_FLAGS}" STREQUAL "" OR NOT "$ENV{CXXFLAGS}" STREQUAL "")
    set(hardening_default OFF)
    set(hardening_off_why ", as CMAKE_CXX_FLAGS or CXXFLAGS is set at this tree's first configure")
  endif()
  set(FAULTWATCH_HARDENING ${hardening_default} CACHE BOOL
      "Build with Debian's hardening flags (default: on unless CMAKE_CXX_FLAGS or CXXFLAGS was set at the first configure)")
endif()

if(FAULTWATCH_SANITIZE OR FAULTWATCH_TSAN OR FAULTWATCH_FUZZ)
  return()
endif()
if(NOT FAULTWATCH_HARDENING)
  message(STATUS "FAULTWATCH_HARDENING is OFF${hardening_off_why}: built without Debian's hardening flags")
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: built without Debian's hardening flags")
  return()
endif()

function(dpkg_buildflags kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${kind}
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?)$")
  # Fortified functions need optimisation, which a Debug build has not.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(FILTER flags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
  endif()
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

dpkg_buildflags(CPPFLAGS hardening_cppflags)
dpkg_buildflags(CXXFLAGS hardening_cxxflags)
dpkg_buildflags(LDFLAGS hardening_ldflags)
add_compile_options(${hardening_cppflags} ${hardening_cxxflags})
add_link_options(${hardening_ldflags})
