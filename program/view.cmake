# The pure decisions of the shells' view, no toolkit: the start-up notes and the window's
# placement (startup), the zoom steps (zoom_steps). Shared by the window and the browser page.
add_library(lumira_startup STATIC
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom_steps.cpp
)
target_include_directories(lumira_startup PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(lumira_startup PUBLIC lumira_model)
