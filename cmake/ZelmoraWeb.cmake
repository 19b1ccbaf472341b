# The web build (emscripten): a program becomes a page of the site in
# ${ZELMORA_WEB_SITE}/PAGE/: its script, wasm and data files beside an index.html
# made from the page template; or, with SINGLE_FILE, the one file
# ${ZELMORA_WEB_SITE}/PAGE.html holding all of them. The page's files come from
# beside this file when the package is installed, else from the source tree.
set(ZELMORA_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder of the web pages")

# zelmora_web_page(TARGET [PAGE name] [SINGLE_FILE] [DATA file...]): TARGET's page is
# PAGE (the target's name by default); the DATA files lie in the program's working
# folder under their own names. ZELMORA_WEB_HOME, when set, is the address the
# page's bar links back to.
function(zelmora_web_page target)
  if(NOT EMSCRIPTEN)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "SINGLE_FILE" "PAGE" "DATA")
  set(page ${target})
  if(arg_PAGE)
    set(page ${arg_PAGE})
  endif()
  set(web ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/web)
  if(NOT EXISTS ${web}/page.html)
    set(web ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../zelmora/platform/web)
  endif()

  set(data_option --preload-file)
  set(PAGE_DATA ${page}.data)
  set(dir ${ZELMORA_WEB_SITE}/${page})
  if(arg_SINGLE_FILE)
    # Inside the script, which goes inside the page: nothing is fetched, so file:// works.
    set(data_option --embed-file)
    set(PAGE_DATA "")
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${page}-page)
    target_link_options(${target} PRIVATE -sSINGLE_FILE=1)
  endif()
  if(NOT arg_DATA)
    set(PAGE_DATA "")
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir} OUTPUT_NAME ${page} SUFFIX .js)
  # The page's scripts are linked in as --pre-js and --extern-pre-js, which the linker rule does not know of.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/page.js ${web}/data_check.js)
  foreach(file ${arg_DATA})
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name ${file} NAME)
    target_link_options(${target} PRIVATE "SHELL:${data_option} ${file}@/${name}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${file})
  endforeach()

  set(PAGE_TITLE ${page})
  set(PAGE_LINKS "")
  if(DEFINED ZELMORA_WEB_HOME)
    set(PAGE_LINKS "<a href=\"${ZELMORA_WEB_HOME}\">ZELMORA</a> &middot; ")
  endif()
  if(arg_SINGLE_FILE)
    set(PAGE_SCRIPT "")
    set(PAGE_INLINE "<script>/*ZELMORA_PAGE_SCRIPT*/</script>")
    configure_file(${web}/page.html ${dir}/page.html.in @ONLY)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${dir}/page.html.in -DSCRIPT=${dir}/${page}.js
              -DOUTPUT=${ZELMORA_WEB_SITE}/${page}.html -P ${web}/inline_page.cmake
      COMMENT "Writing the single-file page ${ZELMORA_WEB_SITE}/${page}.html")
  else()
    set(PAGE_SCRIPT ${page}.js)
    set(PAGE_INLINE "")
    configure_file(${web}/page.html ${dir}/index.html @ONLY)
  endif()
endfunction()
