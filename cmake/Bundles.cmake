# Asset bundles: every folder under Assets/Bundles that holds files directly is one bundle, built by
# tools/bundler into the build tree as StreamingAssets/Bundle/UI/<bundle path> (a zip file without an
# extension). Sub-folders are bundles of their own ("atlas/sundry"). The engine finds the folder
# through ORBIS_BUILT_STREAMING_ASSETS (engine/assets/Bundles.cpp).
# Bundles under atlas/ are packed: their pictures go onto atlas pages inside them, so each draws from
# one texture. Bundles whose pictures share pages with others (the tile atlas, tools/tileicons) are
# built there.

if(NOT DEFINED VORTA_BUNDLE_SOURCES)
  set(VORTA_BUNDLE_SOURCES "${CMAKE_SOURCE_DIR}/Assets/Bundles")
endif()
set(VORTA_STREAMING_ASSETS "${CMAKE_BINARY_DIR}/StreamingAssets")
set(VORTA_BUNDLE_OUTPUT "${VORTA_STREAMING_ASSETS}/Bundle/UI")

set_source_files_properties("${CMAKE_SOURCE_DIR}/engine/assets/Bundles.cpp"
  DIRECTORY "${CMAKE_SOURCE_DIR}/engine"
  PROPERTIES COMPILE_DEFINITIONS "ORBIS_BUILT_STREAMING_ASSETS=\"${VORTA_STREAMING_ASSETS}\"")

file(GLOB_RECURSE _vorta_bundle_files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${VORTA_BUNDLE_SOURCES}/*")
set(_vorta_bundle_dirs "")
foreach(file ${_vorta_bundle_files})
  get_filename_component(name "${file}" NAME)
  if(name MATCHES "^\\.")
    continue() # hidden files (.gitkeep) make no bundle
  endif()
  get_filename_component(dir "${file}" DIRECTORY)
  file(RELATIVE_PATH rel "${VORTA_BUNDLE_SOURCES}" "${dir}")
  if(rel STREQUAL "")
    message(WARNING "Bundles: '${file}' lies directly in ${VORTA_BUNDLE_SOURCES}, outside any bundle folder; left out")
    continue()
  endif()
  list(APPEND _vorta_bundle_dirs "${rel}")
  string(MAKE_C_IDENTIFIER "${rel}" key)
  list(APPEND _vorta_bundle_inputs_${key} "${file}")
endforeach()
list(REMOVE_DUPLICATES _vorta_bundle_dirs)

get_property(_vorta_shared_atlas_bundles GLOBAL PROPERTY VORTA_SHARED_ATLAS_BUNDLES)
set(_vorta_bundle_outputs "")
foreach(rel ${_vorta_bundle_dirs})
  if(rel IN_LIST _vorta_shared_atlas_bundles)
    continue()
  endif()
  # A bundle is a file, so a folder with files of its own cannot also hold other bundles.
  set(clash "")
  foreach(other ${_vorta_bundle_dirs})
    string(FIND "${other}" "${rel}/" at)
    if(at EQUAL 0)
      set(clash "${other}")
    endif()
  endforeach()
  if(clash)
    message(WARNING "Bundles: '${rel}' holds files and also the bundle '${clash}'; '${rel}' is not built")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${rel}" key)
  set(output "${VORTA_BUNDLE_OUTPUT}/${rel}")
  set(pack "")
  if(rel MATCHES "^atlas/")
    set(pack "--packed")
  endif()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND bundler ${pack} "${VORTA_BUNDLE_SOURCES}/${rel}" "${output}"
    DEPENDS bundler ${_vorta_bundle_inputs_${key}}
    COMMENT "Building bundle ${rel}"
    VERBATIM)
  list(APPEND _vorta_bundle_outputs "${output}")
endforeach()

add_custom_target(bundles ALL DEPENDS ${_vorta_bundle_outputs})
