# One test program for each folder under tests/ that holds *_test.cpp files, and one program of all benchmarks.

find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(ZLIB REQUIRED)
include(GoogleTest)

add_library(test_headers OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
target_link_libraries(test_headers PRIVATE GTest::gmock)
target_precompile_headers(test_headers PRIVATE <gmock/gmock.h> <gtest/gtest.h> <filesystem> <span> <variant>)
# Tests are long and run once: optimising them would cost more time than it saves.
target_compile_options(test_headers PRIVATE -O0)

function(torvane_test_code target)
    target_include_directories(${target} PRIVATE src tests)
    target_link_libraries(${target} PRIVATE GTest::gmock)
    target_compile_options(${target} PRIVATE -O0)
    target_precompile_headers(${target} REUSE_FROM test_headers)
endfunction()

# Where the checkout and the programs lie, and how fast the game runs, for tests/support/paths.h.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT TORVANE_SANITIZE)
    set(game_is_optimised true)
else()
    set(game_is_optimised false)
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/test_paths.cpp CONTENT [[
#include "support/paths.h"
std::string test::SourceFolder() { return "@PROJECT_SOURCE_DIR@"; }
std::string test::BuildFolder() { return "@PROJECT_BINARY_DIR@"; }
bool test::IsGameOptimised() { return @game_is_optimised@; }
]] @ONLY)

