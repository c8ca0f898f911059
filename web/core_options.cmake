# Compile and link options of every target of the WebAssembly build (core included).
# Faults of checked arithmetic are C++ exceptions: without exception support a throw aborts.
# WebAssembly's own exceptions (Chromium and Node both have them) rather than emscripten's
# JavaScript ones: a fifth smaller page, since no call needs a JavaScript wrapper to catch.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# The curves' points in double where that stays within a pixel (diagrams/curve_points.h):
# WebAssembly has no extended arithmetic in hardware.
add_compile_definitions(LUMIRA_CURVES_IN_DOUBLE=1)
# The page's own tests (Node and headless Chromium) are registered from web/tests.
if(PROJECT_IS_TOP_LEVEL)
  enable_testing()
endif()

# nlohmann-json for the scenario reader: Debian's header-only package, seen through a folder of
# its own so that no other host header reaches the WebAssembly build.
find_path(LUMIRA_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/host-json)
file(CREATE_LINK ${LUMIRA_NLOHMANN_DIR}/nlohmann ${PROJECT_BINARY_DIR}/host-json/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${PROJECT_BINARY_DIR}/host-json)
set(nlohmann_json_FOUND TRUE)

# Boost.Multiprecision (header-only) for the exact rounding of the printed numbers, seen the same
# way: a folder holding only the boost headers.
find_path(LUMIRA_BOOST_DIR boost/multiprecision/cpp_int.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/host-boost)
file(CREATE_LINK ${LUMIRA_BOOST_DIR}/boost ${PROJECT_BINARY_DIR}/host-boost/boost SYMBOLIC)
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers INTERFACE ${PROJECT_BINARY_DIR}/host-boost)
