# The Windows download: tintor2-VERSION-win64.zip with both programs, the
# README as text and the license, made by CPack's ZIP generator
# (tools/build-windows).
install(TARGETS tintor2 RUNTIME DESTINATION .)
if(TARGET tintor2-table)
  install(TARGETS tintor2-table RUNTIME DESTINATION .)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt)
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION . RENAME COPYING.txt)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tintor2)
set(CPACK_PACKAGE_FILE_NAME tintor2-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
