# `cmake --install`: the programs, the compiled content and the desktop's entry and icon. The game finds its Data/ in
# PREFIX/share/games/torvane, beside its own bin/; PREFIX/share/torvane would be the saves' folder under ~/.local.

include(GNUInstallDirs)

install(TARGETS torvane torvane-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/Data DESTINATION ${CMAKE_INSTALL_DATADIR}/games/torvane)
# The entry names the installed program by its full path, as a bin/ folder that was new at login is not on PATH yet.
install(CODE "get_filename_component(TORVANE_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/torvane\" ABSOLUTE)
    configure_file(\"${PROJECT_SOURCE_DIR}/cmake/torvane.desktop.in\" \"${PROJECT_BINARY_DIR}/torvane.desktop\" @ONLY)")
install(FILES ${PROJECT_BINARY_DIR}/torvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The window's own icon, which the content compiler makes.
install(FILES ${PROJECT_BINARY_DIR}/Data/icon/torvane.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
