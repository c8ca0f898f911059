# The shared-mime-info package file, installed into an empty MIME database: it must build
# without a complaint, map *.lumira to the scenario type (a kind of JSON), and the desktop
# entry must declare that type so that the desktop opens such files with the program.
# cmake -DUPDATE_MIME_DATABASE=… -DMIME_XML=… -DDESKTOP=… -DWORK=… -P check_mime.cmake
# The database is WORK/mime, and WORK is named as the data home, so that the tool has nothing
# to note but what it finds wrong in the file.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/mime/packages)
file(COPY ${MIME_XML} DESTINATION ${WORK}/mime/packages)
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK} ${UPDATE_MIME_DATABASE} ${WORK}/mime
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "update-mime-database failed (${rc}): ${out}${err}")
endif()
file(READ ${WORK}/mime/globs2 globs)
if(NOT globs MATCHES "\n[0-9]+:application/x-lumira\\+json:\\*\\.lumira\n")
  message(FATAL_ERROR "*.lumira is not mapped to application/x-lumira+json:\n${globs}")
endif()
file(READ ${WORK}/mime/subclasses subclasses)
if(NOT subclasses MATCHES "application/x-lumira\\+json application/json")
  message(FATAL_ERROR "the scenario type is no kind of JSON:\n${subclasses}")
endif()
file(READ ${DESKTOP} desktop)
if(NOT desktop MATCHES "\nMimeType=application/x-lumira\\+json;\n" OR NOT desktop MATCHES "\nExec=lumira %f\n")
  message(FATAL_ERROR "the desktop entry does not open application/x-lumira+json files")
endif()
file(REMOVE_RECURSE ${WORK})
