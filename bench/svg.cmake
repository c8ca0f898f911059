# The whole picture of a redraw as an SVG document, without a toolkit.
if(TARGET lumira_program)
  add_executable(lumira_bench_svg ${CMAKE_CURRENT_LIST_DIR}/svg/svg_bench.cpp)
  target_link_libraries(lumira_bench_svg PRIVATE lumira_program benchmark::benchmark_main)
endif()
