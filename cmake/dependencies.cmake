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
pkg_check_modules(httplib REQUIRED QUIET IMPORTED_TARGET cpp-httplib)
pkg_check_modules(sqlite REQUIRED QUIET IMPORTED_TARGET sqlite3)
pkg_check_modules(crypto REQUIRED QUIET IMPORTED_TARGET libcrypto)
pkg_check_modules(pcre REQUIRED QUIET IMPORTED_TARGET libpcre2-16)
pkg_check_modules(fmt REQUIRED QUIET IMPORTED_TARGET fmt)
pkg_check_modules(toml REQUIRED QUIET IMPORTED_TARGET tomlplusplus)
