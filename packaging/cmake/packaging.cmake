# The Debian package: `make package` packs a Release build with it, and `cpack -G DEB` packs any
# build folder. The package holds what `make install` installs, plus what Debian asks of a
# package: the AppStream metadata (installed by `make install` too), the copyright file, the
# changelog, gzipped man pages and lintian's overrides (debian_files.cmake, run by cpack on the
# staged files).
include(GNUInstallDirs)
set(RODIDA_PACKAGING ${CMAKE_CURRENT_LIST_DIR}/..)
# The AppStream id names the program in software centres: it stays when the program changes.
set(RODIDA_APPSTREAM_ID example.c_seed_dbb10af7.rodida)
set(RODIDA_MAINTAINER
    "Seed dbb10af7 maintainers <maintainers@users.noreply.c-seed-dbb10af7.example>")

# The changelog's top entry is this release: its date is the release's in the AppStream data.
file(STRINGS ${RODIDA_PACKAGING}/changelog release_heading LIMIT_COUNT 1)
if(NOT release_heading MATCHES "^rodida \\(${PROJECT_VERSION}\\) ")
  message(WARNING "packaging/changelog has no entry for ${PROJECT_VERSION} at the top")
endif()
file(STRINGS ${RODIDA_PACKAGING}/changelog release_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT release_trailer MATCHES "  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "packaging/changelog: the top entry has no date: ${release_trailer}")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 101")  # 101 to 112: two digits after the first
string(SUBSTRING ${month} 1 2 month)
set(RODIDA_RELEASE_DATE "${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1}")

set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/${RODIDA_APPSTREAM_ID}.metainfo.xml)
configure_file(${RODIDA_PACKAGING}/metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${RODIDA_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rodida)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "preview of what a three-axis milling machine cuts for a CNC program")
set(CPACK_PACKAGE_DESCRIPTION
    "Rodida opens a CNC part program (plain-text G-code) and steps it the way a
stepper-motor controller drives the machine, drawing every step: the cutter's
band below Z = 0, a thin line above it, and the programmed contour on top. A
log of every move and compensation decision is written beside the program.
The program check explains its findings at their lines, and programs in the
common G-code dialect are imported through LinuxCNC's interpreter. The
headless runner rodida-sim writes the same log and picture from a shell.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RODIDA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link (Qt 6, zlib, the C++ runtime), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# rs274, which the import of common G-code runs.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS linuxcnc-uspace)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_files.cmake)
set(CPACK_RODIDA_CHANGELOG ${RODIDA_PACKAGING}/changelog)
set(CPACK_RODIDA_LINTIAN_OVERRIDES ${RODIDA_PACKAGING}/lintian-overrides)
set(CPACK_RODIDA_DATADIR ${CMAKE_INSTALL_DATADIR})
set(CPACK_RODIDA_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_RODIDA_MANDIR ${CMAKE_INSTALL_MANDIR})
include(CPack)
