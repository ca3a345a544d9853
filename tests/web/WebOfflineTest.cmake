# The offline worker's list and version: every file of the site but the worker itself, and a version
# that follows the files' contents, so that a new build replaces the cache and an unchanged one keeps it.
#   cmake -DSOURCE_DIR=<the project> -DWORK_DIR=<a scratch folder> -P WebOfflineTest.cmake
set(site "${WORK_DIR}/site")
file(REMOVE_RECURSE "${site}")
file(WRITE "${site}/index.html" "<!doctype html>")
file(WRITE "${site}/solitaire.js" "one")
file(WRITE "${site}/fonts/DejaVuSans.ttf" "font")

function(write_worker out_version out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DDIR=${site} -DTEMPLATE=${SOURCE_DIR}/cmake/ServiceWorker.js.in
                          -P ${SOURCE_DIR}/cmake/WebOffline.cmake
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "WebOffline.cmake failed: ${status}")
  endif()
  file(READ "${site}/service-worker.js" text)
  string(REGEX MATCH "const VERSION = '([0-9a-f]+)'" found "${text}")
  if(NOT found)
    message(FATAL_ERROR "no version in the worker:\n${text}")
  endif()
  set(${out_version} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

write_worker(first text)
string(FIND "${text}" "const FILES = ['./', './fonts/DejaVuSans.ttf', './index.html', './solitaire.js'];" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the worker's list is not the site's files:\n${text}")
endif()

write_worker(again text)
if(NOT again STREQUAL first)
  message(FATAL_ERROR "an unchanged site changed the version: ${first} then ${again}")
endif()

file(WRITE "${site}/solitaire.js" "two")
write_worker(changed text)
if(changed STREQUAL first)
  message(FATAL_ERROR "a changed file kept the version ${first}")
endif()
message(STATUS "versions ${first} then ${changed}")
