# The WebAssembly build (emcmake cmake ... with Debian's emscripten; scripts/web drives it).
#
# Everything the desktop build takes from Debian's libraries is provided here under the same target
# names, so the folder CMakeLists stay as they are:
#   - header-only libraries (glm, nlohmann-json, stb, fmt and spdlog in their header-only modes, CLI11)
#     from their Debian packages through a staging folder of links, never -I/usr/include, which would
#     put the host's C library headers in front of emscripten's;
#   - Bullet compiled from its Debian source package (ODDJOBS_BULLET_SOURCE_DIR);
#   - GL as WebGL 2 through emscripten's GLES 3 headers (cmake/web/include/epoxy/gl.h);
#   - the desktop-only libraries (SDL2, SDL2_mixer, SQLite, libcurl, EGL, ImGui) as empty targets: the
#     sources that use them are left out of the web build (ODDJOBS_DESKTOP_ONLY_SOURCES below).
# Web-only sources live in folders named web/ and are left out of the desktop build in turn.

set(ODDJOBS_BULLET_SOURCE_DIR "" CACHE PATH "Bullet's unpacked Debian source package (scripts/setup-web fetches it)")
if(NOT EXISTS "${ODDJOBS_BULLET_SOURCE_DIR}/src/LinearMath")
  message(FATAL_ERROR "ODDJOBS_BULLET_SOURCE_DIR='${ODDJOBS_BULLET_SOURCE_DIR}' holds no Bullet sources; run scripts/setup-web")
endif()

# Sources that need a desktop library; matched against full paths.
set(ODDJOBS_DESKTOP_ONLY_SOURCES
  "engine/platform/SdlPlatform\\.cpp$"
  "engine/platform/SdlMixerAudio\\.cpp$"
  "engine/platform/SdlLibrary\\.cpp$"
  "engine/platform/OffscreenGlContext\\.cpp$"
  "engine/render/gl/GlCallRecorder\\.cpp$"
  "engine/platform/StopSignals\\.cpp$"
  "engine/platform/(DebugOverlay|DebugOptionsPanel|DebugStatsPanel|ImGuiInputFeed|OverlayControls|ReflectedFieldEditor|SceneTreePanel)\\.cpp$"
  "engine/runtime/(DebugOverlay|DebugOptionsPanel|DebugStatsPanel|ImGuiInputFeed|OverlayControls|ReflectedFieldEditor|SceneTreePanel)\\.cpp$"
  "engine/net/CurlHttpClient\\.cpp$"
  "engine/prefs/SqlitePrefs\\.cpp$"
  "app/Launcher\\.cpp$"
)

# Components register themselves from static objects, so the folder libraries link whole (wasm-ld
# knows --whole-archive; CMake 3.25 does not define the feature for emscripten itself).
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

add_compile_options(-fexceptions)
# Warnings clang 14 gives where the desktop's GCC does not, on code that means what it says; applied
# after the strict warnings (oddjobs_strict_warnings), which would turn them back on:
#   - C++20 coroutine traits found through <experimental/coroutine> (see cmake/web/include/coroutine);
#   - typeid(*pointer) of a polymorphic object, which is the point of asking.
set(ODDJOBS_WEB_WARNING_EXCEPTIONS -Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)

# Header-only libraries: links to their Debian include folders, one per library.
set(ODDJOBS_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${ODDJOBS_WEB_INCLUDE}")
foreach(dir glm nlohmann stb fmt spdlog CLI)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing; run scripts/setup-web")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${ODDJOBS_WEB_INCLUDE}/${dir}" SYMBOLIC)
endforeach()

