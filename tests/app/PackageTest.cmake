# Makes the Debian package of the build and checks it as a distribution would: lintian reports no error,
# and no path of the build machine (the source or the build folder) is left in the shipped executables.
#   cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<source tree> -DWORK_DIR=<scratch folder> [-DSCAN_PATHS=OFF] -P PackageTest.cmake

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("cpack -G DEB failed (${result}):\n${output}")
endif()
file(GLOB debs "${WORK_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  fail("expected one package in ${WORK_DIR}, found ${count}:\n${output}")
endif()

# What the package installs, unpacked.
execute_process(COMMAND dpkg-deb -x "${debs}" "${WORK_DIR}/root" RESULT_VARIABLE result ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  fail("dpkg-deb -x ${debs} failed:\n${output}")
endif()
foreach(file usr/games/tumblerun usr/games/tumblerun-level usr/share/man/man6/tumblerun.6.gz
        usr/share/man/man6/tumblerun-level.6.gz usr/share/doc/tumblerun/copyright usr/share/doc/tumblerun/changelog.gz)
  if(NOT EXISTS "${WORK_DIR}/root/${file}")
    fail("the package lacks /${file}")
  endif()
endforeach()

# `strings` on the shipped executables names neither the source tree nor the build folder
# (SCAN_PATHS is OFF for a sanitizer build, whose runtime keeps source file names on purpose).
if(NOT DEFINED SCAN_PATHS)
  set(SCAN_PATHS ON)
endif()
foreach(exe tumblerun tumblerun-level)
  if(NOT SCAN_PATHS)
    break()
  endif()
  foreach(dir "${SOURCE_DIR}" "${BUILD_DIR}")
    file(STRINGS "${WORK_DIR}/root/usr/games/${exe}" found REGEX "${dir}")
    if(found)
      list(GET found 0 first)
      fail("/usr/games/${exe} holds a path of the build machine: ${first}")
    endif()
  endforeach()
endforeach()

find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message("lintian not found (package lintian): the package is not checked")
  return()
endif()
execute_process(COMMAND "${LINTIAN}" --no-tag-display-limit "${debs}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCHALL "(^|\n)E: [^\n]*" errors "${output}")
if(errors)
  fail("lintian reports errors on ${debs}:\n${output}")
endif()
message(STATUS "lintian on ${debs}:\n${output}")
file(REMOVE_RECURSE "${WORK_DIR}")
