# Compile and link options of every target of the WebAssembly build (core included).
# Faults of checked arithmetic are C++ exceptions: without exception support a throw aborts.
# WebAssembly's own exceptions (Chromium and Node both have them) rather than emscripten's
# JavaScript ones: a fifth smaller page, since no call needs a JavaScript wrapper to catch.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Sized for its download: -Oz over MinSizeRel's -Os, and the whole program optimised at its link
# (-flto with -Oz at the link, where the code is generated), which drops what no export reaches:
# 13 % of the module, 11 % gzipped.
add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)
# Boost without std::locale and its streams, which brought libc++'s locales into the page (a
# twelfth of its module): lexical_cast of integers in the C locale (the only one the page has),
# and a rounding error of boost::math reported through errno instead of a message formatted by
# a stream (the one caller, cpp_bin_float's assignment from a binary float, truncates values
# below 2^31, which cannot fail).
add_compile_definitions(BOOST_LEXICAL_CAST_ASSUME_C_LOCALE BOOST_MATH_ROUNDING_ERROR_POLICY=errno_on_error)
# Nor the signatures of the functions that throw, which Boost's exceptions carry for a report
# the page never shows (8 KB of text).
add_compile_definitions(BOOST_DISABLE_CURRENT_FUNCTION)
# emscripten's small allocator: 8 KB less than dlmalloc, and no step of the page is slower with it.
add_link_options(-sMALLOC=emmalloc)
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
