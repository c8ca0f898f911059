# Writes lumira-wasm.js (OUT): the page's WebAssembly (WASM) as base64 text in a script, for a
# page opened from the disk, where the browser fetches no file (web/core_loader.js reads it).
#   cmake -DBASE64=base64 -DWASM=build/web/lumira.wasm -DOUT=build/web/lumira-wasm.js -P web/wasm_script.cmake
execute_process(COMMAND ${BASE64} -w 0 ${WASM} OUTPUT_VARIABLE text RESULT_VARIABLE failed)
if(failed OR text STREQUAL "")
  message(FATAL_ERROR "wasm_script: ${WASM} not read")
endif()
file(WRITE ${OUT} "// lumira.wasm as text, for the page opened from the disk (written by the build).\nwindow.lumiraWasm = '${text}';\n")
