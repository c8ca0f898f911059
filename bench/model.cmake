# Model benchmarks: the whole analysis, the 641-sample scan of the characteristic, one entry check.
add_executable(lumira_bench_model ${CMAKE_CURRENT_LIST_DIR}/model/analysis_bench.cpp)
target_link_libraries(lumira_bench_model PRIVATE lumira_model benchmark::benchmark_main)
