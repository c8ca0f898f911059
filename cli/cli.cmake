# What analyse and the renderer share: the parameter and drive options. No Qt.
add_library(lumira_cli_options STATIC ${CMAKE_CURRENT_LIST_DIR}/parameter_options.cpp)
target_link_libraries(lumira_cli_options PUBLIC lumira_model)
target_include_directories(lumira_cli_options PUBLIC ${CMAKE_CURRENT_LIST_DIR})

# lumira-cli: the analysis on the command line. Links the model only, never Qt.
add_executable(lumira-cli
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analyse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/samples.cpp
)
target_link_libraries(lumira-cli PRIVATE lumira_cli_options lumira_diagrams)
