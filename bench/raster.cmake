# A whole picture's worth of canvas calls on the raster canvas (offscreen platform).
if(TARGET lumira_raster)
  add_executable(raster_bench ${CMAKE_CURRENT_LIST_DIR}/raster_bench.cpp)
  target_link_libraries(raster_bench PRIVATE lumira_raster benchmark::benchmark)
endif()
