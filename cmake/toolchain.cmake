# The compiler, the linker and their options.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1")
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1")

# Integers wrap and floats are never fused: a seed must give the same race on every build.
add_compile_options(-fwrapv -ffp-contract=off -ffunction-sections -fdata-sections)
add_compile_options(-Wall -Wextra -Wdouble-promotion -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # These depend on the optimiser, and GCC 12 raises them falsely inside the standard library.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread -Wno-use-after-free -Wno-free-nonheap-object)
endif()
# A library that nothing references is not loaded: those that a start seldom needs are opened at first use.
add_link_options(-Wl,--gc-sections -Wl,--as-needed)

if(TORVANE_SANITIZE)
    # The sanitizers' checks cost less with the optimiser's first level, and the journeys that they play run for
    # minutes: the game's code takes it, the tests keep -O0 (tests.cmake).
    set(CMAKE_CXX_FLAGS_DEBUG "-O1 -g1")
    add_compile_options(-fsanitize=${TORVANE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TORVANE_SANITIZE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
    if(NOT TORVANE_SANITIZE)
        # The dynamic loader looks each symbol up through a program's libraries in the order in which it names them,
        # for every library loaded at the start or later (SDL's, libcurl's, the GL driver's and its compiler's), and
        # most of the symbols bound are OpenSSL's own and the C and C++ libraries': those are named first. None of the
        # libraries that they pass defines a symbol that they define, and libm keeps its place before libc. mold sets
        # a library that a program does not reference aside wherever it is named. The sanitizers' runtime must come
        # first of all, so their builds keep the usual order.
        add_link_options(-l:libcrypto.so.3 -l:libstdc++.so.6 -l:libm.so.6 -l:libc.so.6)
    endif()
endif()

# Thin archives name their objects instead of copying them, which keeps a rebuild after one edit short.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

# Paths are cached relative to the checkout, so that a fresh clone or another worktree hits the same cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
