# What analyse and the renderer share: the parameter, drive, flag and scenario options. No Qt.
add_library(lumira_cli_options STATIC
  ${CMAKE_CURRENT_LIST_DIR}/parameter_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_options.cpp
)
target_link_libraries(lumira_cli_options PUBLIC lumira_model lumira_scenario)
target_include_directories(lumira_cli_options PUBLIC ${CMAKE_CURRENT_LIST_DIR})

# lumira-cli: the analysis on the command line. Links the model only, never Qt.
add_executable(lumira-cli
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analyse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenario_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/atomic_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/samples.cpp
)
target_link_libraries(lumira-cli PRIVATE lumira_cli_options lumira_diagrams)
# Installed, lumira-render is an internal helper in libexec; in the build tree it sits beside lumira-cli.
include(GNUInstallDirs)
file(RELATIVE_PATH lumira_render_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/lumira)
target_compile_definitions(lumira-cli PRIVATE LUMIRA_RENDER_INSTALLED_DIR="${lumira_render_from_bin}")
