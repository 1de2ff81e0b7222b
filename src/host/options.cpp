/*
 * Builds the Options of a run from defaults, the settings file and the command line, in rising
 * order of precedence. CLI11 writes options that need no further check of their text straight into
 * Options, while those that a setting can also give, or that need parsing, wait as text in
 * Arguments. Complete then loads the settings and checks and applies these texts. A failure on the
 * way becomes a message and an exit code in ParseCommandLine, which leaves the current options
 * alone: they change only through SetOptions.
 */
#include "host/options.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "host/files.h"
#include "host/region.h"
#include "host/settings.h"

namespace host {

using namespace quorvel;

namespace {

// The message in ApplySize spells out both limits, so they have to change together.
constexpr int MIN_WINDOW_SIDE = 120;
constexpr int MAX_WINDOW_SIDE = 8192;

Options currentOptions;

/// A choice as it was written, and the option or setting that it was written under.
struct Choice {
    std::string source;
    std::string text;

    // Names the source, so that a bad setting can be told from a bad argument, as in: --language:
    // "fr" is not en or ja.
    [[noreturn]] void Refuse(const char* expected) const {
        throw UsageError(fmt::format("{}: \"{}\" is not {}", source, text, expected));
    }
};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string SettingsPath(const std::string& dataDir) {
    if (!dataDir.empty()) return dataDir + "/settings.toml";
    const std::string configHome = Environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, and counts like an unset one.
    return (configHome.starts_with('/') ? configHome : Environment("HOME") + "/.config") + "/torvane/settings.toml";
}

void ApplyLanguage(const Choice& choice, Options& options) {
    if (choice.text != "en" && choice.text != "ja") choice.Refuse("en or ja");
    options.language = choice.text;
}

void ApplyServer(const Choice& choice, Options& options) {
    const std::string& url = choice.text;
    const bool isWebAddress = (url.starts_with("http://") || url.starts_with("https://")) && !url.ends_with("://");
    if (!isWebAddress) choice.Refuse("an address that begins with http:// or https://");
    options.server = url;
}

void ApplySize(const Choice& choice, Options& options) {
    const auto fits = [](int side) { return side >= MIN_WINDOW_SIDE && side <= MAX_WINDOW_SIDE; };
    char extra = 0;
    // The final %c catches trailing text: "480x800" fills two fields, "480x800px" fills three and
    // is refused. Five characters at most for each side keep the numbers within an int.
    const int fields = std::sscanf(choice.text.c_str(), "%5dx%5d%c", &options.width, &options.height, &extra);
    if (fields != 2 || !fits(options.width) || !fits(options.height)) {
        choice.Refuse("a size such as 480x800, with sides from 120 to 8192");
    }
}

int64_t ParseTime(const Choice& choice) {
    using namespace std::chrono;
    int y = 0;
    unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
    size_t length = 0;
    // %zn stores the count of characters read, but only once everything up to the Z has matched;
    // otherwise length stays 0. The example in the message gives 20, its full size, while one more
    // character after the Z makes the two differ.
    std::sscanf(choice.text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2uZ%zn", &y, &mo, &d, &h, &mi, &s, &length);
    const year_month_day date{year(y), month(mo), day(d)};
    // date.ok() also refuses days that the month lacks, such as 2026-02-30.
    if (length != choice.text.size() || !date.ok() || h > 23 || mi > 59 || s > 59) {
        choice.Refuse("a time such as 2026-04-01T09:00:00Z");
    }
    // The fields are taken as UTC: 1970-01-02T00:00:01Z gives 86401000.
    return milliseconds(sys_days(date).time_since_epoch() + hours(h) + minutes(mi) + seconds(s)).count();
}

/// The options that are checked after the settings have been read.
struct Arguments {
    std::string language;
    std::string server;
    std::string size;
    std::string now;
};

void Declare(CLI::App& app, Options& options, Arguments& arguments) {
    app.add_option("--data-dir", options.dataDir, "Keep saves and settings in this folder")->type_name("DIR");
    app.add_option("--language", arguments.language, "Language; by default that of the locale")->type_name("en|ja");
    app.add_option("--server", arguments.server, "Play online on this server")->type_name("URL");
    app.add_option("--size", arguments.size, "Size of the window; by default 480x800")->type_name("WxH");

    const std::string testing = "For tests";
    CLI::Option* script = app.add_option("--script", options.script, "Play this script; - reads standard input");
    script->type_name("FILE")->group(testing);
    app.add_flag("--headless", options.headless, "Run without a display")->group(testing);
    app.add_flag("--no-raster", options.noRaster, "Run headless and without OpenGL")->group(testing);
    app.add_flag("--window-input", options.windowInput, "Take the window's pointer and keys as well as the script's")
        ->needs(script)
        ->group(testing);
    app.add_option("--seed", options.seed, "Vary the random numbers")->type_name("N")->group(testing);
    app.add_option("--now", arguments.now, "Start the script's clock here, as in 2026-04-01T09:00:00Z")
        ->type_name("TIME")
        ->needs(script)
        ->group(testing);
}

/// The setting is checked even when the command line overrides it.
void Merge(void (*apply)(const Choice&, Options&), const char* key, const Choice& argument, Options& options) {
    const Choice setting{fmt::format("the setting \"{}\"", key), settings::GetString(key).Utf8()};
    // The argument comes last and so overwrites the setting: with "600x900" in the file and --size
    // 480x800, the window is 480x800. An empty text means not given and leaves the earlier value.
    for (const Choice& choice : {setting, argument}) {
        if (!choice.text.empty()) apply(choice, options);
    }
}

void Complete(Options& options, const Arguments& arguments) {
    settings::Load(SettingsPath(options.dataDir));
    // Set before the merges, so that a setting or an argument replaces the locale's choice.
    options.language = region::SystemLocale().language == "ja" ? "ja" : "en";
    Merge(ApplyLanguage, "language", {"--language", arguments.language}, options);
    Merge(ApplyServer, "server.url", {"--server", arguments.server}, options);
    Merge(ApplySize, "window.size", {"--size", arguments.size}, options);

    if (!arguments.now.empty()) options.now = ParseTime({"--now", arguments.now});
    if (!options.script.empty() && options.script != "-" && !FileExists(options.script)) {
        Choice{"--script", options.script}.Refuse("a file");
    }
    // Filled in only after SettingsPath has seen the folder as given; a default put in earlier
    // would keep the settings from being read from the XDG folder.
    if (options.dataDir.empty()) options.dataDir = GetDataFolder();
    options.headless |= options.noRaster;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    Options options;
    Arguments arguments;
    CLI::App app("Torvane, a racing-team management game.", "torvane");
    Declare(app, options, arguments);
    try {
        app.parse(argc, argv);
        Complete(options, arguments);
        return {options};
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help as a ParseError too; exit prints the help or the complaint and
        // returns 0 only for the former.
        return {std::nullopt, app.exit(error) == 0 ? EXIT_OK : EXIT_USAGE};
    } catch (const Exception& error) {
        fmt::print(stderr, "torvane: {}\n", error.Message().Utf8());
        return {std::nullopt, EXIT_USAGE};
    }
}

const Options& GetOptions() {
    return currentOptions;
}

void SetOptions(Options options) {
    currentOptions = std::move(options);
}

}  // namespace host
