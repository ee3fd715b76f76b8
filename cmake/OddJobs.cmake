# Shared settings for the project's own targets: strict warnings apply to our code only;
# third-party headers come in as SYSTEM includes through their imported targets.
function(oddjobs_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE ${ODDJOBS_WEB_WARNING_EXCEPTIONS})  # cmake/Web.cmake
  endif()
  # GCC 12 at -O3 reports these from inside the standard library on correct code (string
  # concatenation, vector inserts, std::optional<std::string> copies); they stay visible as warnings but do not fail optimised builds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE
      $<$<CONFIG:Release,RelWithDebInfo>:-Wno-error=restrict -Wno-error=stringop-overflow -Wno-error=array-bounds -Wno-error=maybe-uninitialized>)
  endif()
endfunction()

# Drops from the list in `var` the sources the target platform cannot build: on the web those that
# need a desktop library (ODDJOBS_DESKTOP_ONLY_SOURCES, cmake/Web.cmake), elsewhere the web backend's
# own folders (any folder named web/).
function(oddjobs_platform_sources var)
  set(sources ${${var}})
  if(EMSCRIPTEN)
    foreach(pattern IN LISTS ODDJOBS_DESKTOP_ONLY_SOURCES)
      list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "/web/[^/]*$")
  endif()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# One static library per folder ("layer"). Its headers are visible only to the targets that link it:
# the folder is reachable through an include root of its own that holds just that folder (a symbolic
# link), never through the source tree's root. A file that includes a folder its library does not
# link therefore fails to compile with "No such file or directory", which is how the build keeps the
# floors of docs/ARCHITECTURE.md apart (tools/check_layering.py proves it on the built tree).
#
#   oddjobs_layer_library(<target> <folder> [LAYERS <lower layer targets>...])
#
# LAYERS are linked whole: components and asset loaders register themselves from static objects, so
# the linker must not drop an object nothing names. Sources are picked up from the folder tree, so a
# new class pair needs no CMake edit; third-party libraries are added by the caller.
function(oddjobs_layer_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "LAYERS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  oddjobs_platform_sources(sources)
  if(NOT sources)
    # A folder whose first classes are still to come builds as an empty library, so the
    # libraries above it can already link it.
    set(placeholder "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    file(WRITE "${placeholder}" "// ${folder} has no sources yet\n")
    set(sources "${placeholder}")
  endif()
  set(root "${PROJECT_BINARY_DIR}/include_roots/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${root}")
  foreach(layer IN LISTS ARG_LAYERS)
    target_link_libraries(${target} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  endforeach()
  oddjobs_strict_warnings(${target})
endfunction()

# A top folder of the game is one layer; its CMakeLists.txt links the layers below it.
function(oddjobs_folder_library target folder)
  oddjobs_layer_library(${target} ${folder})
endfunction()
