# Notes the source commit for the build id of replays: writes OUTPUT, a header with `kBuildCommit` (git
# describe: the commit, "-dirty" when the tree had local changes; empty outside a git checkout), and rewrites
# it only when that changes, so a build recompiles only what reads it. Run at build time:
#   cmake -DSOURCE_DIR=<tree> -DOUTPUT=<header> [-DGIT_EXECUTABLE=<git>] -P BuildCommit.cmake
set(commit "")
if(GIT_EXECUTABLE AND EXISTS "${SOURCE_DIR}/.git")
  # --no-optional-locks: never take the index lock, so a build cannot disturb a commit in progress.
  execute_process(COMMAND "${GIT_EXECUTABLE}" --no-optional-locks describe --always --dirty --abbrev=10
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    set(commit "")
  endif()
endif()
set(content "// Written at build time by cmake/BuildCommit.cmake: the source commit of this build.
#pragma once

namespace tr {

inline constexpr const char* kBuildCommit = \"${commit}\";

}  // namespace tr
")
set(previous "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
