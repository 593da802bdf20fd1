# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads), the
# tests run under wine:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TINTOR2_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TINTOR2_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TINTOR2_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TINTOR2_MINGW_PREFIX}-windres)

# Libraries and headers of the target only; programs of the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TINTOR2_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian keeps wine64 in its wine library folder, off PATH.
find_program(TINTOR2_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(TINTOR2_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TINTOR2_WINE64})
endif()
