# Writes lumira-wasm.js (OUT): the page's WebAssembly (WASM) gzipped, as base64 text in a script,
# for a page opened from the disk, where the browser fetches no file (web/core_loader.js reads
# it and unpacks it with the browser's DecompressionStream). Gzipped, the text is two fifths of
# the module's size as it is.
#   cmake -DGZIP=gzip -DBASE64=base64 -DWASM=build/web/lumira.wasm -DOUT=build/web/lumira-wasm.js -P web/wasm_script.cmake
set(packed ${OUT}.gz)
execute_process(COMMAND ${GZIP} -9 -n -c ${WASM} OUTPUT_FILE ${packed} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wasm_script: ${WASM} not gzipped")
endif()
execute_process(COMMAND ${BASE64} -w 0 ${packed} OUTPUT_VARIABLE text RESULT_VARIABLE failed)
file(REMOVE ${packed})
if(failed OR text STREQUAL "")
  message(FATAL_ERROR "wasm_script: ${WASM} not read")
endif()
file(WRITE ${OUT} "// lumira.wasm gzipped, as text, for the page opened from the disk (written by the build).\nwindow.lumiraWasm = '${text}';\n")