file(GLOB support_sources CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(test_support STATIC ${support_sources} ${PROJECT_BINARY_DIR}/test_paths.cpp)
torvane_test_code(test_support)
add_library(packaged_main OBJECT tests/support/main/packaged_main.cpp)
torvane_test_code(packaged_main)
target_link_libraries(packaged_main PRIVATE host)

file(GLOB_RECURSE test_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests tests/*_test.cpp)
list(TRANSFORM test_files REPLACE "/[^/]*$" "" OUTPUT_VARIABLE test_folders)
list(REMOVE_DUPLICATES test_folders)
list(REMOVE_ITEM test_folders support)

# The layers that the tests of each top folder link, where that is not just the layer of the same name.
set(layers_of_content content framework)
set(layers_of_service service server)
set(layers_of_game game server)
set(layers_of_journeys game server)

# The sanitizers make the real program several times slower, and journeys play it for minutes: the longest takes
# about ten on a busy machine.
set(test_timeout 300)
set(journey_timeout 1200)
if(TORVANE_SANITIZE)
    set(test_timeout 900)
    set(journey_timeout 1800)
endif()

# The asan test preset turns off the sanitizer's watch on the C library's allocation of thread-local blocks
# (intercept_tls_get_addr=0). For a library's block that the C library allocates with malloc, GCC 12's sanitizer takes
# one that starts 16 bytes into a page for a block of an old C library, and reads its extent from the 16 bytes before
# it, where its own allocator keeps the chunk's header. The GL driver's shader compiler (libLLVM, which the driver
# loads) has such a block on the UI thread, and one heap layout in a few hundred puts it there; at exit the leak
# checker then scans a range near address 0, and its tracer dies of signal 11 ("LeakSanitizer has encountered a fatal
# error"). Any change to what a program allocates first moves the block. Without the watch, the checker still counts
# every block that the dynamic loader allocated, thread-local ones among them, as reachable, so it finds the same
# leaks, and every test keeps it.

# Every test carries one label of its kind, so that a run can take only the fast ones: `unit`, the tests of one piece of
# code; `screens`, the tests that play the real program's screens (their files use the played or drawn game of
# tests/support); `journey`, the scripted plays of tests/journeys; and `long`, the random play, the career and the
# installation.
# discover_tests(TARGET FILTER LABEL): the tests of TARGET that the gtest filter FILTER selects.
function(discover_tests target filter label)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${filter}"
        PROPERTIES TIMEOUT ${test_timeout} LABELS ${label})
endfunction()

# The gtest filter of the suites in SOURCES that play the program's screens, or "" when there are none.
function(screen_suites out)
    set(patterns)
    foreach(source IN LISTS ARGN)
        file(STRINGS ${source} uses REGEX "#include \"support/(played_window|drawn_game)\\.h\"")
        if(NOT uses)
            continue()
        endif()
        file(STRINGS ${source} tests REGEX "^TEST(_F|_P)?\\(")
        foreach(test IN LISTS tests)
            string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "*\\2.*" pattern "${test}")
            list(APPEND patterns ${pattern})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES patterns)
    list(JOIN patterns ":" filter)
    set(${out} "${filter}" PARENT_SCOPE)
endfunction()

# The tests of single pieces of code that take more than a few seconds (every circuit driven in every weather, seats
# and roads searched across whole maps, damaged saves by the hundred, a request left to time out) run with the long
# ones. Add a test here when it takes more than about five seconds in the debug build.
set(long_unit_tests "*EveryCircuit.*:ExamTimes.*:Audience.*:RoundTrip.ADamagedSaveLoadsOrIsRefused:\
Application.AServerScriptThatTimesOutLeavesNoStaleReply:Driving.AClearlyBetterCarWinsAndAClearlyWorseOneDoesNot")

foreach(folder IN LISTS test_folders)
    string(REPLACE "/" "_" target ${folder}_tests)
    string(REGEX REPLACE "/.*" "" top ${folder})
    if(NOT layers_of_${top})
        set(layers_of_${top} ${top})
    endif()

    file(GLOB sources CONFIGURE_DEPENDS tests/${folder}/*.cpp)
    add_executable(${target} ${sources})
    torvane_test_code(${target})
    # The programs that read packaged files find none but those that their tests package or ask for.
    if(top MATCHES "^(runtime|host|server)$")
        set(test_main GTest::gmock_main)
    else()
        set(test_main packaged_main)
    endif()
    target_link_libraries(${target} PRIVATE
        test_support ${test_main} ${layers_of_${top}} ZLIB::ZLIB $<LINK_ONLY:PkgConfig::fmt>)
    # The client's tests, and those of the game's account link, stand up small servers of their own with cpp-httplib.
    if(top STREQUAL "service" OR folder STREQUAL "game/online")
        target_link_libraries(${target} PRIVATE PkgConfig::httplib)
    endif()
    if(top MATCHES "^(content|game|journeys)$" OR folder STREQUAL "framework/platform")
        add_dependencies(${target} data)
    endif()
    # The real window's tests also play the game itself.
    if(folder STREQUAL "host")
        add_dependencies(${target} torvane data)
    endif()
    screen_suites(screens ${sources})
    set(not_unit ${long_unit_tests})
    if(screens)
        set(not_unit "${screens}:${long_unit_tests}")
        discover_tests(${target} "${screens}" screens)
    endif()
    discover_tests(${target} "*-${not_unit}" unit)
    discover_tests(${target} "${long_unit_tests}" long)
endforeach()

file(GLOB bench_sources CONFIGURE_DEPENDS bench/*.cpp)
if(bench_sources)
    add_executable(torvane_bench ${bench_sources})
    target_include_directories(torvane_bench PRIVATE tests)
    target_link_libraries(torvane_bench PRIVATE test_support game server PkgConfig::gles benchmark::benchmark_main)
    # The start-up benchmark runs the program itself.
    add_dependencies(torvane_bench torvane)
endif()

# A journey is a scripted play of the real program. One whose name is another's plus ".2", ".3" and so on goes on
# from that one's save.
file(GLOB journeys CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests/journeys tests/journeys/*.txt)
list(FILTER journeys EXCLUDE REGEX "\\.[0-9]+\\.txt$")
# One whose name begins with "debug_" plays the developers' program, where that is built.
foreach(script IN LISTS journeys)
    cmake_path(GET script STEM name)
    set(program torvane)
    if(name MATCHES "^debug_")
        if(NOT TORVANE_DEBUG_MENU)
            continue()
        endif()
        set(program torvane-debug)
    endif()
    add_test(NAME Journey.${name}
        COMMAND ${PROJECT_SOURCE_DIR}/tests/journeys/play.sh $<TARGET_FILE:${program}> ${name} ${PROJECT_BINARY_DIR}/journeys)
    # The longest tests start first, also on a fresh checkout that has no timings yet: a journey costs as much as its
    # scripts' waits, roughly their size.
    file(GLOB parts ${PROJECT_SOURCE_DIR}/tests/journeys/${name}.txt ${PROJECT_SOURCE_DIR}/tests/journeys/${name}.*.txt)
    set(cost 0)
    foreach(part IN LISTS parts)
        file(SIZE ${part} size)
        math(EXPR cost "${cost} + 1000 + ${size} / 10")
    endforeach()
    set_tests_properties(Journey.${name} PROPERTIES TIMEOUT ${journey_timeout} LABELS journey COST ${cost})
endforeach()
# Where the developers' program is built, the two players also meet in match races, which it lets them reach at once.
set(match_players)
if(TORVANE_DEBUG_MENU)
    set(match_players $<TARGET_FILE:torvane-debug>)
endif()
add_test(NAME Journey.two_players COMMAND ${PROJECT_SOURCE_DIR}/tests/journeys/two_players/play.sh
    $<TARGET_FILE:torvane> $<TARGET_FILE:torvane-server> ${PROJECT_BINARY_DIR}/journeys ${match_players})
set_tests_properties(Journey.two_players PROPERTIES LABELS journey COST 5000)

# Hostile clients against a server of its own; a longer run is `scripts/hostile_clients.py --server build/torvane-server`.
add_test(NAME HostileClients
    COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/hostile_clients.py --server $<TARGET_FILE:torvane-server> --short
        --seconds 120)
set_tests_properties(HostileClients PROPERTIES TIMEOUT ${test_timeout} LABELS unit)

# The table of window families in docs/architecture.md is that of the sources.
add_test(NAME Docs.WindowFamilies COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/window_families.py --check)
set_tests_properties(Docs.WindowFamilies PROPERTIES LABELS unit)

# A game whose embedded server cannot start says so, where the game is made, and why when another server holds its
# database.
add_test(NAME ServerStart.failure
    COMMAND ${PROJECT_SOURCE_DIR}/tests/apps/server_start.sh $<TARGET_FILE:torvane> ${PROJECT_BINARY_DIR}/server_start
        $<TARGET_FILE:torvane-server>)
set_tests_properties(ServerStart.failure PROPERTIES LABELS journey)

add_test(NAME Install COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check.sh ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/install)
set_tests_properties(Install PROPERTIES LABELS long COST 2000)

# Random play and kills from the saves of an early, a middle and a late journey. A short run of each here; the long
# ones are run by hand (CONTRIBUTING.md).
set(random_play_saves staff first_race shop)
set(random_play_save_folders)
foreach(name IN LISTS random_play_saves)
    set_tests_properties(Journey.${name} PROPERTIES FIXTURES_SETUP random_play_saves)
    list(APPEND random_play_save_folders ${PROJECT_BINARY_DIR}/journeys/${name}/save)
endforeach()
set(random_play python3 ${PROJECT_SOURCE_DIR}/tests/journeys/random_play.py)
add_test(NAME RandomPlay.play
    COMMAND ${random_play} play $<TARGET_FILE:torvane> ${random_play_save_folders} --frames 4000 --seed 1 --jobs 2
        --work ${PROJECT_BINARY_DIR}/random_play/play)
add_test(NAME RandomPlay.kill
    COMMAND ${random_play} kill $<TARGET_FILE:torvane> ${random_play_save_folders} --kills 10 --seed 1 --jobs 2
        --longest 4 --work ${PROJECT_BINARY_DIR}/random_play/kill)
set_tests_properties(RandomPlay.play RandomPlay.kill PROPERTIES FIXTURES_REQUIRED random_play_saves TIMEOUT ${test_timeout}
    LABELS long COST 3000)

# Damaged saves and packaged files: a sample of each here, with the files whose damage once reached a player; the whole
# campaign is run by hand (CONTRIBUTING.md). The file-system conditions are few enough to be played whole.
set(damage_play python3 ${PROJECT_SOURCE_DIR}/tests/journeys/damage_play.py)
add_test(NAME DamagePlay.saves
    COMMAND ${damage_play} saves $<TARGET_FILE:torvane> ${PROJECT_BINARY_DIR}/journeys/first_race/save --cases 10
        --seed 1 --jobs 2 --work ${PROJECT_BINARY_DIR}/damage_play/saves)
add_test(NAME DamagePlay.packages
    COMMAND ${damage_play} packages $<TARGET_FILE:torvane>
        --files system.dat,quorvellib,QuorvelLibrary.resource.langpack.bytes,title.dat,xls.dat,com.dat --kinds empty,half
        --jobs 2 --work ${PROJECT_BINARY_DIR}/damage_play/packages)
# Every file-system condition, in both languages: a full disk, folders that cannot be written, entries that are no files.
add_test(NAME DamagePlay.files
    COMMAND ${damage_play} files $<TARGET_FILE:torvane> ${PROJECT_BINARY_DIR}/journeys/first_race/save --jobs 2
        --work ${PROJECT_BINARY_DIR}/damage_play/files)
# A server that misbehaves, before a real one: every online screen, in both languages, with a sample of the damages.
# The developers' program plays the match races, which its teams reach at once.
add_test(NAME DamagePlay.replies
    COMMAND ${damage_play} replies $<TARGET_FILE:torvane> --server $<TARGET_FILE:torvane-server>
        --debug-program $<TARGET_FILE:torvane-debug>
        --kinds "cut,flip,empty,reset,4 GiB,endless" --languages en,ja --seed 1 --jobs 2
        --work ${PROJECT_BINARY_DIR}/damage_play/replies)
set_tests_properties(DamagePlay.saves DamagePlay.files PROPERTIES FIXTURES_REQUIRED random_play_saves)
set_tests_properties(DamagePlay.saves DamagePlay.packages DamagePlay.files DamagePlay.replies PROPERTIES
    TIMEOUT ${test_timeout} LABELS long COST 2000)

# A program plays a career from a new game through the real screens; here up to the first championship won. The whole
# career is played by hand (docs/career.md).
add_test(NAME CareerPlay.first_championship
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/journeys/career_play.py $<TARGET_FILE:torvane> --goal first
        --most-races 60 --work ${PROJECT_BINARY_DIR}/career_play/first)
set_tests_properties(CareerPlay.first_championship PROPERTIES TIMEOUT ${journey_timeout} LABELS long COST 3000)

