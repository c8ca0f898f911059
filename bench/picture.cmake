# The whole picture of a redraw: on the raster canvas (goal ≤ 2 ms median in Release) and on
# the recording canvas (the drawing procedures alone, no pixels).
add_executable(lumira_bench_picture ${CMAKE_CURRENT_LIST_DIR}/picture/picture_bench.cpp)
target_link_libraries(lumira_bench_picture PRIVATE lumira_program lumira_raster Qt6::Gui benchmark::benchmark)
