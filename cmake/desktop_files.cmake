# What a desktop install holds besides the binary: the man page (compressed),
# the menu entry, the AppStream metadata, the icons (drawn at build time from
# the program's own icon), the README, copyright and changelog; and the .deb
# package.

find_program(GZIP_PROGRAM gzip REQUIRED)

# Placeholders until a real package sets them: each goes into every file that
# names its kind (the .deb's control, copyright and changelog, the AppStream data).
set(FAULTWATCH_DEVELOPER_NAME "The faultwatch authors"
    CACHE STRING "Who makes faultwatch: the copyright holder, the AppStream developer and the package's vendor")
set(FAULTWATCH_MAINTAINER "The faultwatch authors <faultwatch@example.org>"
    CACHE STRING "Maintainer of the .deb package, and the contact in its copyright file and changelog")
set(FAULTWATCH_HOMEPAGE "https://faultwatch.example.org/" CACHE STRING "Homepage of the .deb and the AppStream data")
set(FAULTWATCH_APPSTREAM_ID "org.example.faultwatch" CACHE STRING "Component id of the AppStream metadata")

# The release date of this version, from its CHANGELOG.md heading "## VERSION (DATE)".
file(STRINGS CHANGELOG.md release_heading REGEX "^## ${PROJECT_VERSION} \\(")
string(REGEX REPLACE "^## [^ ]+ \\(([0-9-]+)\\).*" "\\1" FAULTWATCH_RELEASE_DATE "${release_heading}")

# Every size from the same shapes, beside the scalable one.
set(ICON_SIZES 16 22 24 32 48 64 128 256)
set(ICON_SVG ${CMAKE_BINARY_DIR}/share/faultwatch.svg)
set(ICON_PREFIX ${CMAKE_BINARY_DIR}/share/icons/faultwatch)
list(TRANSFORM ICON_SIZES PREPEND ${ICON_PREFIX}- OUTPUT_VARIABLE ICON_PNGS)
list(TRANSFORM ICON_PNGS APPEND .png)
add_custom_command(OUTPUT ${ICON_SVG} ${ICON_PNGS}
                   COMMAND faultwatch_icon ${ICON_SVG} ${ICON_PREFIX} ${ICON_SIZES}
                   DEPENDS faultwatch_icon
                   COMMENT "Drawing the icons")

# The man page carries the project's version; the metadata its id and release.
configure_file(share/faultwatch.1.in ${CMAKE_BINARY_DIR}/share/faultwatch.1 @ONLY)
set(METAINFO ${CMAKE_BINARY_DIR}/share/${FAULTWATCH_APPSTREAM_ID}.metainfo.xml)
configure_file(share/faultwatch.metainfo.xml.in ${METAINFO} @ONLY)
set(COPYRIGHT ${CMAKE_BINARY_DIR}/share/copyright)
configure_file(share/copyright.in ${COPYRIGHT} @ONLY)
configure_file(share/changelog.in ${CMAKE_BINARY_DIR}/share/changelog @ONLY)

# Debian compresses documentation over 4 KB.
function(add_gzipped source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${output}
                     DEPENDS ${source}
                     COMMENT "Compressing ${source}")
endfunction()
set(MAN_GZ ${CMAKE_BINARY_DIR}/share/faultwatch.1.gz)
set(CHANGELOG_GZ ${CMAKE_BINARY_DIR}/share/changelog.gz)
set(README_GZ ${CMAKE_BINARY_DIR}/share/README.md.gz)
add_gzipped(${CMAKE_BINARY_DIR}/share/faultwatch.1 ${MAN_GZ})
add_gzipped(${CMAKE_BINARY_DIR}/share/changelog ${CHANGELOG_GZ})
add_gzipped(${CMAKE_SOURCE_DIR}/README.md ${README_GZ})
add_custom_target(desktop_files ALL DEPENDS ${ICON_SVG} ${ICON_PNGS} ${MAN_GZ} ${CHANGELOG_GZ} ${README_GZ})

set(DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/faultwatch)
install(TARGETS faultwatch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped binary (cmake --install --strip, and the package) also loses the
# compiler's .comment and .note sections, as Debian's own packages do.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/faultwatch\")
endif()")
install(FILES ${MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES share/faultwatch.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${ICON_SIZES})
  install(FILES ${ICON_PREFIX}-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME faultwatch.png)
endforeach()
install(FILES ${README_GZ} ${COPYRIGHT} ${CHANGELOG_GZ} DESTINATION ${DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME faultwatch)
set(CPACK_PACKAGE_VENDOR "${FAULTWATCH_DEVELOPER_NAME}")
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
