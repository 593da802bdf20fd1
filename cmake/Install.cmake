# Install rules: the programs to bin, the manual pages to share/man/man1, the
# bash completions where bash-completion looks for them, the documents and the
# license to share/doc/tintor2, the guides and pictures it links to
# share/doc/tintor2/docs. tintor2-demo-wad is a demo helper and stays in
# the build tree.

include(GNUInstallDirs)

# A text file with Windows line ends (CR LF), which every Windows editor
# shows as lines, into the install folder as `name`; CONFIGURE fills in
# @PROJECT_VERSION@. Written when CMake configures, and again when the
# source changes.
function(tintor2_install_windows_text source name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "CONFIGURE" "" "")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  if(arg_CONFIGURE)
    string(CONFIGURE "${text}" text @ONLY)
  endif()
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  set(output ${PROJECT_BINARY_DIR}/windows-texts/${name})
  file(WRITE ${output} "${text}")
  get_filename_component(folder ${name} DIRECTORY)
  if(NOT folder)
    set(folder .)
  endif()
  install(FILES ${output} DESTINATION ${folder})
endfunction()

# On Windows everything lies side by side in one folder, as the zip of
# tools/build-windows holds it: the programs, tintor2.cmd and the ready steps
# to double-click, the player's guide README.txt, the full manual and the
# license; docs/ beside them as the source holds it, so that every link of
# the manual reaches its picture or guide.
if(WIN32)
  install(TARGETS tintor2 RUNTIME DESTINATION .)
  if(TARGET tintor2-table)
    install(TARGETS tintor2-table RUNTIME DESTINATION .)
  endif()
  set(windows ${PROJECT_SOURCE_DIR}/packaging/windows)
  foreach(launcher tintor2 export-red export-blue undo-apply)
    tintor2_install_windows_text(${windows}/${launcher}.cmd ${launcher}.cmd)
  endforeach()
  tintor2_install_windows_text(${windows}/README.txt README.txt CONFIGURE)
  tintor2_install_windows_text(${PROJECT_SOURCE_DIR}/README.md MANUAL.txt)
  tintor2_install_windows_text(${PROJECT_SOURCE_DIR}/docs/changes-from-dos.md
                               changes-from-dos.txt)
  tintor2_install_windows_text(${PROJECT_SOURCE_DIR}/COPYING COPYING.txt)
  file(GLOB documents CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*)
  foreach(document ${documents})
    get_filename_component(name ${document} NAME)
    if(name MATCHES "\\.png$")
      install(FILES ${document} DESTINATION docs)
    else()
      tintor2_install_windows_text(${document} docs/${name})
    endif()
  endforeach()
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
# The guides and pictures the README links, where its links look for them.
file(GLOB documents CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*)
install(FILES ${documents} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