function(oddjobs_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE "${ODDJOBS_WEB_INCLUDE}" "${PROJECT_SOURCE_DIR}/cmake/web/include")
endfunction()
oddjobs_web_interface(glm::glm)
oddjobs_web_interface(nlohmann_json::nlohmann_json)
oddjobs_web_interface(CLI11::CLI11)
oddjobs_web_interface(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
oddjobs_web_interface(spdlog::spdlog)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY)
# stb's implementations are compiled once, in cmake/web/StbImplementations.c (Debian's libstb has them
# built in on the desktop).
add_library(oddjobs_web_stb STATIC "${PROJECT_SOURCE_DIR}/cmake/web/StbImplementations.c")
target_include_directories(oddjobs_web_stb SYSTEM PRIVATE "${ODDJOBS_WEB_INCLUDE}")
target_compile_options(oddjobs_web_stb PRIVATE -O2 -w)
oddjobs_web_interface(PkgConfig::STB)
target_link_libraries(PkgConfig::STB INTERFACE oddjobs_web_stb)
oddjobs_web_interface(PkgConfig::EPOXY)
foreach(name SDL2 SDL2_MIXER SQLITE3 CURL EGL IMGUI)
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
endforeach()
set(IMGUI_BACKENDS_DIR "${ODDJOBS_WEB_INCLUDE}")

# Bullet: collision, dynamics and linear maths, optimised even in a debug build (physics is the hot loop).
file(GLOB_RECURSE bullet_sources
     "${ODDJOBS_BULLET_SOURCE_DIR}/src/BulletCollision/*.cpp"
     "${ODDJOBS_BULLET_SOURCE_DIR}/src/BulletDynamics/*.cpp"
     "${ODDJOBS_BULLET_SOURCE_DIR}/src/LinearMath/*.cpp")
list(FILTER bullet_sources EXCLUDE REGEX "/LinearMath/TaskScheduler/")
add_library(oddjobs_web_bullet STATIC ${bullet_sources})
target_include_directories(oddjobs_web_bullet SYSTEM PUBLIC "${ODDJOBS_BULLET_SOURCE_DIR}/src")
target_compile_options(oddjobs_web_bullet PRIVATE -O2 -w)
add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::BULLET INTERFACE oddjobs_web_bullet)
# The desktop headers come in as <btBulletDynamicsCommon.h> from pkg-config's bullet folder.
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${ODDJOBS_BULLET_SOURCE_DIR}/src")

# The page's module: oddjobs.js + oddjobs.wasm, with the content folder packed beside it as
# oddjobs.data (fetched by the module before main runs). No threads: the game core has none and a
# page without cross-origin isolation could not start workers that share memory anyway.
function(oddjobs_web_executable target)
  add_executable(${target} web/main.cpp)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sFETCH=1
    -lopenal
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
    "--exclude-file=${PROJECT_SOURCE_DIR}/content/README.md"
    # The UI's font is the system's DejaVu Sans (engine/ui/Font.h); the page gets it at the same path.
    "--preload-file=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
endfunction()

# The preferences contract test in a page (tests/web/prefs.html; scripts/test-web runs it), built from
# Debian's GoogleTest sources when they are there.
set(ODDJOBS_GTEST_SOURCE_DIR "/usr/src/googletest/googletest" CACHE PATH "GoogleTest's sources (Debian's libgtest-dev)")
function(oddjobs_web_tests)
  if(NOT EXISTS "${ODDJOBS_GTEST_SOURCE_DIR}/src/gtest-all.cc")
    message(STATUS "No GoogleTest sources in ${ODDJOBS_GTEST_SOURCE_DIR}: the web preferences test is not built")
    return()
  endif()
  add_library(oddjobs_web_gtest STATIC "${ODDJOBS_GTEST_SOURCE_DIR}/src/gtest-all.cc")
  target_include_directories(oddjobs_web_gtest SYSTEM PUBLIC "${ODDJOBS_GTEST_SOURCE_DIR}/include" PRIVATE "${ODDJOBS_GTEST_SOURCE_DIR}")
  target_compile_definitions(oddjobs_web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
  target_compile_options(oddjobs_web_gtest PRIVATE -w)
  add_executable(oddjobs_web_prefs_test
    "${PROJECT_SOURCE_DIR}/tests/engine/prefs/PrefsContractTest.cpp"
    "${PROJECT_SOURCE_DIR}/tests/web/PrefsTestMain.cpp")
  set_target_properties(oddjobs_web_prefs_test PROPERTIES SUFFIX ".js")
  target_include_directories(oddjobs_web_prefs_test PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(oddjobs_web_prefs_test PRIVATE oddjobs_engine oddjobs_web_gtest)
  target_link_options(oddjobs_web_prefs_test PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
  oddjobs_strict_warnings(oddjobs_web_prefs_test)
endfunction()
oddjobs_web_tests()
