# The main window TForm1 (Qt Widgets) and the program lumira.
find_package(Qt6 REQUIRED COMPONENTS Widgets Svg PrintSupport)

add_library(lumira_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_boxes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenario_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/entry_steps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/instant_overlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spectrum_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/explore_commands.cpp
)
target_include_directories(lumira_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(lumira_window PUBLIC lumira_raster lumira_painter lumira_program Qt6::Widgets Qt6::Svg Qt6::PrintSupport)

add_executable(lumira ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(lumira PRIVATE lumira_window)
target_compile_definitions(lumira PRIVATE LUMIRA_VERSION="${PROJECT_VERSION}")
