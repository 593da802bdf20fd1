# The floors both toolchains build, described once: the native build (every
# floor) and the page's emscripten build (cmake/page-wasm: the platform, the
# core and the page) include this file after Warnings.cmake and
# FastFloat.cmake.
cmake_path(SET TINTOR2_SOURCE_DIR NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/..)

# Platform files are chosen by the platform: a -win32 file on Windows, a
# -posix file elsewhere; files with neither suffix serve both. The same holds
# for their tests (files-posix_test.cc). emscripten's POSIX emulation serves the
# -posix files the core reads and writes through; their tests are for a
# real system, not for Node.
if(WIN32)
  set(TINTOR2_OTHER_PLATFORM_FILES "-posix(_test)?\\.cc$")
elseif(EMSCRIPTEN)
  set(TINTOR2_OTHER_PLATFORM_FILES "-win32(_test)?\\.cc$|-posix_test\\.cc$")
else()
  set(TINTOR2_OTHER_PLATFORM_FILES "-win32(_test)?\\.cc$")
endif()

# Each floor is one library; its sources are the .cc files beside its headers,
# less the tests, the entry points (main.cc, the page's -wasm.cc exports) and
# the other platform's files.
function(tintor2_floor name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${TINTOR2_SOURCE_DIR}/${dir}/*.cc)
  list(FILTER sources EXCLUDE REGEX "_test\\.cc$|/main\\.cc$|-wasm\\.cc$|${TINTOR2_OTHER_PLATFORM_FILES}")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${TINTOR2_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN} PRIVATE tintor2_warnings)
endfunction()

# The unit tests of one directory: every *_test.cc there for this platform,
# in one runner, made only where there are some. Under emscripten the runner
# is a Node program that reaches the real file system, for the tests'
# scratch directories.
function(tintor2_test_runner name dir library)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cc)
  list(FILTER tests EXCLUDE REGEX "${TINTOR2_OTHER_PLATFORM_FILES}")
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests})
  target_link_libraries(${name} PRIVATE ${library} tintor2_warnings GTest::gtest GTest::gtest_main)
  # The committed fuzz seeds, which the tests decode so that no seed goes
  # stale when a format changes.
  target_compile_definitions(${name} PRIVATE TINTOR2_FUZZ_CORPUS="${TINTOR2_SOURCE_DIR}/fuzz/corpus")
  if(EMSCRIPTEN)
    # The tests index with the native build's types in mind.
    target_compile_options(${name} PRIVATE -Wno-sign-conversion)
    target_link_options(${name} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                        -sSINGLE_FILE=1 -sENVIRONMENT=node)
  endif()
endfunction()

tintor2_floor(tintor2_platform src/platform)
if(WIN32)
  # The positioned write goes through the native API (NtWriteFile).
  target_link_libraries(tintor2_platform PUBLIC ntdll)
endif()
tintor2_floor(tintor2_core src/core tintor2_platform)
# The engine's colour arithmetic is reproduced operation by operation: no
# multiply and add may fuse into one differently rounded step.
set_source_files_properties(${TINTOR2_SOURCE_DIR}/src/core/engine_translation.cc
                            PROPERTIES COMPILE_OPTIONS -ffp-contract=off)
target_link_libraries(tintor2_core PRIVATE tintor2_fast_float)
tintor2_floor(tintor2_page src/page tintor2_core)
