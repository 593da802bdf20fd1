# The recolor page of `tintor2-table page`: the core compiled to WebAssembly
# by emscripten in an external project (cmake/page-wasm, a second
# toolchain), then the page's template, styles, script and that module
# composed into one HTML shell that is embedded in the companion as a
# generated source. The same shell serves every target, the Windows cross
# build included. Without emscripten the companion is built without the page
# and says so when asked for one.
set(TINTOR2_PAGE AUTO CACHE STRING "Embed the recolor page, built with emscripten: AUTO, ON or OFF")
set_property(CACHE TINTOR2_PAGE PROPERTY STRINGS AUTO ON OFF)
set(TINTOR2_EMSCRIPTEN_TOOLCHAIN /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    CACHE FILEPATH "emscripten's CMake toolchain file")

set(TINTOR2_PAGE_BUILT OFF)
if(NOT TINTOR2_PAGE STREQUAL "OFF")
  find_program(TINTOR2_EMXX em++ NO_CMAKE_FIND_ROOT_PATH)
  if(TINTOR2_EMXX AND EXISTS ${TINTOR2_EMSCRIPTEN_TOOLCHAIN})
    set(TINTOR2_PAGE_BUILT ON)
  elseif(TINTOR2_PAGE STREQUAL "ON")
    message(FATAL_ERROR "TINTOR2_PAGE=ON needs emscripten (tools/install-deps --test installs it)")
  endif()
endif()

set(page_shell ${PROJECT_BINARY_DIR}/page_shell.cc)
set(page_template_dir ${PROJECT_SOURCE_DIR}/src/page/template)
set(page_embed ${CMAKE_COMMAND} -DTEMPLATE=${page_template_dir} -DOUTPUT=${page_shell}
    -P ${PROJECT_SOURCE_DIR}/cmake/EmbedPage.cmake)

if(NOT TINTOR2_PAGE_BUILT)
  message(STATUS "tintor2-table is built without the page (no emscripten)")
  execute_process(COMMAND ${page_embed} COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()

include(ExternalProject)
set(page_dir ${PROJECT_BINARY_DIR}/page-wasm)
set(page_module ${page_dir}/tintor2-page.js)
set(page_wasm ${page_dir}/tintor2-page.wasm)
# The core's tests for Node once per machine: the sanitizer and cross builds
# run the same wasm.
set(page_tests OFF)
if(TINTOR2_TESTS AND NOT CMAKE_CROSSCOMPILING AND NOT TINTOR2_SANITIZE)
  set(page_tests ON)
endif()
ExternalProject_Add(tintor2_page_wasm
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/page-wasm
  BINARY_DIR ${page_dir}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${TINTOR2_EMSCRIPTEN_TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release
             -DTINTOR2_WERROR=${TINTOR2_WERROR}
             -DTINTOR2_TESTS=${page_tests}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${page_module} ${page_wasm})

file(GLOB page_template CONFIGURE_DEPENDS ${page_template_dir}/*)
add_custom_command(OUTPUT ${page_shell}
  COMMAND ${CMAKE_COMMAND} -DMODULE=${page_module} -DWASM=${page_wasm} -DTEMPLATE=${page_template_dir}
          -DOUTPUT=${page_shell} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedPage.cmake
  DEPENDS tintor2_page_wasm ${page_module} ${page_wasm} ${page_template} ${PROJECT_SOURCE_DIR}/cmake/EmbedPage.cmake
  COMMENT "Embedding the recolor page")
# The companion, in its own directory, waits for the shell through this.
add_custom_target(tintor2_page_shell DEPENDS ${page_shell})

if(page_tests)
  find_program(TINTOR2_NODE NAMES node nodejs REQUIRED)
  foreach(floor core page)
    add_test(NAME wasm_${floor}_tests COMMAND ${TINTOR2_NODE} ${page_dir}/${floor}_tests.js)
  endforeach()
endif()
