# Installs the build into a fresh prefix and checks that the installed game runs on its own: from another
# working folder, without --assets, on the assets installed beside it.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<scratch prefix> -DWORK_DIR=<scratch folder> -P InstallTest.cmake

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}" "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("cmake --install failed (${result}):\n${output}")
endif()

set(game "${PREFIX}/games/tumblerun")
set(data "${PREFIX}/share/games/tumblerun")
set(desktop "${PREFIX}/share/applications/tumblerun.desktop")
set(icon "${PREFIX}/share/icons/hicolor/256x256/apps/tumblerun.png")
foreach(file "${game}" "${data}/scenes/build.json" "${data}/fonts/DejaVuSans.ttf" "${desktop}" "${icon}")
  if(NOT EXISTS "${file}")
    fail("not installed: ${file}")
  endif()
endforeach()

# The menu entry starts the installed game and passes the desktop entry checker when it is there.
file(STRINGS "${desktop}" exec_line REGEX "^Exec=")
if(NOT exec_line STREQUAL "Exec=${game}")
  fail("${desktop}: expected Exec=${game}, found ${exec_line}")
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}" RESULT_VARIABLE result OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output STREQUAL "")
    fail("desktop-file-validate ${desktop}:\n${output}")
  endif()
else()
  message(STATUS "desktop-file-validate not found (package desktop-file-utils): the menu entry is not checked")
endif()

# A 256x256 PNG, as its folder says: the signature, then the IHDR chunk's width and height.
file(READ "${icon}" png LIMIT 24 HEX)
if(NOT png MATCHES "^89504e470d0a1a0a0000000d49484452(........)(........)$")
  fail("${icon}: not a PNG")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL "00000100" OR NOT CMAKE_MATCH_2 STREQUAL "00000100")
  fail("${icon}: not 256x256 (width ${CMAKE_MATCH_1}, height ${CMAKE_MATCH_2}, hex)")
endif()

# The installed game, started from elsewhere, plays a few frames.
execute_process(COMMAND "${game}" --headless --frames 5 --prefs "${WORK_DIR}/p.sqlite"
  WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("the installed game failed (${result}):\n${output}")
endif()

# And the assets it used were the installed ones: break the installed build list and it must stop on it.
file(WRITE "${data}/scenes/build.json" "{\"scenes\": 7}")
execute_process(COMMAND "${game}" --headless --frames 5 --prefs "${WORK_DIR}/p.sqlite"
  WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 2 OR NOT output MATCHES "build.json")
  fail("with its installed build list broken, the installed game should stop with status 2 naming build.json; "
       "it gave ${result}:\n${output}")
endif()

file(REMOVE_RECURSE "${PREFIX}" "${WORK_DIR}")
