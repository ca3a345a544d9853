# Writes the web build's offline worker: every file of the build in its list, and a version made from
# their names and contents, so that any change to the build is a new worker with a new cache.
#   cmake -DDIR=<the web build's folder> -DTEMPLATE=<ServiceWorker.js.in> -P WebOffline.cmake
if(NOT DIR OR NOT TEMPLATE)
  message(FATAL_ERROR "usage: cmake -DDIR=<folder> -DTEMPLATE=<ServiceWorker.js.in> -P WebOffline.cmake")
endif()

file(GLOB_RECURSE files RELATIVE "${DIR}" LIST_DIRECTORIES false "${DIR}/*")
# The worker itself is fetched by the browser on its own terms; build leftovers are no part of the game.
list(FILTER files EXCLUDE REGEX "^service-worker\\.js$|\\.map$|^CMakeFiles/|\\.cmake$|^Makefile$|\\.txt$|\\.ninja")
list(SORT files)

set(entries "'./'")
set(fingerprint "")
foreach(file IN LISTS files)
  file(SHA256 "${DIR}/${file}" hash)
  string(APPEND fingerprint "${file} ${hash}\n")
  string(APPEND entries ", './${file}'")
endforeach()
string(SHA256 version "${fingerprint}")
string(SUBSTRING "${version}" 0 16 CACHE_VERSION)
set(CACHE_FILES "${entries}")
configure_file("${TEMPLATE}" "${DIR}/service-worker.js" @ONLY)
list(LENGTH files count)
message(STATUS "Offline worker ${CACHE_VERSION}: ${count} files")
