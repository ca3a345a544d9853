# The page: the program as solitaire.js and solitaire.wasm, the font beside them, and web/ copied in,
# all in ${CMAKE_BINARY_DIR}/site (what a web server serves).

set(SOLITAIRE_SITE "${CMAKE_BINARY_DIR}/site")
set(font_dir /usr/share/fonts/truetype/dejavu)

add_executable(solitaire src/app/WebMain.cpp)
target_link_libraries(solitaire PRIVATE ${SOLITAIRE_LAYERS})
solitaire_set_options(solitaire)
set_target_properties(solitaire PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${SOLITAIRE_SITE}"
                      LINK_DEPENDS "${PROJECT_SOURCE_DIR}/src/platform/web/WebPage.js")
target_link_options(solitaire PRIVATE
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/src/platform/web/WebPage.js"
  -lidbfs.js
  -sFETCH=1
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sTOTAL_STACK=1048576
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  # Debian's emscripten has no HTML minifier; the page is our own anyway.
  -sMINIFY_HTML=0)

# Everything in web/ (the page and what the installable app adds to it) is copied as it is.
file(GLOB_RECURSE web_files CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/web" "${PROJECT_SOURCE_DIR}/web/*")
set(site_files "")
foreach(file IN LISTS web_files)
  add_custom_command(OUTPUT "${SOLITAIRE_SITE}/${file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/${file}" "${SOLITAIRE_SITE}/${file}"
    DEPENDS "${PROJECT_SOURCE_DIR}/web/${file}")
  list(APPEND site_files "${SOLITAIRE_SITE}/${file}")
endforeach()
# The font, beside the page for the browser to fetch while the program's code comes in. The regular
# face only: the canvas emboldens it for bold text, as the window does without a bold file, and the
# download is half the size.
add_custom_command(OUTPUT "${SOLITAIRE_SITE}/DejaVuSans.ttf"
  COMMAND ${CMAKE_COMMAND} -E copy "${font_dir}/DejaVuSans.ttf" "${SOLITAIRE_SITE}/DejaVuSans.ttf"
  DEPENDS "${font_dir}/DejaVuSans.ttf")
list(APPEND site_files "${SOLITAIRE_SITE}/DejaVuSans.ttf")
add_custom_target(site ALL DEPENDS ${site_files})

# The installable app: its icons and its offline worker.
include(cmake/WebApp.cmake)
