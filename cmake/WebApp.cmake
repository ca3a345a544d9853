# What makes the page an installable app that plays offline, added to the site by cmake/WebPage.cmake:
# the home-screen icons (drawn by the desktop build's app_icons tool; `make web` makes them first and
# names their folder in SOLITAIRE_WEB_ICON_DIR), and the offline worker, whose file list and version
# are made from the finished site after every build.

set(SOLITAIRE_WEB_ICON_DIR "" CACHE PATH "Where the desktop build's app_icons tool wrote icon-192.png and icon-512.png")
if(NOT SOLITAIRE_WEB_ICON_DIR)
  message(FATAL_ERROR "SOLITAIRE_WEB_ICON_DIR is not set: `make web` draws the icons and sets it")
endif()

set(icon_files "${SOLITAIRE_SITE}/icon-192.png" "${SOLITAIRE_SITE}/icon-512.png")
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E copy "${SOLITAIRE_WEB_ICON_DIR}/icon-192.png" "${SOLITAIRE_WEB_ICON_DIR}/icon-512.png"
          "${SOLITAIRE_SITE}/"
  DEPENDS "${SOLITAIRE_WEB_ICON_DIR}/icon-192.png" "${SOLITAIRE_WEB_ICON_DIR}/icon-512.png")
add_custom_target(site_icons ALL DEPENDS ${icon_files})

# Run every build: hashing the site is quick, and the worker is rewritten only when the site changed.
add_custom_target(offline_worker ALL
  COMMAND ${CMAKE_COMMAND} -DDIR=${SOLITAIRE_SITE} -DTEMPLATE=${PROJECT_SOURCE_DIR}/cmake/ServiceWorker.js.in
          -P ${PROJECT_SOURCE_DIR}/cmake/WebOffline.cmake
  COMMENT "Writing the offline worker"
  VERBATIM)
add_dependencies(offline_worker solitaire site site_icons)
