# Stepping a field to the redrawn picture and spectrum, and one move of the construction that
# follows the mouse (lumira_bench_explore, Google Benchmark, offscreen platform).
add_executable(lumira_bench_explore ${CMAKE_CURRENT_LIST_DIR}/window/explore_bench.cpp)
target_link_libraries(lumira_bench_explore PRIVATE lumira_window benchmark::benchmark)
