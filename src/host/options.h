// The command line, merged with the settings file.
#pragma once

#include <optional>
#include <string>

#include "host/screen.h"
#include "runtime/runtime.h"

namespace host {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1;
inline constexpr int EXIT_USAGE = 2;

/// A bad option or setting.
class UsageError : public quorvel::Exception {
public:
    using Exception::Exception;
};

struct Options {
    /// Where saves and preferences live.
    std::string dataDir;
    /// "en" or "ja". `ParseCommandLine` falls back on the locale; empty counts as English.
    std::string language;
    /// The server's address; empty for the embedded one.
    std::string server;
    /// Of the window, in points.
    int width = DEFAULT_SCREEN_WIDTH;
    int height = DEFAULT_SCREEN_HEIGHT;
    /// The script that plays the program, "-" for standard input; empty when a person does.
    std::string script;
    bool headless = false;
    bool noRaster = false;
    /// A scripted run takes its window's pointer and keys as well as the script's.
    bool windowInput = false;
    int64_t seed = 0;
    /// The time at start, in milliseconds since 1970.
    std::optional<int64_t> now;
};

/// Either the options to run with, or the code to exit with after the help or a complaint has been printed.
struct CommandLine {
    std::optional<Options> options;
    int exitCode = EXIT_OK;
};

/// Also loads settings.toml: from --data-dir when that is given, else from the XDG configuration folder.
CommandLine ParseCommandLine(int argc, const char* const* argv);

/// The options of the current run; the defaults outside one.
const Options& GetOptions();
void SetOptions(Options options);

}  // namespace host
