# A whole picture's worth of canvas calls on the raster canvas (offscreen platform), without
# the drawing procedures: the rasteriser alone. The real picture is in picture.cmake.
add_executable(lumira_bench_raster ${CMAKE_CURRENT_LIST_DIR}/raster/raster_bench.cpp)
target_link_libraries(lumira_bench_raster PRIVATE lumira_raster benchmark::benchmark)
