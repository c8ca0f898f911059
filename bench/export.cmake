# The painter canvas at scale 2, SVG and PDF export, and a zoom step of the window (offscreen).
add_executable(lumira_bench_export ${CMAKE_CURRENT_LIST_DIR}/export/export_bench.cpp)
target_link_libraries(lumira_bench_export PRIVATE lumira_window benchmark::benchmark)
