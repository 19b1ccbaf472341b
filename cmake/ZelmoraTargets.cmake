# Shared build rules: one set of warnings for every target of ours, and one way
# to make a gtest program whose tests each run in a fresh process.

# Linked PRIVATE by every library, program, test and benchmark of the tree (the
# installed library through BUILD_INTERFACE, so the export set does not carry it).
add_library(zelmora_warnings INTERFACE)
target_compile_options(zelmora_warnings INTERFACE -Wall -Wextra)

# zelmora_test_program(NAME SOURCES src... [LIBRARIES lib...] [WINDOWED] [PROPERTIES prop value...])
# Builds NAME with the tests' main (tests/main.cpp: it enters the program's own
# folder) and the warnings and registers each of its tests with ctest, run from
# the build folder on the headless front end (WINDOWED
# leaves the front end to the test, for the tests that open a real window).
function(zelmora_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWED" "" "SOURCES;LIBRARIES;PROPERTIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} zelmora_test_main zelmora_warnings)
  set(properties ${arg_PROPERTIES})
  if(NOT arg_WINDOWED)
    list(APPEND properties ENVIRONMENT "ZELMORA_FRONTEND=headless")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()
