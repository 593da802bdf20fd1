# Packages: a Debian package (cpack -G DEB in the build tree) and a source
# tarball (cpack --config CPackSourceConfig.cmake). Debian's own layout (man
# pages compressed, the copyright file and changelog in place of COPYING) is
# made in the package's staging tree by cmake/DebianStaging.cmake, so that
# cmake --install keeps the plain layout.
#
# A Windows build packs a zip instead (tools/build-windows).

set(TINTOR2_PACKAGE_CONTACT
    "TINTOR2 maintainers <maintainers@users.noreply.c-seed-3a37dbfa.example>"
    CACHE STRING "Maintainer of the Debian package: name <address>")

set(CPACK_PACKAGE_NAME tintor2)
set(CPACK_PACKAGE_VENDOR "TINTOR2 maintainers")
set(CPACK_PACKAGE_CONTACT "${TINTOR2_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "recolor the player sprites of DOOM and DOOM II")
set(CPACK_PACKAGE_DESCRIPTION
    "tintor2 changes the colors of the player's sprites inside the game data file
of DOOM (doom.wad) or DOOM II (doom2.wad) in place, from a pixel table
play.dat: one chosen palette index, a two-tone camouflage pattern, or the
original colors back, over the whole body or sparing the suit. It is a
faithful rebuild of a DOS console tool, with its command line and its
keyboard dialogue.

tintor2-table builds, checks and previews pixel tables for any game data
file, and recolors the player safely: in place only once the table is known
to fit, or into a PWAD loaded on top of the untouched game data file, with
maps that keep the sprites' shading.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  # tools/build-windows: the zip of the programs and their documents.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME tintor2-${PROJECT_VERSION}-win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianStaging.cmake)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The page's launcher opens it in the desktop's browser.
if(TINTOR2_EVERYONE_PAGE)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "freedoom | game-data-packager, chocolate-doom | doom-engine")
set(CPACK_TINTOR2_SOURCE_DIR ${PROJECT_SOURCE_DIR})

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME tintor2-${PROJECT_VERSION})
# What .gitignore names, and git's own data. The patterns meet whole paths,
# so the tree's own folders are anchored at it: a tree that lies under a
# folder named like build-x/ or out/ still packs every file.
string(REGEX REPLACE "([][^$.*+?()|])" "\\\\\\\\\\1" tintor2_source_root "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
    "/\\\\.git/" "/\\\\.git$" "/__pycache__/" "\\\\.pyc$" "~$" "\\\\.swp$"
    "^${tintor2_source_root}/(build[^/]*|out|\\\\.cache)/"
    "^${tintor2_source_root}/(crash|leak|oom|timeout|slow-unit)-"
    "^${tintor2_source_root}/compile_commands\\\\.json$"
    "^${tintor2_source_root}/tests/page/node_modules/")

include(CPack)
