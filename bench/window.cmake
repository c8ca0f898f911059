# The window under the offscreen platform: start to the first complete picture with peak RSS
# (window_startup_bench, one process per measurement, medians by window/startup.sh), and an
# accepted entry to the redrawn picture (window_bench, Google Benchmark).
if(TARGET lumira_window)
  add_executable(window_startup_bench ${CMAKE_CURRENT_LIST_DIR}/window/startup_bench.cpp)
  target_link_libraries(window_startup_bench PRIVATE lumira_window)
  add_executable(window_bench ${CMAKE_CURRENT_LIST_DIR}/window/window_bench.cpp)
  target_link_libraries(window_bench PRIVATE lumira_window benchmark::benchmark)
endif()
