# The project's libraries and test executables compile in batches of up to eight sources per unit
# (TUMBLERUN_UNITY): each batch reads the shared headers (JSON, GoogleTest, GLM, the standard library)
# once instead of once per file, which more than halves a clean build. So names in a file's anonymous
# namespace must not repeat a name of another file of the same target; shared helpers live in headers.
# Turn it off to check that every file includes what it uses.
option(TUMBLERUN_UNITY "Compile the project's targets in batches of sources" ON)

# tr_add_library(NAME SOURCES... [DEPS ...]): a static library of the project with its include root at src/.
function(tr_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${TUMBLERUN_UNITY})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC tr_options ${ARG_DEPS})
endfunction()

# tr_add_test(NAME SOURCES... DEPS ...): one GoogleTest executable, registered with CTest.
function(tr_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${TUMBLERUN_UNITY})
  target_link_libraries(${name} PRIVATE tr_options GTest::gtest_main ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
    TR_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TR_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
