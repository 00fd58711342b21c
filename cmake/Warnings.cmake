# Compile options shared by every target of the project: warnings are errors. The set holds for GCC 12 and
# clang 14 alike. Conversions that may lose a value or its sign are spelled out with a cast; clang's
# -Wconversion already includes -Wsign-conversion, GCC's needs it named.
add_library(tr_options INTERFACE)
target_compile_options(tr_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough
  -Wconversion -Wsign-conversion
  -Werror)
target_compile_features(tr_options INTERFACE cxx_std_20)
# Source paths in messages (__FILE__ in an assertion) are written from the source tree's root, so no path
# of the build machine ends up in a shipped executable.
target_compile_options(tr_options INTERFACE -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  target_compile_definitions(tr_options INTERFACE TR_ASSERTIONS=1)
endif()
# GCC 12 reports std::string concatenations as overlapping copies (-Wrestrict, fixed in GCC 13) and the
# inlined insides of std::string and std::shared_ptr as null dereferences (-Wnull-dereference) once it
# optimises; both are known false positives there. They stay errors in the debug build, where they are
# reliable, and stay quiet in optimised ones.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(tr_options INTERFACE -Wno-error=restrict -Wno-restrict
    $<$<NOT:$<CONFIG:Debug>>:-Wno-null-dereference>)
endif()
