# Where `cmake --install` puts Softbound and how CPack wraps it as a Debian package.
#   bin/softbound, bin/softbound-editor   launchers that make and use the player's own run folder
#   lib/softbound/game, lib/softbound/editor   the programs, started by the launchers only
#   share/softbound/   bmps/, levels/, fonts/ and the default .ini files, as the run folder holds them
#   share/applications/, share/icons/hicolor/   the desktop entries and the icon
set(SOFTBOUND_INSTALL_BINDIR bin CACHE STRING "Launchers, relative to the install prefix")
set(SOFTBOUND_INSTALL_PROGRAMDIR lib/softbound CACHE STRING "The programs, relative to the install prefix")
set(SOFTBOUND_INSTALL_DATADIR share/softbound CACHE STRING "The shipped data, relative to the install prefix")

# The programs of this build: the editor only where its target exists.
set(programs game)
if(TARGET editor)
  list(APPEND programs editor)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION ${SOFTBOUND_INSTALL_PROGRAMDIR})

# The launcher finds the data and the programs relative to its own place, so an unpacked package
# (dpkg -x) runs wherever it lands.
file(RELATIVE_PATH launcher_to_prefix /prefix/${SOFTBOUND_INSTALL_BINDIR} /prefix)
set(launcher_to_prefix "${launcher_to_prefix}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/softbound.in ${CMAKE_BINARY_DIR}/packaging/softbound @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/softbound DESTINATION ${SOFTBOUND_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/softbound.desktop DESTINATION share/applications)
if(TARGET editor)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/softbound DESTINATION ${SOFTBOUND_INSTALL_BINDIR}
          RENAME softbound-editor)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/softbound-editor.desktop DESTINATION share/applications)
endif()
install(DIRECTORY ${ICON_DIR}/hicolor DESTINATION share/icons)

# Shipped data. The pictures come from the build's run folder (drawn by the art generator) without a
# developer's own bmps/custom; the levels and .ini files come from the sources, so nothing a developer
# played or saved in build/run is shipped.
install(DIRECTORY ${RUN_DIR}/bmps DESTINATION ${SOFTBOUND_INSTALL_DATADIR} PATTERN custom EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/levels DESTINATION ${SOFTBOUND_INSTALL_DATADIR})
file(GLOB default_inis ${CMAKE_SOURCE_DIR}/data/*.ini)
install(FILES ${default_inis} DESTINATION ${SOFTBOUND_INSTALL_DATADIR})

# fonts/ links to the system's fonts (the package depends on their packages) rather than copying them.
set(font_links ${CMAKE_BINARY_DIR}/packaging/fonts)
file(MAKE_DIRECTORY ${font_links})
foreach(font comfortaa/Comfortaa-Bold.ttf dejavu/DejaVuSans-Bold.ttf)
  get_filename_component(name ${font} NAME)
  file(CREATE_LINK /usr/share/fonts/truetype/${font} ${font_links}/${name} SYMBOLIC)
endforeach()
install(DIRECTORY ${font_links} DESTINATION ${SOFTBOUND_INSTALL_DATADIR})

# ---- the Debian package: softbound_<version>_amd64.deb ------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME softbound)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Softbound developers <softbound@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player physics puzzle-platformer with a level editor")
set(CPACK_PACKAGE_DESCRIPTION
    "Two players roll soft squares through levels of boxes, water, liquids, portals and lights.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link come from dpkg-shlibdeps where it is installed (dpkg-dev); the same
# list, as it reads for this code on Debian 12, is written out for machines without it.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
set(font_depends "fonts-comfortaa | fonts-dejavu-core")
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${font_depends}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34), libgcc-s1 (>= 3.0), libsdl2-2.0-0 (>= 2.0.18), \
libsdl2-ttf-2.0-0 (>= 2.0.15), libstdc++6 (>= 11), ${font_depends}")
  # A sanitizer build (the tests package their own build) also needs the sanitizers' runtimes.
  if(SOFTBOUND_SANITIZE)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libasan8, libubsan1")
  endif()
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package test packs this build itself, so everything the package holds must be built first.
if(TARGET package_tests)
  add_dependencies(package_tests ${programs} icons)
  target_compile_definitions(package_tests PRIVATE SOFTBOUND_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                                   SOFTBOUND_VERSION="${PROJECT_VERSION}")
endif()
