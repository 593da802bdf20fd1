# One set of warnings for every target built from the project's sources:
# products, tests, fuzzers and benches alike, fatal with TINTOR2_WERROR (as
# in CI), in the native and the emscripten builds. Each target links it; the
# native build's configure holds every target to that. Libraries from
# elsewhere (GoogleTest built from source) keep their own.
option(TINTOR2_WERROR "Treat compiler warnings as errors" OFF)
add_library(tintor2_warnings INTERFACE)
target_compile_options(tintor2_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  $<$<BOOL:${TINTOR2_WERROR}>:-Werror>)
if(EMSCRIPTEN)
  # wasm's 32-bit size_t would also flag every 64-bit file offset narrowed
  # to an index, which the page's small data never reaches.
  target_compile_options(tintor2_warnings INTERFACE -Wno-shorten-64-to-32)
endif()
