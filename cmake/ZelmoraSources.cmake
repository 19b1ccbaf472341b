# The library's sources are globbed; this keeps a stray file from being compiled
# unnoticed: configuring fails on a .cpp with no code or outside a known folder.

# The folders of the library's floors (ARCHITECTURE.md) and the platform.
set(ZELMORA_SOURCE_FOLDERS core text sprite palette mouse imagefile vscreen system platform)

# root: the library's folder (zelmora/ of the tree); sources: its .cpp files.
function(zelmora_check_sources root sources)
  foreach(source ${sources})
    file(RELATIVE_PATH relative ${root} ${source})
    string(REGEX MATCH "^[^/]+/" folder "${relative}")
    string(REGEX REPLACE "/$" "" folder "${folder}")
    if(NOT folder IN_LIST ZELMORA_SOURCE_FOLDERS)
      message(FATAL_ERROR "zelmora/${relative}: a source outside the library's folders (${ZELMORA_SOURCE_FOLDERS})")
    endif()
    file(READ ${source} text)
    # Comments and blanks are no code.
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(STRIP "${text}" text)
    if(text STREQUAL "")
      message(FATAL_ERROR "zelmora/${relative}: an empty source; remove it or give it its code")
    endif()
  endforeach()
endfunction()
