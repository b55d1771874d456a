# The Debian package, built from a finished build by `cpack` in the build
# folder: quellrun_VERSION_ARCH.deb. Under /usr it holds the component
# "quellrun" (what `cmake --install` puts down besides the programs), and the
# component "debian": the programs with their menu entry in games/, and the
# copyright file and the changelog that every Debian package carries.

# The changelog's newest entry names the version and the maintainer; the
# project's version must be the one it announces.
set(QR_DEBIAN_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QR_DEBIAN_CHANGELOG})
file(STRINGS ${QR_DEBIAN_CHANGELOG} qr_changelog_head LIMIT_COUNT 1)
file(STRINGS ${QR_DEBIAN_CHANGELOG} qr_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT qr_changelog_head MATCHES "^quellrun \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/debian/changelog's newest entry is not version ${PROJECT_VERSION}: ${qr_changelog_head}")
endif()
if(NOT qr_changelog_trailer MATCHES "^ -- (.+ <[^>]+>)  ")
  message(FATAL_ERROR "dist/debian/changelog's newest entry names no maintainer: ${qr_changelog_trailer}")
endif()
set(QR_PACKAGE_MAINTAINER "${CMAKE_MATCH_1}")
# The software centres' release notes start with the same version.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/quellrun.metainfo.xml.in qr_newest_release REGEX "<release " LIMIT_COUNT 1)
if(NOT qr_newest_release MATCHES "version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "dist/quellrun.metainfo.xml.in has no release notes for ${PROJECT_VERSION}: ${qr_newest_release}")
endif()

# Debian keeps the programs of games in /usr/games. The installed game finds
# its Data by the same relative path as from bin/.
set(QR_PACKAGE_PROGRAM_DIR games)
file(RELATIVE_PATH qr_share_from_games /${QR_PACKAGE_PROGRAM_DIR} /${QR_INSTALL_SHARE_DIR})
if(NOT qr_share_from_games STREQUAL QR_INSTALLED_SHARE_FROM_BIN)
  message(FATAL_ERROR "The Debian package puts the programs in ${QR_PACKAGE_PROGRAM_DIR}/, from where the Data "
                      "is not ${QR_INSTALLED_SHARE_FROM_BIN}/Data as from CMAKE_INSTALL_BINDIR (${CMAKE_INSTALL_BINDIR})")
endif()
qr_install_programs(${QR_PACKAGE_PROGRAM_DIR} debian EXCLUDE_FROM_ALL)

set(qr_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/quellrun)
qr_gzip(${QR_DEBIAN_CHANGELOG} ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${qr_doc_dir}
  COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quellrun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "horse-racing game in which you ride as a jockey")
set(CPACK_PACKAGE_DESCRIPTION [[
Quellrun is a single-player horse-racing game. You enter a name, choose a
game level and ride through an endless career among thirty computer jockeys:
choose your mounts from each week's race card, read the odds, ride each race
with the mouse and collect records, awards and replays along the way.

It also offers a practice race, a video room for saved replays and a
tutorial through every screen and riding control.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
# The game and both components in one package, installed under /usr. The
# install runs with that prefix into a staging folder (DESTDIR), so that the
# desktop entry names the program's real path.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL quellrun debian)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QR_PACKAGE_MAINTAINER}")
# The libraries from the programs themselves; the font every text is drawn
# with and the instrument patches the music is played with are read at run
# time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, freepats")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
