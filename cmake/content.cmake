# The target `data`: compiles content/ into Data/ beside the programs.

# The compiler knows best which packages are out of date, so it runs in every build; with none, it ends at once.
add_custom_target(data ALL
    COMMAND torvane-content --source ${PROJECT_SOURCE_DIR}/content
                            --game ${PROJECT_SOURCE_DIR}/src/game
                            build --out ${PROJECT_BINARY_DIR}/Data
    COMMENT "Compiling content"
    USES_TERMINAL
    VERBATIM)

if(TARGET torvane)
    add_dependencies(torvane data)
endif()
