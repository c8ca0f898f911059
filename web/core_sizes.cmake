# The core's sizes that the page's files and scripts need before its WebAssembly runs: the
# client area (diagrams/client_area.h) and the spectrum's picture (diagrams/spectrum.h), read
# from the headers. Included, it sets client_width, client_height, spectrum_width and
# spectrum_height (control_html.cmake fills the page and its style sheet with them); run with
# -DJS_OUT=file, it writes them as the script Module.lumiraSizes, a --pre-js of the page.
function(lumira_core_size header name)
  file(STRINGS "${header}" line REGEX "constexpr int ${name} = [0-9]+")
  if(NOT line MATCHES "${name} = ([0-9]+)")
    message(FATAL_ERROR "${header}: no ${name}")
  endif()
  set(${name} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
get_filename_component(lumira_source_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
lumira_core_size("${lumira_source_dir}/diagrams/client_area.h" client_width)
lumira_core_size("${lumira_source_dir}/diagrams/client_area.h" client_height)
lumira_core_size("${lumira_source_dir}/diagrams/spectrum.h" spectrum_width)
lumira_core_size("${lumira_source_dir}/diagrams/spectrum.h" spectrum_height)

if(DEFINED JS_OUT)
  file(WRITE "${JS_OUT}.new"
    "// The core's sizes (diagrams/client_area.h, diagrams/spectrum.h), written by the build\n"
    "// (web/core_sizes.cmake): the scripts lay out and size their canvases before the core runs.\n"
    "Module.lumiraSizes = Object.freeze({ clientWidth: ${client_width}, clientHeight: ${client_height}, "
    "spectrumWidth: ${spectrum_width}, spectrumHeight: ${spectrum_height} });\n")
  file(COPY_FILE "${JS_OUT}.new" "${JS_OUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${JS_OUT}.new")
endif()
