# lumira-cli: the analysis on the command line. Links the model only, never Qt.
add_executable(lumira-cli
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analyse.cpp
)
target_link_libraries(lumira-cli PRIVATE lumira_model)
