# cmake -DSOURCE=<tree> -DBUILD=<its build> -DWORK=<folder> -P dos_package.cmake
#
# Installs BUILD into WORK/prefix, builds the dosport example there with
# find_package(zelmora) and zelmora::dos, and runs it headless to its end.
include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/app)
file(COPY ${SOURCE}/tests/install/dosport/CMakeLists.txt ${SOURCE}/examples/dosport/main.c DESTINATION ${WORK}/app)
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix)
run(${CMAKE_COMMAND} -S ${WORK}/app -B ${WORK}/app/build -DCMAKE_PREFIX_PATH=${WORK}/prefix)
run(${CMAKE_COMMAND} --build ${WORK}/app/build)
set(ENV{ZELMORA_FRONTEND} headless)
set(ENV{ZELMORA_KEYS} "Space Space")
unset(ENV{ZELMORA_SNAPSHOTS})
run(${WORK}/app/build/dosport)
