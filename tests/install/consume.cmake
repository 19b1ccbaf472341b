# cmake -DWAY=package|subdirectory -DSOURCE=<tree> -DBUILD=<its build> -DWORK=<folder> -P consume.cmake
#
# package: installs BUILD into WORK/prefix, checks that it holds the public headers
# and no private one, builds WORK/app from the project in package/ with
# find_package, and builds the same program with pkg-config; then the hello
# example in C (package-c/) both ways.
# subdirectory: puts the tree at WORK/zelmora and the project of subdirectory/ at
# WORK/app, which takes it with add_subdirectory(../zelmora zelmora).
# Either way the program is the hello example, run headless to its end.
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGV}")
    message(FATAL_ERROR "failed (${status}): ${command}\n${out}")
  endif()
endfunction()

# Runs program headless with one key; it must end normally.
function(run_hello program)
  set(ENV{ZELMORA_FRONTEND} headless)
  set(ENV{ZELMORA_KEYS} Space)
  unset(ENV{ZELMORA_SNAPSHOTS})
  run(${program})
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app)
file(COPY ${SOURCE}/tests/install/${WAY}/CMakeLists.txt ${SOURCE}/examples/hello/main.cpp DESTINATION ${WORK}/app)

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
endif()
