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

# One static library per top folder; sources are picked up from the folder tree so a new
# class pair needs no CMake edit.
function(oddjobs_folder_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  oddjobs_platform_sources(sources)
  if(NOT sources)
    # A folder whose first classes are still to come builds as an empty library, so the
    # libraries above it can already link it.
    set(placeholder "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    file(WRITE "${placeholder}" "// ${folder} has no sources yet\n")
    set(sources "${placeholder}")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  oddjobs_strict_warnings(${target})
endfunction()
