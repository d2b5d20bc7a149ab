# Installing the game (cmake --install, and the Debian package built from it by cmake/Package.cmake) in
# the places Debian gives games: the program in games/, everything it reads at run time under
# share/games/vortamatch/ (the shipped data and, in its StreamingAssets folder, the built bundles and
# clips), a desktop entry, icons in the hicolor theme, an AppStream metainfo file and the manual page.
# An installed program finds its data relative to itself (engine/platform/InstallLayout.cpp); a program
# run from this build tree keeps reading the sources and the build's bundles.

set(VORTA_INSTALL_BINDIR "games")
set(VORTA_INSTALL_DATADIR "share/games/vortamatch")
set(VORTA_APP_ID "org.orbis.vortaMatch")
# The day of the release this version is, for the metainfo and for the changelog.
set(VORTA_RELEASE_DATE "2027-01-05")
set(VORTA_CHANGELOG_DATE "Tue, 05 Jan 2027 12:00:00 +0000")
set(VORTA_PACKAGE_MAINTAINER "The vortaMatch developers <vortamatch@orbis.invalid>" CACHE STRING
    "Maintainer of the Debian package and its changelog (name <address>)")
set(VORTA_ICON_SIZES 16 22 24 32 48 64 128 256 512)

file(RELATIVE_PATH _vorta_data_relative "/${VORTA_INSTALL_BINDIR}" "/${VORTA_INSTALL_DATADIR}")
set_property(SOURCE "${CMAKE_SOURCE_DIR}/engine/platform/InstallLayout.cpp"
  DIRECTORY "${CMAKE_SOURCE_DIR}/engine"
  APPEND PROPERTY COMPILE_DEFINITIONS
    "ORBIS_BUILD_TREE=\"${CMAKE_BINARY_DIR}\""
    "ORBIS_INSTALLED_DATA_RELATIVE=\"${_vorta_data_relative}\"")

# What the desktop needs, made in the build tree: icons from the logo, the manual page from the option
# table (gzipped as Debian keeps manual pages), the metainfo and the changelog for this version.
set(_vorta_desktop "${CMAKE_BINARY_DIR}/desktop")
set(_vorta_logo "${CMAKE_SOURCE_DIR}/Assets/Bundles/atlas/sundry/Logo_Tiles.svg")
set(_vorta_icon_outputs "${_vorta_desktop}/icons/scalable/apps/${VORTA_APP_ID}.svg")
foreach(size ${VORTA_ICON_SIZES})
  list(APPEND _vorta_icon_outputs "${_vorta_desktop}/icons/${size}x${size}/apps/${VORTA_APP_ID}.png")
endforeach()
add_custom_command(
  OUTPUT ${_vorta_icon_outputs}
  COMMAND desktopicon "${_vorta_logo}" "${VORTA_APP_ID}" "${_vorta_desktop}/icons" ${VORTA_ICON_SIZES}
  DEPENDS desktopicon "${_vorta_logo}"
  COMMENT "Drawing the desktop icons"
  VERBATIM)
add_custom_command(
  OUTPUT "${_vorta_desktop}/vortamatch.6" "${_vorta_desktop}/vortamatch.6.gz"
  COMMAND manpage "${PROJECT_VERSION}" "${_vorta_desktop}/vortamatch.6"
  COMMAND gzip -9nkf "${_vorta_desktop}/vortamatch.6"
  DEPENDS manpage
  COMMENT "Writing the manual page"
  VERBATIM)
configure_file("${CMAKE_SOURCE_DIR}/Assets/Desktop/${VORTA_APP_ID}.metainfo.xml.in"
  "${_vorta_desktop}/${VORTA_APP_ID}.metainfo.xml" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/Assets/Desktop/changelog.in" "${_vorta_desktop}/changelog" @ONLY)
add_custom_command(
  OUTPUT "${_vorta_desktop}/changelog.gz"
  COMMAND gzip -9nkf "${_vorta_desktop}/changelog"
  DEPENDS "${_vorta_desktop}/changelog"
  VERBATIM)
add_custom_target(desktop_files ALL
  DEPENDS ${_vorta_icon_outputs} "${_vorta_desktop}/vortamatch.6.gz" "${_vorta_desktop}/changelog.gz")

set(_vorta_file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(_vorta_dir_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS vortamatch RUNTIME DESTINATION "${VORTA_INSTALL_BINDIR}")
install(DIRECTORY
    "${CMAKE_SOURCE_DIR}/Assets/Resources"
    "${CMAKE_SOURCE_DIR}/Assets/Scenes"
    "${CMAKE_SOURCE_DIR}/Assets/Gallery"
    "${CMAKE_BINARY_DIR}/StreamingAssets"
  DESTINATION "${VORTA_INSTALL_DATADIR}"
  FILE_PERMISSIONS ${_vorta_file_mode} DIRECTORY_PERMISSIONS ${_vorta_dir_mode}
  PATTERN ".*" EXCLUDE
  PATTERN "*.md" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/Assets/BuildSettings.json" DESTINATION "${VORTA_INSTALL_DATADIR}")
install(FILES "${CMAKE_SOURCE_DIR}/Assets/Desktop/${VORTA_APP_ID}.desktop" DESTINATION share/applications)
install(FILES "${_vorta_desktop}/${VORTA_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
install(DIRECTORY "${_vorta_desktop}/icons/" DESTINATION share/icons/hicolor
  FILE_PERMISSIONS ${_vorta_file_mode} DIRECTORY_PERMISSIONS ${_vorta_dir_mode})
install(FILES "${_vorta_desktop}/vortamatch.6.gz" DESTINATION share/man/man6)
install(FILES "${CMAKE_SOURCE_DIR}/Assets/Desktop/copyright" "${_vorta_desktop}/changelog.gz"
  DESTINATION share/doc/vortamatch)
