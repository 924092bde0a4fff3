# The Debian package: `cpack -G DEB` in a build folder (scripts/make-deb builds
# a release and checks the result with lintian).

configure_file(packaging/debian/copyright ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
configure_file(packaging/debian/changelog ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
# Debian keeps changelogs compressed, reproducibly (no name, no time stamp).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/debian/changelog > ${CMAKE_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bolmarindo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bolmarindo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${BOLMARINDO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reading game of syllables for young children")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# An educational game whose programs live in /usr/bin, not /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BOLMARINDO_WEBSITE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt needs a platform plugin to open a window at all, and SDL is opened when sound
# starts: shlibdeps sees neither.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libsdl2-2.0-0")
# The fonts the cards' faces map onto; the synthetic voice and Qt's Italian
# dialogs of the teacher's window; the collection maker's tools.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-liberation2, fonts-dejavu-core, fonts-comic-neue, espeak-ng, qt6-translations-l10n, python3, python3-pil, sox, librsvg2-bin")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-noto-color-emoji")
# The extended description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Bolmarindo shows picture cards cut in two, each half carrying one syllable
of the word that names the picture. The child drags the halves about a
full-screen board; two halves that belong together snap into a whole card
that shows the whole word and speaks it. When every pair is joined,
balloons fly up the screen to be popped.
.
Teachers and parents add their own words with the command
bolmarindo-parole. The texts of the game are Italian.")
include(CPack)
