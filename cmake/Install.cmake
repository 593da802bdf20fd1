# Install rules: the programs to bin, the manual pages to share/man/man1, the
# bash completions where bash-completion looks for them, the documents and the
# license to share/doc/tintor2. tintor2-demo-wad is a demo helper and stays in
# the build tree.

include(GNUInstallDirs)

# On Windows everything lies side by side in one folder, the documents as
# text files: what the zip of tools/build-windows holds.
if(WIN32)
  install(TARGETS tintor2 RUNTIME DESTINATION .)
  if(TARGET tintor2-table)
    install(TARGETS tintor2-table RUNTIME DESTINATION .)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/changes-from-dos.md DESTINATION .
          RENAME changes-from-dos.txt)
  install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION . RENAME COPYING.txt)
  return()
endif()

install(TARGETS tintor2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/tintor2.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# bash-completion loads a command's completion on first use from a file named
# like the command.
install(FILES ${PROJECT_SOURCE_DIR}/completion/tintor2.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tintor2)

if(TARGET tintor2-table)
  install(TARGETS tintor2-table RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/man/tintor2-table.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/tintor2-table.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tintor2-table)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/changes-from-dos.md
              ${PROJECT_SOURCE_DIR}/COPYING
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
