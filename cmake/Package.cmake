# The Debian package (./dev package): CPack's DEB generator over the install rules of cmake/Install.cmake,
# as build/package/vortamatch_<version>_amd64.deb. Its dependencies are runtime libraries only: those the
# program links, found by dpkg-shlibdeps, and what it loads by name (the GL driver, the Noto fonts).


set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "vortamatch")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The vortaMatch developers")
set(CPACK_PACKAGE_CONTACT "${VORTA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-matching puzzle with a story around it")
# The extended description, in lines short enough for a package manager's window.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "vortaMatch lays picture tiles out on a board in stacked layers. Tap a tile"
  "that no higher tile covers and it flies into a holder of seven slots; three"
  "equal pictures clear. Empty the board to win; seven tiles that cannot clear"
  "lose. Hint, undo and shuffle boosters, a revive, 120 main levels and a daily"
  "challenge; between the levels, chapters of a story with quests, dialogue"
  "scenes and a character to dress.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens the GL and EGL libraries by name at run time; the fonts are read by path.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-noto-core, fonts-noto-cjk, fonts-noto-color-emoji")
# Mesa draws on machines without a GPU driver of their own (llvmpipe).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")

include(CPack)
