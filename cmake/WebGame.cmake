# The game as a web page (build/web/site/): index.html from engine/platform/web/shell.html, the game's
# index.js and index.wasm, and index.data, the shipped data preloaded into the page's file system at the
# folders the desktop build reads (the Assets folder, the built bundles, Debian's Noto fonts).
# VORTA_WEB_STREAMING_ASSETS names the StreamingAssets folder of a desktop build (its tools build the bundles).
if(NOT VORTA_WEB_STREAMING_ASSETS OR NOT IS_DIRECTORY "${VORTA_WEB_STREAMING_ASSETS}/Bundle/UI")
  message(FATAL_ERROR "VORTA_WEB_STREAMING_ASSETS must name a desktop build's StreamingAssets folder with the bundles")
endif()

set_source_files_properties("${CMAKE_SOURCE_DIR}/engine/assets/Bundles.cpp"
  DIRECTORY "${CMAKE_SOURCE_DIR}/engine"
  PROPERTIES COMPILE_DEFINITIONS "ORBIS_BUILT_STREAMING_ASSETS=\"/StreamingAssets\"")

set(_web "${CMAKE_SOURCE_DIR}/engine/platform/web")
set(VORTA_WEB_SITE "${CMAKE_BINARY_DIR}/site")

# What the game reads at run time; the authoring sources (_Data, the bundle sources) stay out.
set(_web_data
  "${CMAKE_SOURCE_DIR}/Assets/Resources@/Assets/Resources"
  "${CMAKE_SOURCE_DIR}/Assets/Scenes@/Assets/Scenes"
  "${CMAKE_SOURCE_DIR}/Assets/Art@/Assets/Art"
  "${CMAKE_SOURCE_DIR}/Assets/Gallery@/Assets/Gallery"
  "${CMAKE_SOURCE_DIR}/Assets/BuildSettings.json@/Assets/BuildSettings.json"
  "${VORTA_WEB_STREAMING_ASSETS}@/StreamingAssets")
# The fonts, cut down to the characters the game's texts use (tools/web/subset_fonts.py: 61 MB to a few).
set(_web_fonts
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
  /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
set(_web_font_root "${CMAKE_BINARY_DIR}/fonts")
set(_web_text_folders Assets/Resources Assets/Scenes Assets/Bundles game engine)
file(GLOB_RECURSE _web_text_files CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/Assets/Resources/Localization/*" "${CMAKE_SOURCE_DIR}/Assets/Resources/Config/*"
  "${CMAKE_SOURCE_DIR}/Assets/Scenes/*" "${CMAKE_SOURCE_DIR}/Assets/Bundles/*.json")
set(_web_font_outputs "")
foreach(font ${_web_fonts})
  list(APPEND _web_font_outputs "${_web_font_root}${font}")
  list(APPEND _web_data "${_web_font_root}${font}@${font}")
endforeach()
add_custom_command(
  OUTPUT ${_web_font_outputs}
  COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py" "${_web_font_root}"
    --text-from ${_web_text_folders} --fonts ${_web_fonts}
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py" ${_web_text_files}
  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
  COMMENT "Cutting the fonts down to the game's characters"
  VERBATIM)
add_custom_target(web_fonts DEPENDS ${_web_font_outputs})
add_dependencies(vortamatch web_fonts)
set(_web_data_flags "")
foreach(entry ${_web_data})
  list(APPEND _web_data_flags "SHELL:--preload-file \"${entry}\"")
endforeach()
file(GLOB_RECURSE _web_data_files CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/Assets/Resources/*" "${CMAKE_SOURCE_DIR}/Assets/Scenes/*" "${VORTA_WEB_STREAMING_ASSETS}/*")

set_target_properties(vortamatch PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${VORTA_WEB_SITE}")
target_link_options(vortamatch PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  # htons and ntohs: the socket calls of the C library's interface listing need them exported (emscripten 3.1.6).
  "SHELL:-sEXPORTED_FUNCTIONS=_main,_htons,_ntohs"
  # SDL's audio and timers call these helpers of the JS library from its own inline JS.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web}/library_funcs.json"
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sFETCH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "SHELL:-sEXPORTED_RUNTIME_METHODS=FS,ENV,addRunDependency,removeRunDependency"
  -sMINIFY_HTML=0
  "SHELL:--shell-file \"${_web}/shell.html\""
  "SHELL:--pre-js \"${_web}/web_platform.js\""
  ${_web_data_flags})
set_property(TARGET vortamatch APPEND PROPERTY LINK_DEPENDS
  "${_web}/shell.html" "${_web}/web_platform.js" ${_web_data_files} ${_web_font_outputs})
