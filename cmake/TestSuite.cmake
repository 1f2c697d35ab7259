# plj_add_test_suite(<name>
#     SOURCES <file>...            the test sources
#     [LIBRARIES <target>...]      what the tests link (besides the test helpers)
#     [MAIN CORE|CLIENT|GTEST|OWN] the main: CORE (default) an event loop without windows
#                                  (plj_test_main), CLIENT the client test kit's offscreen
#                                  application, GTEST gtest's own, OWN one among the sources
#     [PREFIX <text>]              prefix of the test names in ctest
#     [TIMEOUT <seconds>]          per test (default 120)
#     [ENVIRONMENT <VAR=value>...] environment of every test
#     [DEFINITIONS <NAME=value>...] compile definitions
#     [DEPENDS <target>...]        targets to build first (data, programs under test)
#     [PRE_TEST])                  list the tests when ctest runs, not after the build
#
# Makes the test program, links it with the test helpers (the wait helper, and the main) and
# registers its tests with ctest through gtest_discover_tests.
function(plj_add_test_suite name)
  cmake_parse_arguments(ARG "PRE_TEST" "MAIN;PREFIX;TIMEOUT"
    "SOURCES;LIBRARIES;ENVIRONMENT;DEFINITIONS;DEPENDS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN CORE)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()

  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} plj_testlib project_options)
  if(ARG_MAIN STREQUAL "CORE")
    target_link_libraries(${name} PRIVATE plj_test_main)
  elseif(ARG_MAIN STREQUAL "CLIENT")
    target_link_libraries(${name} PRIVATE plj_client_testkit)
  elseif(ARG_MAIN STREQUAL "GTEST")
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  elseif(NOT ARG_MAIN STREQUAL "OWN")
    message(FATAL_ERROR "plj_add_test_suite(${name}): MAIN ${ARG_MAIN} is none of CORE CLIENT GTEST OWN")
  endif()
  if(ARG_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()

  set(discover_args)
  if(ARG_PREFIX)
    list(APPEND discover_args TEST_PREFIX "${ARG_PREFIX}")
  endif()
  if(ARG_PRE_TEST)
    list(APPEND discover_args DISCOVERY_MODE PRE_TEST)
  else()
    list(APPEND discover_args DISCOVERY_TIMEOUT 30)
  endif()
  set(properties TIMEOUT ${ARG_TIMEOUT})
  if(ARG_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} ${discover_args} PROPERTIES ${properties})
endfunction()
