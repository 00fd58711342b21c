# tr_add_library(NAME SOURCES... [DEPS ...]): a static library of the project with its include root at src/.
function(tr_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC tr_options ${ARG_DEPS})
endfunction()

# tr_add_test(NAME SOURCES... DEPS ...): one GoogleTest executable, registered with CTest.
function(tr_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tr_options GTest::gtest_main ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
    TR_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TR_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
