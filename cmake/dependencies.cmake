# The system libraries, each as a target PkgConfig::<name>. packages.txt lists the Debian packages that hold them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(sdl REQUIRED QUIET IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
pkg_check_modules(x11 REQUIRED QUIET IMPORTED_TARGET x11)
pkg_check_modules(png REQUIRED QUIET IMPORTED_TARGET libpng)
pkg_check_modules(zlib REQUIRED QUIET IMPORTED_TARGET zlib)
pkg_check_modules(gles REQUIRED QUIET IMPORTED_TARGET glesv2)
pkg_check_modules(openal REQUIRED QUIET IMPORTED_TARGET openal)
pkg_check_modules(vorbis REQUIRED QUIET IMPORTED_TARGET vorbisfile vorbisenc vorbis ogg)
pkg_check_modules(curl REQUIRED QUIET IMPORTED_TARGET libcurl)
# cpp-httplib serves the tests' stand-in servers; the game's server is built on Boost.Beast and Boost.Asio, which
# are header-only and have no pkg-config file, so they get a target of the same kind by hand.
pkg_check_modules(httplib REQUIRED QUIET IMPORTED_TARGET cpp-httplib)
find_package(Boost 1.74 REQUIRED)
add_library(PkgConfig::boost INTERFACE IMPORTED)
target_link_libraries(PkgConfig::boost INTERFACE Boost::headers)
# Asio fences each handler's call, which the thread sanitizer cannot follow (GCC refuses to build them with it). The
# server runs its handlers on one thread, and its workers hand replies over through the loop's locked queue, which
# orders them already; so every build leaves the fences out, and the sanitizer checks the same code that runs.
target_compile_definitions(PkgConfig::boost INTERFACE BOOST_ASIO_DISABLE_FENCED_BLOCK)
pkg_check_modules(sqlite REQUIRED QUIET IMPORTED_TARGET sqlite3)
# SQLite is linked from its static archive: as a shared library it bound some 1,600 of its own symbols at every start,
# each looked up through the libraries loaded before it. Its package's pkg-config names what the archive needs.
find_library(SQLITE_ARCHIVE NAMES libsqlite3.a REQUIRED)
list(REMOVE_ITEM sqlite_STATIC_LIBRARIES sqlite3)
set_target_properties(PkgConfig::sqlite PROPERTIES INTERFACE_LINK_LIBRARIES "${SQLITE_ARCHIVE};${sqlite_STATIC_LIBRARIES}")
pkg_check_modules(crypto REQUIRED QUIET IMPORTED_TARGET libcrypto)
pkg_check_modules(pcre REQUIRED QUIET IMPORTED_TARGET libpcre2-16)
pkg_check_modules(fmt REQUIRED QUIET IMPORTED_TARGET fmt)
pkg_check_modules(toml REQUIRED QUIET IMPORTED_TARGET tomlplusplus)
# toml++ is compiled from its headers into the two files that read settings, rather than loaded as a library at every
# start for them.
set_target_properties(PkgConfig::toml PROPERTIES INTERFACE_COMPILE_OPTIONS "" INTERFACE_COMPILE_DEFINITIONS "TOML_HEADER_ONLY=1"
                                                 INTERFACE_LINK_LIBRARIES "" INTERFACE_LINK_OPTIONS "")
