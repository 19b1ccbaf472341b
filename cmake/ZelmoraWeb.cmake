# The web build (emscripten): a program becomes a page of the site in
# ${ZELMORA_WEB_SITE}/PAGE/: its script, wasm and data files beside an index.html
# made from zelmora/platform/web/page.html.
set(ZELMORA_WEB_SITE ${PROJECT_BINARY_DIR}/site CACHE PATH "Folder of the web pages")

# zelmora_web_page(TARGET PAGE name [DATA file...]): TARGET's page is PAGE; the DATA
# files lie in the program's working folder under their own names.
function(zelmora_web_page target)
  if(NOT EMSCRIPTEN)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PAGE" "DATA")
  set(dir ${ZELMORA_WEB_SITE}/${arg_PAGE})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir} OUTPUT_NAME ${arg_PAGE} SUFFIX .js)
  foreach(file ${arg_DATA})
    get_filename_component(name ${file} NAME)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${file}@/${name}")
  endforeach()
  # The page's script is linked in as --pre-js, which the linker rule does not know of.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${arg_DATA}
    ${PROJECT_SOURCE_DIR}/zelmora/platform/web/page.js)
  set(PAGE_TITLE ${arg_PAGE})
  set(PAGE_SCRIPT ${arg_PAGE}.js)
  configure_file(${PROJECT_SOURCE_DIR}/zelmora/platform/web/page.html ${dir}/index.html @ONLY)
endfunction()
