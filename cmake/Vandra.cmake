# vandra_add_test(NAME SOURCES src... LIBS lib...)
# A GoogleTest binary with the project's test main (QApplication on the offscreen platform).
# Tests are discovered when ctest runs, not at build time, so a build needs no display or server.
include(GoogleTest)
function(vandra_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vandra_test_support ${ARG_LIBS} GTest::gtest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
