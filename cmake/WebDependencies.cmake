# The web build's libraries, under the same target names the native build gets from Debian's packages:
# SDL2, Bullet and SQLite compiled to WebAssembly (scripts/web builds them into TUMBLERUN_WEB_DEPS), the
# header-only libraries from the host's Debian packages, and the browser's WebGL 2 for GL.
set(TUMBLERUN_WEB_DEPS "$ENV{TUMBLERUN_WEB_DEPS}" CACHE PATH
  "Folder holding sdl2-*/, bullet-*/ and sqlite-*/ built for the web (scripts/web fills it)")
if(NOT IS_DIRECTORY "${TUMBLERUN_WEB_DEPS}")
  message(FATAL_ERROR "TUMBLERUN_WEB_DEPS='${TUMBLERUN_WEB_DEPS}' is not a folder: build with scripts/web, "
                      "which compiles SDL2, Bullet and SQLite for the web first")
endif()

# Every file may use exceptions (the JSON reader and the command line parser report with them): as
# WebAssembly's own, which cost nothing until one is thrown. Emscripten's older JavaScript exceptions sent
# every call that has a cleanup after it through a JavaScript trampoline, a fifth of the race frame's time.
# The browser build (not the one for node) knows it runs in a page.
add_compile_options(-fwasm-exceptions)
# Clang 14 takes the coroutine types from libc++ 13's <experimental/coroutine> (see core/Sequence.h) and says
# that it will stop doing so in a later version; this compiler version is the one Debian's emscripten has.
add_compile_options(-Wno-deprecated-experimental-coroutine)
if(NOT TUMBLERUN_WEB_HOST STREQUAL "node")
  add_compile_definitions(TR_WEB_PAGE=1)
  set(TR_WEB_PAGE ON)
endif()

# tr_web_library(NAME FOLDER_GLOB INCLUDE_SUBDIR LIBS...): an imported interface target over one cached build.
function(tr_web_library target glob include_subdir)
  file(GLOB found LIST_DIRECTORIES true "${TUMBLERUN_WEB_DEPS}/${glob}")
  list(FILTER found EXCLUDE REGEX "\\.(src|build)$")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one ${glob} in ${TUMBLERUN_WEB_DEPS}, found: '${found}'")
  endif()
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs "${found}/lib/lib${lib}.a")
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE "${found}/include/${include_subdir}")
  target_link_libraries(${target} INTERFACE ${libs})
  set(${target}_ROOT "${found}" PARENT_SCOPE)
endfunction()

tr_web_library(PkgConfig::BULLET "bullet-*" bullet BulletDynamics BulletCollision LinearMath)
tr_web_library(SQLite::SQLite3 "sqlite-*" "" sqlite3)
tr_web_library(tr_web_sdl2 "sdl2-*" SDL2 SDL2)
set(SDL2_INCLUDE_DIR "${tr_web_sdl2_ROOT}/include/SDL2")

# Header-only libraries: the host's /usr/include holds the C library's headers too, which must not shadow
# Emscripten's, so each library is reached through a folder of its own holding only a link to it.
set(tr_web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${tr_web_headers})
foreach(header_dir nlohmann glm stb CLI)
  find_path(TR_HOST_${header_dir}_PARENT ${header_dir} PATHS /usr/include /usr/local/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT TR_HOST_${header_dir}_PARENT)
    message(FATAL_ERROR "${header_dir}/ headers not found (scripts/web installs the Debian packages)")
  endif()
  file(CREATE_LINK ${TR_HOST_${header_dir}_PARENT}/${header_dir} ${tr_web_headers}/${header_dir} SYMBOLIC)
endforeach()
# stb's headers come with glm::glm, which every user of stb links.
foreach(target nlohmann_json::nlohmann_json CLI11::CLI11 glm::glm)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${tr_web_headers})
endforeach()

# The interface font, found on the host (the toolchain looks for files only inside Emscripten's sysroot).
find_file(TR_DEJAVU_SANS_TTF DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF /usr/local/share/fonts NO_CMAKE_FIND_ROOT_PATH
  DOC "DejaVu Sans (Debian package fonts-dejavu-core), the interface font")

# GL: the browser's WebGL 2 through Emscripten's GLES 3 headers and library.
add_library(tr_gl INTERFACE)
target_link_options(tr_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
