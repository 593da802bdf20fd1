# fast_float reads decimal numbers, correctly rounded, where a standard
# library lacks floating-point from_chars. It is header-only: in a cross
# build (Windows, WebAssembly) the host's copy serves the target, alone on
# the include path.
find_path(TINTOR2_FAST_FLOAT_INCLUDE fast_float/fast_float.h PATHS /usr/include
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(tintor2_fast_float INTERFACE)
if(CMAKE_CROSSCOMPILING)
  file(COPY ${TINTOR2_FAST_FLOAT_INCLUDE}/fast_float DESTINATION ${PROJECT_BINARY_DIR}/host-headers)
  target_include_directories(tintor2_fast_float SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/host-headers)
else()
  target_include_directories(tintor2_fast_float SYSTEM INTERFACE ${TINTOR2_FAST_FLOAT_INCLUDE})
endif()
