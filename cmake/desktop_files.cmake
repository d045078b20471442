# What a desktop install holds besides the binary: the man page (compressed),
# the menu entry, the icons (drawn at build time from the program's own icon),
# the licence, the README, copyright and changelog; and the .deb package.

find_program(GZIP_PROGRAM gzip REQUIRED)

add_executable(faultwatch_icon app/icon_main.cpp)
target_link_libraries(faultwatch_icon PRIVATE core)
set(ICON_SVG ${CMAKE_BINARY_DIR}/share/faultwatch.svg)
set(ICON_PNG ${CMAKE_BINARY_DIR}/share/faultwatch.png)
add_custom_command(OUTPUT ${ICON_SVG} ${ICON_PNG}
                   COMMAND faultwatch_icon ${ICON_SVG} ${ICON_PNG}
                   DEPENDS faultwatch_icon
                   COMMENT "Drawing the icons")

# The man page carries the project's version.
configure_file(share/faultwatch.1.in ${CMAKE_BINARY_DIR}/share/faultwatch.1 @ONLY)
set(MAN_GZ ${CMAKE_BINARY_DIR}/share/faultwatch.1.gz)
set(CHANGELOG_GZ ${CMAKE_BINARY_DIR}/share/changelog.gz)
add_custom_command(OUTPUT ${MAN_GZ}
                   COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_BINARY_DIR}/share/faultwatch.1 > ${MAN_GZ}
                   DEPENDS ${CMAKE_BINARY_DIR}/share/faultwatch.1
                   COMMENT "Compressing the man page")
add_custom_command(OUTPUT ${CHANGELOG_GZ}
                   COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/share/changelog > ${CHANGELOG_GZ}
                   DEPENDS ${CMAKE_SOURCE_DIR}/share/changelog
                   COMMENT "Compressing the changelog")
add_custom_target(desktop_files ALL DEPENDS ${ICON_SVG} ${ICON_PNG} ${MAN_GZ} ${CHANGELOG_GZ})

set(DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/faultwatch)
install(TARGETS faultwatch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES share/faultwatch.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES LICENSE README.md share/copyright ${CHANGELOG_GZ} DESTINATION ${DOC_DIR})

set(FAULTWATCH_MAINTAINER "The faultwatch authors <faultwatch@example.org>"
    CACHE STRING "Maintainer field of the .deb package")
set(FAULTWATCH_HOMEPAGE "https://faultwatch.example.org/" CACHE STRING "Homepage field of the .deb package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME faultwatch)
set(CPACK_PACKAGE_VENDOR "The faultwatch authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "monitor of page faults and page reclaim for the X desktop")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "faultwatch reads the kernel's fault and reclaim counters from /proc/vmstat\nevery idle second and shows their rates (minor and major faults, pages\nscanned and stolen by kswapd and by direct reclaim) in a small X11 window\nwith a graph and a table, and line by line on standard output. It can keep\na CSV log of available memory and take a PNG screenshot of its own window.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FAULTWATCH_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FAULTWATCH_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
