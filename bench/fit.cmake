# Fit benchmarks: a least-squares fit of 10 000 points, the reading of a 1 MB CSV.
add_executable(lumira_bench_fit ${CMAKE_CURRENT_LIST_DIR}/fit/fit_bench.cpp)
target_link_libraries(lumira_bench_fit PRIVATE lumira_fit benchmark::benchmark_main)
