# cmake -DTEMPLATE=page.html.in -DSCRIPT=page.js -DOUTPUT=page.html -P inline_page.cmake
# Puts the program's script (its wasm and data inside) into the page, so the page is one file.
file(READ ${TEMPLATE} page)
file(READ ${SCRIPT} script)
# The script must not end its own element early, nor start an HTML comment in it.
string(REPLACE "</script" "<\\/script" script "${script}")
string(REPLACE "<!--" "<\\!--" script "${script}")
string(REPLACE "/*ZELMORA_PAGE_SCRIPT*/" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
