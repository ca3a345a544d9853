# One library per layer, each with an include root of its own so that a wrong include fails to compile.
#
# A layer's include root, ${CMAKE_BINARY_DIR}/include/<layer>, holds a symbolic link to each header of the
# layer's folders and nothing else (src/ itself is on no include path). The root is PUBLIC, so a target
# sees the headers of exactly the layers it links to; layers link each other PRIVATE, so every layer
# names the layers below it that it may use, and nothing reaches further by passing through another.
# See docs/architecture.md for the layers and which may include which.

# solitaire_layer(<name> FOLDERS <folder under src>... [USES <layer>...] [EXCLUDE <source>...])
function(solitaire_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FOLDERS;USES;EXCLUDE")
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  file(REMOVE_RECURSE "${root}")
  set(sources "")
  foreach(folder IN LISTS LAYER_FOLDERS)
    # Only the folder's own files: a subfolder is another room, possibly of another layer.
    file(GLOB headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
    file(GLOB folder_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    list(APPEND sources ${folder_sources})
    file(MAKE_DIRECTORY "${root}/${folder}")
    foreach(header IN LISTS headers)
      get_filename_component(file_name "${header}" NAME)
      file(CREATE_LINK "${header}" "${root}/${folder}/${file_name}" SYMBOLIC)
    endforeach()
  endforeach()
  foreach(excluded IN LISTS LAYER_EXCLUDE)
    list(REMOVE_ITEM sources "${PROJECT_SOURCE_DIR}/src/${excluded}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${root}")
    target_link_libraries(${name} PRIVATE ${LAYER_USES})
    solitaire_set_options(${name})
  else()
    # Headers only (the headless backend): what it uses passes to whoever uses it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${LAYER_USES})
  endif()
  set_property(GLOBAL APPEND PROPERTY SOLITAIRE_LAYERS ${name})
endfunction()
