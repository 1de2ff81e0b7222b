# `cmake --install`: the programs, the compiled content and the desktop's entry and icon. The game finds its Data/ in
# PREFIX/share/torvane, beside its own bin/.

include(GNUInstallDirs)

install(TARGETS torvane torvane-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/Data DESTINATION ${CMAKE_INSTALL_DATADIR}/torvane)
install(FILES cmake/torvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The window's own icon, which the content compiler makes.
install(FILES ${PROJECT_BINARY_DIR}/Data/icon/torvane.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
