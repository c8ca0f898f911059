# Compile and link options of every target of the WebAssembly build (core included).
# Faults of checked arithmetic are C++ exceptions: without -fexceptions a throw aborts.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The page's own tests (Node and headless Chromium) are registered from web/tests.
if(PROJECT_IS_TOP_LEVEL)
  enable_testing()
endif()
