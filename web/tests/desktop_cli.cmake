# Builds lumira-cli in the desktop's ci build (configured first if need be), so that the page's
# exports can be compared with it; a lumira-cli given from elsewhere only has to exist.
#   cmake -DSOURCE=<project> -DCLI=<lumira-cli> -DDEFAULT_CLI=<ci build's lumira-cli> -P desktop_cli.cmake
if(NOT CLI STREQUAL DEFAULT_CLI)
  if(NOT EXISTS ${CLI})
    message(FATAL_ERROR "lumira-cli not found: ${CLI}")
  endif()
  return()
endif()
if(NOT EXISTS ${SOURCE}/build/ci/CMakeCache.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} --preset ci WORKING_DIRECTORY ${SOURCE} COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND nice ${CMAKE_COMMAND} --build --preset ci -j2 --target lumira-cli
                WORKING_DIRECTORY ${SOURCE} COMMAND_ERROR_IS_FATAL ANY)
