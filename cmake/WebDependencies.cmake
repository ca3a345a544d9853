# The libraries of the browser build, under the same target names as the desktop's, so that the layers
# link the same way. libsodium and SQLite come built for WebAssembly by scripts/build-web-deps.sh (into
# SOLITAIRE_WEB_DEPS); nlohmann/json and stb come as headers from the host, each through a link of its
# own so that no other host header is on the path.

set(SOLITAIRE_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH
    "Where scripts/build-web-deps.sh put libsodium and SQLite for WebAssembly")
if(NOT EXISTS "${SOLITAIRE_WEB_DEPS}/lib/libsodium.a" OR NOT EXISTS "${SOLITAIRE_WEB_DEPS}/lib/libsqlite3.a")
  message(FATAL_ERROR "No WebAssembly libsodium and SQLite in ${SOLITAIRE_WEB_DEPS}: run `make web`")
endif()

set(host_headers "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_headers}")
foreach(dir /usr/include/nlohmann /usr/include/stb)
  get_filename_component(name "${dir}" NAME)
  if(NOT EXISTS "${host_headers}/${name}")
    file(CREATE_LINK "${dir}" "${host_headers}/${name}" SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_headers}")
# Debian builds stb's implementations into a shared library; here they are compiled from its headers.
set(stb_source "${CMAKE_BINARY_DIR}/stb/stb.c")
file(CONFIGURE OUTPUT "${stb_source}" CONTENT [[
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <stb/stb_image_resize.h>
]])
add_library(solitaire_stb STATIC "${stb_source}")
target_include_directories(solitaire_stb SYSTEM PUBLIC "${host_headers}")
add_library(PkgConfig::STB ALIAS solitaire_stb)
# No libcurl: picture downloads go through the page's fetch (FetchHttp).
set(CURL_INCLUDE_DIRS "")
# No threads in the page: the services' worker runs its jobs on the main thread (WorkerThread).
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(PkgConfig::SODIUM STATIC IMPORTED)
set_target_properties(PkgConfig::SODIUM PROPERTIES IMPORTED_LOCATION "${SOLITAIRE_WEB_DEPS}/lib/libsodium.a")
target_include_directories(PkgConfig::SODIUM SYSTEM INTERFACE "${SOLITAIRE_WEB_DEPS}/include")
add_library(PkgConfig::SQLITE3 STATIC IMPORTED)
set_target_properties(PkgConfig::SQLITE3 PROPERTIES IMPORTED_LOCATION "${SOLITAIRE_WEB_DEPS}/lib/libsqlite3.a")
target_include_directories(PkgConfig::SQLITE3 SYSTEM INTERFACE "${SOLITAIRE_WEB_DEPS}/include")

# The game reports failures by exception in places (a handler's, a bad file's); the browser build
# keeps them catchable with WebAssembly's own exceptions. emscripten's emulation of them in JavaScript
# routed every call that might throw through a JavaScript trampoline: 380 kB more code, and slower calls.
add_compile_options(-fwasm-exceptions)
# This toolchain's libc++ has coroutines only as <experimental/coroutine> (platform/engine/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
