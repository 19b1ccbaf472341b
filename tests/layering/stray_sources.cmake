# cmake -DSOURCE=<tree> -DWORK=<folder> -P stray_sources.cmake
# The library's source check on small trees of its own: a file with code in a
# known folder passes; an empty one, one of comments only and one outside the
# known folders each stop the configuration with their name.
cmake_minimum_required(VERSION 3.21)
function(check_case name content expect)
  set(root ${WORK}/${name}/zelmora)
  file(REMOVE_RECURSE ${WORK}/${name})
  file(WRITE ${root}/core/kept.cpp "int kept() { return 1; }\n")
  file(WRITE ${root}/${name} "${content}")
  file(WRITE ${WORK}/${name}/check.cmake "
cmake_minimum_required(VERSION 3.21)
include(${SOURCE}/cmake/ZelmoraSources.cmake)
file(GLOB_RECURSE sources ${root}/*.cpp)
zelmora_check_sources(${root} \"\${sources}\")
")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/${name}/check.cmake RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "pass" AND NOT status EQUAL 0)
    message(SEND_ERROR "${name}: refused, though it holds code in a known folder:\n${out}")
  elseif(expect STREQUAL "fail" AND status EQUAL 0)
    message(SEND_ERROR "${name}: accepted, though it should stop the configuration")
  elseif(expect STREQUAL "fail" AND NOT out MATCHES "zelmora/${name}")
    message(SEND_ERROR "${name}: refused without naming the file:\n${out}")
  endif()
endfunction()

check_case(sprite/fresh.cpp "// a new routine\nint fresh() { return 2; }\n" pass)
check_case(system/stray.cpp "" fail)
check_case(platform/sdl/blank.cpp "\n  \n\t\n" fail)
check_case(text/comments.cpp "// nothing here yet\n// still nothing\n" fail)
check_case(newthing/a.cpp "int a() { return 3; }\n" fail)
check_case(loose.cpp "int loose() { return 4; }\n" fail)
