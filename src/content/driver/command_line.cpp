/*
 * Parses the arguments, loads the project once and runs the one subcommand chosen. The Run
 * functions share the Arguments and a const Compiler, and their results become the exit status.
 * Errors thrown while loading, parsing the key or compiling all end in RunCommandLine, which
 * prints them and reports failure.
 */
#include "content/driver/command_line.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>

#include "content/driver/build.h"
#include "content/driver/preview.h"
#include "content/picture/codecs.h"
#include "content/source/words.h"
#include "content/table/literals.h"
#include "runtime/save_key.h"

namespace content {
namespace {

constexpr int MAX_ZOOM = 12;

struct Arguments {
    std::string sourceFolder = "content";
    std::string gameFolder = "src/game";
    std::string outputFolder = "build/Data";
    std::string key = quorvel::DEFAULT_SAVE_KEY;
    std::string previewFile = "build/preview.png";
    PreviewOptions preview;
};

/// Hexadecimal 32-bit words between blanks; each gives four bytes, the lowest first.
Blob ParseKey(std::string_view text) {
    Blob key;
    for (const std::string& digits : Split(text, ' ')) {
        uint32_t word = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), word, 16);
        // The digits end in the string's terminator, so stopping anywhere earlier means a stray
        // character: "0x12" stops at the x and is refused. A word of more than 32 bits gives a
        // range error.
        if (error != std::errc() || *end != '\0') throw ContentError("the key must be hexadecimal 32-bit words");
        // The word 12345678 becomes the bytes 78 56 34 12.
        for (const int shift : {0, 8, 16, 24}) {
            key += static_cast<char>(word >> shift);
        }
    }
    if (key.empty()) throw ContentError("the key is empty");
    return key;
}

/// `require_english=1` on the tables' package makes a text without English an error, also of the build.
bool RequiresEnglish(const Compiler& compiler) {
    // One package with the flag is enough to bind the whole project.
    return std::ranges::any_of(compiler.GetProject().packages,
                               [](const auto& entry) { return entry.second.declaration.Flag("require_english"); });
}

int RunTexts(const Compiler& compiler, const Arguments& arguments) {
    const auto messages = FindUntranslated(arguments.gameFolder, compiler.GetProject().translations);
    for (const std::string& message : messages) {
        fmt::print(stderr, "{}\n", message);
    }
    // The texts are listed in either case; the flag decides only whether they count as a failure.
    return !messages.empty() && RequiresEnglish(compiler) ? EXIT_FAILURE : EXIT_SUCCESS;
}

int RunBuild(const Compiler& compiler, const Arguments& arguments) {
    // The flag is tested first, so a build that does not require English neither searches the code
    // nor lists anything. A failure here comes before any package is compiled.
    if (RequiresEnglish(compiler) && RunTexts(compiler, arguments) != EXIT_SUCCESS) return EXIT_FAILURE;
    const auto progress = [](const std::string& line) {
        fmt::print("{}\n", line);
        // Into a pipe, stdout is buffered in blocks, and without the flush the lines would arrive
        // long after the work they announce.
        std::fflush(stdout);
    };
    // The program's own executable serves as the version, so a rebuilt compiler that differs in
    // any byte recompiles every package.
    const uint64_t version = Hash().Add(ReadFile("/proc/self/exe")).Value();
    Build(compiler, {arguments.outputFolder, ParseKey(arguments.key), version, progress});
    return EXIT_SUCCESS;
}

int RunCheck(const Compiler& compiler, const Arguments& arguments) {
    for (const auto& [name, source] : compiler.GetProject().packages) {
        // The result is dropped; compiling is done for the exception that a mistake throws, which
        // ends the check at the first one.
        compiler.Compile(source);
    }
    const std::vector<std::string> missing = compiler.FindMissingIndexes();
    for (const std::string& message : missing) {
        fmt::print(stderr, "{}\n", message);
    }
    const int texts = RunTexts(compiler, arguments);
    // Missing indexes fail the check whatever the flag says. Both lists are printed before the
    // status is chosen.
    return missing.empty() ? texts : EXIT_FAILURE;
}

int RunPreview(const Compiler& compiler, const Arguments& arguments) {
    WriteFile(arguments.previewFile, EncodePng(MakePreview(compiler, arguments.preview)));
    fmt::print("{}\n", arguments.previewFile);
    return EXIT_SUCCESS;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    Arguments arguments;
    CLI::App app("Compiles Torvane's content. The default paths suit a run from the top of the checkout.");
    // Set before the subcommands are added, since they inherit these settings. Through
    // fallthrough, --source may also follow the subcommand's name.
    app.require_subcommand(1)->fallthrough()->option_defaults()->always_capture_default();
    app.add_option("--source", arguments.sourceFolder, "The folder of the content sources");
    app.add_option("--game", arguments.gameFolder, "The folder of the game's code, whose constants and texts are read");

    CLI::App* build = app.add_subcommand("build", "Bring the packaged files up to date");
    build->add_option("-o,--out", arguments.outputFolder, "The game's Data folder");
    // default_str changes only the default that the help shows; arguments.key keeps its value.
    build->add_option("--key", arguments.key, "The game's keys.save setting, if it has one")->default_str("");

    CLI::App* check = app.add_subcommand("check", "Compile everything, and list the indexes that the content lacks");

    CLI::App* texts = app.add_subcommand("texts", "List the Japanese texts of the code that lack their English");

    CLI::App* preview = app.add_subcommand("preview", "Write a contact sheet");
    preview->add_option("subject", arguments.preview.subject, "A package, or a source file")->required();
    preview->add_option("only", arguments.preview.only, "Show only the names that contain one of these");
    preview->add_option("-z,--zoom", arguments.preview.zoom, "Enlargement")->check(CLI::Range(1, MAX_ZOOM));
    preview->add_option("-o,--out", arguments.previewFile, "The PNG file to write");

    // The macro returns from this function on a parse error, and also after printing the help.
    CLI11_PARSE(app, argc, argv);
    try {
        const Compiler compiler(LoadProject(arguments.sourceFolder, arguments.gameFolder));
        if (check->parsed()) return RunCheck(compiler, arguments);
        if (texts->parsed()) return RunTexts(compiler, arguments);
        // Exactly one subcommand was parsed, so build is what remains; a new subcommand needs its
        // own test before this line.
        return preview->parsed() ? RunPreview(compiler, arguments) : RunBuild(compiler, arguments);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace content
