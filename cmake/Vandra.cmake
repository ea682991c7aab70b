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

# vandra_add_placeholder_program(NAME): a program target that only shows its name in a window.
function(vandra_add_placeholder_program name)
  add_executable(${name} ${PROJECT_SOURCE_DIR}/cmake/placeholder_main.cpp)
  target_compile_definitions(${name} PRIVATE VANDRA_PROGRAM_NAME="${name}")
  target_link_libraries(${name} PRIVATE Qt6::Widgets)
endfunction()
