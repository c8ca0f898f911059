# Exercise benchmarks: 100 checked variants with their CSV and Moodle XML.
add_executable(lumira_bench_exercise ${CMAKE_CURRENT_LIST_DIR}/exercise/sheets_bench.cpp)
target_link_libraries(lumira_bench_exercise PRIVATE lumira_exercise benchmark::benchmark_main)
