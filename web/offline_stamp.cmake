# Writes DIR/sw.js from TEMPLATE with the build's name: a hash of the files it keeps offline,
# so any change of the page makes a new worker, which replaces the old build's cache.
#   cmake -DDIR=build/web -DTEMPLATE=web/sw.js.in -P web/offline_stamp.cmake
# The files the served page loads; not lumira-wasm.js, which only a page opened from the disk
# reads (where no worker runs), nor the PNG icons, which a browser keeps itself for an installed
# page: each would be downloaded at the first visit for nothing (the module as text is larger
# than the rest of the page together).
set(files index.html lumira.css lumira.js lumira.wasm manifest.webmanifest icon.svg)
set(sums "")
set(LUMIRA_FILES "")
foreach(f IN LISTS files)
  if(NOT EXISTS ${DIR}/${f})
    message(FATAL_ERROR "offline_stamp: ${DIR}/${f} is missing")
  endif()
  file(SHA256 ${DIR}/${f} sum)
  string(APPEND sums "${sum} ${f}\n")
  if(LUMIRA_FILES)
    string(APPEND LUMIRA_FILES ", ")
  endif()
  string(APPEND LUMIRA_FILES "'${f}'")
endforeach()
string(SHA256 LUMIRA_BUILD "${sums}")
string(SUBSTRING ${LUMIRA_BUILD} 0 16 LUMIRA_BUILD)
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)
