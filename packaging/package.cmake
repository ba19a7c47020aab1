# The Debian package that `cpack -G DEB` builds from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zentrova)
set(CPACK_PACKAGE_VENDOR ${ZENTROVA_MAKER})
set(CPACK_PACKAGE_CONTACT "${ZENTROVA_MAKER} <${ZENTROVA_CONTACT}>")
# The synopsis completes "zentrova provides a ..."; the lines below it fit an 80-column terminal.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word game for children: build words from six letters")
set(CPACK_PACKAGE_DESCRIPTION
    "Six letters of a seed word stand scrambled on six buttons; the child builds
words of two to six letters from them. Every word the letters can spell is a
blank slot that a correct word fills, and after 120 seconds every slot is
revealed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# dpkg-shlibdeps finds the libraries the game links (Qt); libqt6gui6 among them brings the xcb
# platform plugin, and libqt6svg6, which the game links too, the SVG icon engine and image
# plugins. What is loaded at run time is named here: SDL2 and libasound, loaded at the first
# sound (SDL_TLSCleanup, the newest function the game looks up, came with SDL 2.0.16), and the
# fonts that windows/widgets/layout_fonts.cpp maps the layout's faces to. The package test checks the
# whole list.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.16), libasound2 (>= 1.0.16), fonts-liberation2, fonts-roboto-unhinted")

# The game's command in /usr/games, as Debian's policy puts games.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/games_link.cmake)

include(CPack)
