# The version of both programs comes from project() alone. It is written into
# one generated source of the core; configure_file rewrites that file
# only when the text changes, so a new version recompiles it and nothing else.
configure_file(${PROJECT_SOURCE_DIR}/src/core/version.cc.in
               ${PROJECT_BINARY_DIR}/generated/version.cc @ONLY)
target_sources(tintor2_core PRIVATE ${PROJECT_BINARY_DIR}/generated/version.cc)
