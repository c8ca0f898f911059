# A whole picture's worth of canvas calls on the raster canvas (offscreen platform); with the
# diagrams library also the real picture of a full redraw.
if(TARGET lumira_raster)
  add_executable(raster_bench ${CMAKE_CURRENT_LIST_DIR}/raster_bench.cpp)
  target_link_libraries(raster_bench PRIVATE lumira_raster benchmark::benchmark)
  if(TARGET lumira_diagrams)
    target_link_libraries(raster_bench PRIVATE lumira_diagrams)
    target_compile_definitions(raster_bench PRIVATE LUMIRA_BENCH_DIAGRAMS=1)
  endif()
endif()
