# Scenario benchmarks: reading and writing a file, and the largest file read before refusal.
add_executable(lumira_bench_scenario ${CMAKE_CURRENT_LIST_DIR}/scenario/scenario_bench.cpp)
target_link_libraries(lumira_bench_scenario PRIVATE lumira_scenario benchmark::benchmark_main)
