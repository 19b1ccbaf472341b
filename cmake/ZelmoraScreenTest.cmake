# Screen tests for programs made with the library, in this tree and in the
# projects that take its CMake package or its source tree.

# zelmora_add_screen_test(NAME COMMAND program [arg...] EXPECT picture.png
#                         [KEYS "keys" | KEYS_FILE file] [WORKING_DIRECTORY dir])
# Adds the test NAME: the program runs headless on the keys (ZELMORA_KEYS syntax)
# and its last graphics frame must equal the PNG. On a difference the test's
# folder (screen-tests/NAME/ in the build folder) gets actual.png and diff.png, the differences in
# red; with ZELMORA_UPDATE_GOLDEN=1 in the environment the test writes the PNG.
function(zelmora_add_screen_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXPECT;KEYS;KEYS_FILE;WORKING_DIRECTORY" "COMMAND")
  if(EMSCRIPTEN)
    return()
  endif()
  if(NOT arg_COMMAND OR NOT arg_EXPECT)
    message(FATAL_ERROR "zelmora_add_screen_test(${name}) needs COMMAND and EXPECT")
  endif()
  if(DEFINED arg_KEYS AND DEFINED arg_KEYS_FILE)
    message(FATAL_ERROR "zelmora_add_screen_test(${name}) takes KEYS or KEYS_FILE, not both")
  endif()
  if(NOT TARGET zelmora::screen-check)
    message(FATAL_ERROR "zelmora_add_screen_test(${name}): no zelmora::screen-check; the library was built without it")
  endif()
  get_filename_component(expect ${arg_EXPECT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(keys)
  if(DEFINED arg_KEYS_FILE)
    get_filename_component(file ${arg_KEYS_FILE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set(keys --keys-file ${file})
  elseif(DEFINED arg_KEYS)
    set(keys --keys ${arg_KEYS})
  endif()
  set(directory ${CMAKE_CURRENT_BINARY_DIR})
  if(arg_WORKING_DIRECTORY)
    set(directory ${arg_WORKING_DIRECTORY})
  endif()
  # A target name becomes its file, as add_test does it for a COMMAND's first word.
  list(POP_FRONT arg_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  add_test(NAME ${name}
    COMMAND $<TARGET_FILE:zelmora::screen-check> ${keys} ${expect} ${CMAKE_CURRENT_BINARY_DIR}/screen-tests/${name} -- ${program} ${arg_COMMAND}
    WORKING_DIRECTORY ${directory})
endfunction()
