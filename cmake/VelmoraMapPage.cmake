# velmora_map_resources(TARGET): the map page's resource files, as ":/files/...": our page, the
# host's bridge script, and the map library copied from the pinned npm package (scripts/setup
# installs it).
function(velmora_map_resources target)
  set(dist "${PROJECT_SOURCE_DIR}/node_modules/maplibre-gl/dist")
  if(NOT EXISTS "${dist}/maplibre-gl.js")
    message(FATAL_ERROR "node_modules/maplibre-gl is missing: run scripts/setup (npm ci) first")
  endif()

  set(base "${CMAKE_CURRENT_BINARY_DIR}/map-resources")
  set(out "${base}/files")
  configure_file("${PROJECT_SOURCE_DIR}/resources/files/map.html" "${out}/map.html" COPYONLY)
  configure_file("${PROJECT_SOURCE_DIR}/resources/files/map-bridge.js" "${out}/map-bridge.js" COPYONLY)
  configure_file("${PROJECT_SOURCE_DIR}/resources/files/map-collect.js" "${out}/map-collect.js" COPYONLY)
  add_custom_command(
    OUTPUT "${out}/maplibre-gl.js" "${out}/maplibre-gl.css"
    COMMAND "${CMAKE_COMMAND}" -E copy "${dist}/maplibre-gl.js" "${dist}/maplibre-gl.css" "${out}/"
    DEPENDS "${dist}/maplibre-gl.js" "${dist}/maplibre-gl.css"
    COMMENT "Copying the map library into the resources")
  # Uncompressed, so the web engine reads the library from the program's own pages, not from a copy.
  qt_add_resources(${target} velmora_map_page PREFIX "/" BASE "${base}" OPTIONS -no-compress
    FILES "${out}/map.html" "${out}/map-bridge.js" "${out}/map-collect.js" "${out}/maplibre-gl.js"
          "${out}/maplibre-gl.css")
endfunction()
