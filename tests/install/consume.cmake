# cmake -DWAY=package|subdirectory -DSOURCE=<tree> -DBUILD=<its build> -DWORK=<folder> -P consume.cmake
#
# package: installs BUILD into WORK/prefix, builds WORK/app from the project in
# package/ with find_package, and builds the same program with pkg-config.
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
else()
  file(CREATE_LINK ${SOURCE} ${WORK}/zelmora SYMBOLIC)
  run(${CMAKE_COMMAND} -S ${WORK}/app -B ${WORK}/app/build)
  run(${CMAKE_COMMAND} --build ${WORK}/app/build -j4)
  run_hello(${WORK}/app/build/hello)
endif()
