# GoogleTest for the unit tests. The host's copy is for the host: a cross
# build (Windows, WebAssembly) builds it from Debian's sources for the
# target, which names its targets GTest::gtest and GTest::gtest_main itself.
if(CMAKE_CROSSCOMPILING)
  set(TINTOR2_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for a cross build")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  if(EMSCRIPTEN)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  add_subdirectory(${TINTOR2_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()
