# The browser build's libraries: the static WebAssembly builds of Debian's source packages made by
# tools/web/build_deps.sh (VORTA_WEB_DEPS is its install prefix), under the same target names the
# desktop build gets from pkg-config, so engine/ and game/ link them unchanged.
if(NOT VORTA_WEB_DEPS OR NOT EXISTS "${VORTA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "VORTA_WEB_DEPS must name the prefix of tools/web/build_deps.sh (./dev web does this)")
endif()

function(vorta_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(paths "")
  foreach(name ${ARGN})
    list(APPEND paths "${VORTA_WEB_DEPS}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${VORTA_WEB_DEPS}/include;${VORTA_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${paths}")
endfunction()

vorta_web_library(PkgConfig::SDL2 SDL2)
vorta_web_library(PkgConfig::SDL2_TTF SDL2_ttf harfbuzz freetype z)
vorta_web_library(PkgConfig::SDL2_IMAGE SDL2_image)
vorta_web_library(PkgConfig::SDL2_MIXER SDL2_mixer)
vorta_web_library(PkgConfig::LIBZIP zip z)
# HTTP goes through the browser's fetch (engine/net/web); there is no libcurl.
add_library(PkgConfig::CURL INTERFACE IMPORTED)
# No threads in the page (a plain static host cannot send the headers shared memory needs).
add_library(Threads::Threads INTERFACE IMPORTED)

# nlohmann-json's headers from the Debian package, without the rest of the host's /usr/include.
set(_vorta_json_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${_vorta_json_include}")
file(CREATE_LINK /usr/include/nlohmann "${_vorta_json_include}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_vorta_json_include}")

# What the toolchain lacks (engine/platform/web/WebToolchain.h), ahead of every source.
# C++ exceptions are on (the JSON reader reports bad input by one); the browser catches them in JS.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_options(-include "${CMAKE_SOURCE_DIR}/engine/platform/web/WebToolchain.h"
  -isystem "${CMAKE_SOURCE_DIR}/engine/platform/web/include" -Wno-deprecated-experimental-coroutine)

# The shipped data lies in the page's file system (packed by cmake/WebGame.cmake).
set(VORTA_SOURCE_ASSETS "/Assets")
