# cmake -DWAY=package|subdirectory -DSOURCE=<tree> -DBUILD=<its build> -DWORK=<folder> -P consume.cmake
#
# package: installs BUILD into WORK/prefix, checks that it holds the public headers
# and no private one, builds WORK/app from the project in package/ with
# find_package, and builds the same program with pkg-config; then the hello
# example in C (package-c/) both ways.
# subdirectory: puts the tree at WORK/zelmora and the project of subdirectory/ at
# WORK/app, which takes it with add_subdirectory(../zelmora zelmora).
# Either way the program is the hello example, run headless to its end, and the
# project's screen tests of a program of its own (screens.cpp) are made, passed
# and failed.
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

# Runs program headless with one key; it must end normally.
function(run_hello program)
  set(ENV{ZELMORA_FRONTEND} headless)
  set(ENV{ZELMORA_KEYS} Space)
  unset(ENV{ZELMORA_SNAPSHOTS})
  run(${program})
endfunction()

# The app's screen tests: ZELMORA_UPDATE_GOLDEN=1 writes the two pictures, which
# then pass; the one of key 1 replaced by the one of key 2, its test fails and
# leaves the frame it saw and the differences.
function(run_screen_tests build)
  set(ENV{ZELMORA_UPDATE_GOLDEN} 1)
  run(${CMAKE_CTEST_COMMAND} --test-dir ${build} --output-on-failure)
  unset(ENV{ZELMORA_UPDATE_GOLDEN})
  set(golden ${WORK}/app/golden)
  foreach(file one.png two.png)
    if(NOT EXISTS ${golden}/${file})
      message(FATAL_ERROR "ZELMORA_UPDATE_GOLDEN=1 ctest wrote no ${golden}/${file}")
    endif()
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${golden}/one.png ${golden}/two.png RESULT_VARIABLE same)
  if(same EQUAL 0)
    message(FATAL_ERROR "the frames after key 1 and key 2 are the same picture")
  endif()
  run(${CMAKE_CTEST_COMMAND} --test-dir ${build} --output-on-failure)

  file(RENAME ${golden}/one.png ${WORK}/one.png)
  file(COPY_FILE ${golden}/two.png ${golden}/one.png)
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${build} -R screens_one --output-on-failure
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(failed ${build}/screen-tests/screens_one)
  if(status EQUAL 0 OR NOT out MATCHES "differs from [^\n]*one.png in [0-9]+ pixels")
    message(FATAL_ERROR "a screen test against the wrong picture did not fail as it should (${status}):\n${out}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${failed}/actual.png ${WORK}/one.png RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0 OR NOT EXISTS ${failed}/diff.png)
    message(FATAL_ERROR "the failed screen test left no ${failed}/actual.png of the frame it saw, or no diff.png")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app)
file(COPY ${SOURCE}/tests/install/${WAY}/CMakeLists.txt ${SOURCE}/examples/hello/main.cpp
  ${SOURCE}/tests/install/screens.cpp DESTINATION ${WORK}/app)

if(WAY STREQUAL "package")
  run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix)

  # The installed headers are exactly include/zelmora/ of the tree: none of the
  # headers beside the sources, none missing.
  file(GLOB_RECURSE installed RELATIVE ${WORK}/prefix/include ${WORK}/prefix/include/*)
  file(GLOB_RECURSE public RELATIVE ${SOURCE}/include ${SOURCE}/include/*)
  list(SORT installed)
  list(SORT public)
  if(NOT installed STREQUAL public)
    message(FATAL_ERROR "installed headers differ from include/:\n${installed}\nagainst\n${public}")
  endif()
  file(GLOB_RECURSE private RELATIVE ${SOURCE} ${SOURCE}/zelmora/*.h)
  foreach(header ${private})
    if(EXISTS ${WORK}/prefix/include/${header})
      message(FATAL_ERROR "a private header is installed: ${header}")
    endif()
  endforeach()
  run(${CMAKE_COMMAND} -S ${WORK}/app -B ${WORK}/app/build -DCMAKE_PREFIX_PATH=${WORK}/prefix)
  run(${CMAKE_COMMAND} --build ${WORK}/app/build)
  run_hello(${WORK}/app/build/hello)
  run_screen_tests(${WORK}/app/build)

  file(GLOB pc_file ${WORK}/prefix/*/pkgconfig/zelmora.pc ${WORK}/prefix/*/*/pkgconfig/zelmora.pc)
  get_filename_component(pc_dir "${pc_file}" DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} ${pc_dir})
  execute_process(COMMAND pkg-config --cflags --libs --static zelmora RESULT_VARIABLE status
    OUTPUT_VARIABLE flags ERROR_VARIABLE error OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config does not find zelmora in ${pc_dir}: ${error}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(c++ ${WORK}/app/main.cpp -o ${WORK}/app/hello-pkgconfig ${flags})
  run_hello(${WORK}/app/hello-pkgconfig)

  # A C file including <zelmora/zelmora.h>, compiled as strict C11.
  file(MAKE_DIRECTORY ${WORK}/app-c)
  file(COPY ${SOURCE}/tests/install/package-c/CMakeLists.txt ${SOURCE}/examples/hello-c/main.c DESTINATION ${WORK}/app-c)
  run(${CMAKE_COMMAND} -S ${WORK}/app-c -B ${WORK}/app-c/build -DCMAKE_PREFIX_PATH=${WORK}/prefix)
  run(${CMAKE_COMMAND} --build ${WORK}/app-c/build)
  run_hello(${WORK}/app-c/build/hello-c)
  run(cc -std=c11 -Wall -Wextra -Wpedantic -Wstrict-prototypes -Werror -c ${WORK}/app-c/main.c -o ${WORK}/app-c/main.o ${flags})
  run(cc ${WORK}/app-c/main.o -o ${WORK}/app-c/hello-c-pkgconfig ${flags})
  run_hello(${WORK}/app-c/hello-c-pkgconfig)
else()
  file(CREATE_LINK ${SOURCE} ${WORK}/zelmora SYMBOLIC)
  run(${CMAKE_COMMAND} -S ${WORK}/app -B ${WORK}/app/build)
  run(${CMAKE_COMMAND} --build ${WORK}/app/build -j4)
  run_hello(${WORK}/app/build/hello)
  run_screen_tests(${WORK}/app/build)
endif()
