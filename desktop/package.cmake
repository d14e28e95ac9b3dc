# The Debian package, made by CPack from the install rules beside this
# file: `make package` gives gloomtide_<version>_amd64.deb.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "gloomtide")
set(CPACK_PACKAGE_VENDOR "The Gloomtide developers")
set(CPACK_PACKAGE_CONTACT "${GLOOMTIDE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle game with chains and a rising stack")
set(CPACK_PACKAGE_DESCRIPTION
    "Pairs of blocks fall into a narrow well: three or more of one colour that
touch vanish, with any skulls beside them, and whatever falls into the gaps
may clear again in a chain that scores more and more. Now and then the stack
rises with a row of skulls from below, and the blocks fall faster as the
night goes on. A small Halloween-themed game for the desktop, played with
five keys, that keeps a table of the six best scores.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GLOOMTIDE_WEB_PAGE}")
# The libraries come from the binary itself; the font is opened by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
