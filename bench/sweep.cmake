# The result against a parameter: a view's 1 000 points computed and drawn, the CSV's rows
# (lumira_bench_sweep, Google Benchmark, offscreen platform).
add_executable(lumira_bench_sweep ${CMAKE_CURRENT_LIST_DIR}/sweep/sweep_bench.cpp)
target_link_libraries(lumira_bench_sweep PRIVATE lumira_raster lumira_diagrams benchmark::benchmark)
