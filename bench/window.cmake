# The window under the offscreen platform: start to the first complete picture with peak RSS
# (lumira_bench_startup, one process per measurement, medians by window/startup.sh), and an
# accepted entry to the redrawn picture (lumira_bench_window, Google Benchmark).
add_executable(lumira_bench_startup ${CMAKE_CURRENT_LIST_DIR}/window/startup_bench.cpp)
target_link_libraries(lumira_bench_startup PRIVATE lumira_window)
add_executable(lumira_bench_window ${CMAKE_CURRENT_LIST_DIR}/window/window_bench.cpp)
target_link_libraries(lumira_bench_window PRIVATE lumira_window benchmark::benchmark)
