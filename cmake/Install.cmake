# Installing like a Linux game, and the .deb. Under the prefix:
#   games/tumblerun                                    the executable
#   share/games/tumblerun/                             the assets (the game looks there from <prefix>/games/)
#   share/games/tumblerun/fonts/DejaVuSans.ttf         the interface font, carried with the game
#   share/applications/tumblerun.desktop               the menu entry
#   share/icons/hicolor/256x256/apps/tumblerun.png     its icon, painted at build time (packaging/IconPainter.cpp)
#   games/tumblerun-level                              the level tool
#   share/man/man6/tumblerun.6.gz, tumblerun-level.6.gz  their manual pages (packaging/*.6)
#   share/doc/tumblerun/copyright, changelog.gz        what a Debian package carries (packaging/)
# `cmake --install <build> --prefix P` installs; `cpack -G DEB` in the build folder makes the package.

set(tr_games_dir games)
set(tr_data_dir share/games/tumblerun)

install(TARGETS tumblerun RUNTIME DESTINATION ${tr_games_dir})  # the level tool: tools/CMakeLists.txt
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${tr_data_dir})
if(TR_DEJAVU_SANS_TTF)
  install(FILES ${TR_DEJAVU_SANS_TTF} DESTINATION ${tr_data_dir}/fonts RENAME DejaVuSans.ttf)
endif()

# The icon: a small program of ours paints it, so no binary image lives in the source tree.
add_executable(tumblerun_icon_painter ${PROJECT_SOURCE_DIR}/packaging/IconPainter.cpp)
target_link_libraries(tumblerun_icon_painter PRIVATE tr_render)
set(tr_icon_png ${CMAKE_BINARY_DIR}/packaging/tumblerun.png)
add_custom_command(OUTPUT ${tr_icon_png}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND tumblerun_icon_painter ${tr_icon_png} 256
  DEPENDS tumblerun_icon_painter
  COMMENT "Painting the game's icon"
  VERBATIM)
add_custom_target(tr_icon ALL DEPENDS ${tr_icon_png})
install(FILES ${tr_icon_png} DESTINATION share/icons/hicolor/256x256/apps)

# Manual pages and the changelog go compressed, as Debian keeps them (gzip -n: the same bytes every build).
set(tr_gzipped)
foreach(source tumblerun.6 tumblerun-level.6 changelog)
  set(out ${CMAKE_BINARY_DIR}/packaging/${source}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/${source} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source}
    COMMENT "Compressing packaging/${source}")
  list(APPEND tr_gzipped ${out})
endforeach()
add_custom_target(tr_packaging_docs ALL DEPENDS ${tr_gzipped})
install(FILES ${CMAKE_BINARY_DIR}/packaging/tumblerun.6.gz ${CMAKE_BINARY_DIR}/packaging/tumblerun-level.6.gz
  DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION share/doc/tumblerun)

# The menu entry names the installed executable by its full path, known only at install time (--prefix).
install(CODE "
  get_filename_component(tr_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  set(TR_DESKTOP_EXEC \"\${tr_prefix}/${tr_games_dir}/tumblerun\")
  if(TR_DESKTOP_EXEC MATCHES \" \")
    set(TR_DESKTOP_EXEC \"\\\"\${TR_DESKTOP_EXEC}\\\"\")
  endif()
  set(tr_desktop \"\$ENV{DESTDIR}\${tr_prefix}/share/applications/tumblerun.desktop\")
  message(STATUS \"Installing: \${tr_desktop}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/tumblerun.desktop.in\" \"\${tr_desktop}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${tr_desktop}\")
")

# The version the package carries is the project's; the game's own (app/Version.h) must say the same.
file(STRINGS ${PROJECT_SOURCE_DIR}/app/Version.h tr_version_line REGEX "kVersion = \"[^\"]*\"")
string(REGEX MATCH "\"([^\"]*)\"" tr_version_quoted "${tr_version_line}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(WARNING "app/Version.h says ${CMAKE_MATCH_1} but the project's VERSION is ${PROJECT_VERSION}: make them agree")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tumblerun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tumble Run")
set(CPACK_PACKAGE_CONTACT "Tumble Run developers <tumblerun@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "obstacle-course racing game: hold to run, let go to stop")
# The control file's description: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
  "Race computer rivals through an obstacle course of swinging and spinning\n\
hazards. Hold the mouse button, a finger or the space key to run and let go to\n\
stop; touch a hazard and your runner tumbles. Bonus levels swap the runner for\n\
a crowd, and coins buy new skins. With tumblerun-level, the level tool.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # Debian ships stripped executables
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)  # control files 0644, as dpkg expects
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the executable links (readelf -d: NEEDED) and the Debian 12 packages that hold them;
# the window also opens the system's OpenGL library at run time.
set(tr_deb_depends "libbullet3.24 (>= 3.24)" "libsqlite3-0 (>= 3.40)" "libstdc++6 (>= 12)" "libgcc-s1 (>= 3.0)"
  "libc6 (>= 2.36)")
if(TUMBLERUN_WINDOW)
  list(APPEND tr_deb_depends "libsdl2-2.0-0 (>= 2.26)" "libepoxy0 (>= 1.5.10)" "libgl1")
endif()
list(JOIN tr_deb_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
