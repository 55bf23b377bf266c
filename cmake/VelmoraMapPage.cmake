# velmora_map_resources(TARGET): the map page's resource files, as ":/files/...": our page, with the
# base-map setting and the content policy that follows from it filled in, the host's bridge script,
# and the map library copied from the pinned npm package (scripts/setup installs it).
function(velmora_map_resources target)
  set(dist "${PROJECT_SOURCE_DIR}/node_modules/maplibre-gl/dist")
  if(NOT EXISTS "${dist}/maplibre-gl.js")
    message(FATAL_ERROR "node_modules/maplibre-gl is missing: run scripts/setup (npm ci) first")
  endif()

  # The page allows nothing but its own inline code, the library's worker, and the base-map host.
  set(VELMORA_MAP_CSP "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; worker-src blob:")
  if(VELMORA_MAP_TILES STREQUAL "")
    string(APPEND VELMORA_MAP_CSP "; img-src data: blob:")
  else()
    if(NOT VELMORA_MAP_TILES MATCHES "^(https?://[A-Za-z0-9.:-]+)/[^\"'<>\\ ]*$")
      message(FATAL_ERROR "VELMORA_MAP_TILES must be an http(s) tile URL template, got: ${VELMORA_MAP_TILES}")
    endif()
    set(origin "${CMAKE_MATCH_1}")
    string(APPEND VELMORA_MAP_CSP "; img-src data: blob: ${origin}; connect-src ${origin}")
  endif()

  set(base "${CMAKE_CURRENT_BINARY_DIR}/map-resources")
  set(out "${base}/files")
  configure_file("${PROJECT_SOURCE_DIR}/resources/files/map.html" "${out}/map.html" @ONLY)
  configure_file("${PROJECT_SOURCE_DIR}/resources/files/map-bridge.js" "${out}/map-bridge.js" COPYONLY)
  add_custom_command(
    OUTPUT "${out}/maplibre-gl.js" "${out}/maplibre-gl.css"
    COMMAND "${CMAKE_COMMAND}" -E copy "${dist}/maplibre-gl.js" "${dist}/maplibre-gl.css" "${out}/"
    DEPENDS "${dist}/maplibre-gl.js" "${dist}/maplibre-gl.css"
    COMMENT "Copying the map library into the resources")
  qt_add_resources(${target} velmora_map_page PREFIX "/" BASE "${base}"
    FILES "${out}/map.html" "${out}/map-bridge.js" "${out}/maplibre-gl.js" "${out}/maplibre-gl.css")
endfunction()
