# How layers and programs are declared. Sources are globbed, so adding a file edits no list.

# The standard headers that nearly every file reads are compiled once, for all targets.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
add_library(standard_headers OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
target_precompile_headers(standard_headers PRIVATE
    <algorithm> <array> <cmath> <cstdint> <functional> <limits> <map> <memory> <optional> <span> <string>
    <string_view> <unordered_map> <utility> <variant> <vector>)

# torvane_layer(NAME [USES layer...] [PACKAGES package...]): the library built from src/NAME/.
function(torvane_layer name)
    cmake_parse_arguments(ARG "" "" "USES;PACKAGES" ${ARGN})
    list(TRANSFORM ARG_PACKAGES PREPEND PkgConfig::)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS src/${name}/*.cpp)
    add_library(${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
    target_include_directories(${name} PUBLIC src)
    target_link_libraries(${name} PUBLIC ${ARG_USES} Threads::Threads PRIVATE ${ARG_PACKAGES})
    # A precompiled header serves only under the same macros, and these layers' packages define their own.
    if(name MATCHES "^(framework|service|game)$")
        target_precompile_headers(${name} REUSE_FROM standard_headers)
    endif()
endfunction()

# torvane_program(NAME USES layer...): the program whose main() is in src/apps/, with "_" for "-".
function(torvane_program name)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    string(REPLACE "-" "_" stem ${name})
    file(GLOB source CONFIGURE_DEPENDS src/apps/${stem}.cpp)
    if(source)
        add_executable(${name} ${source})
        target_link_libraries(${name} PRIVATE ${ARG_USES} PkgConfig::fmt)
    endif()
endfunction()
