#include "host/region.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace host::region {
namespace {

constexpr std::string_view ZONE_FOLDER = "/usr/share/zoneinfo/";
constexpr std::string_view ZONE_FOLDER_NAME = "zoneinfo/";
constexpr std::string_view ZONE_FILE_MARK = "TZif";
constexpr int SECONDS_PER_HOUR = 3600;
constexpr int SEXAGESIMAL = 60;
/// Longer numbers are no hours, minutes or seconds.
constexpr size_t MAX_DIGITS = 2;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

/// From "language[_COUNTRY][.codeset][@modifier]".
Locale ParseLocale(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {"en", "US"};

    const size_t separator = name.find('_');
    if (separator == std::string::npos) return {name, ""};
    return {name.substr(0, separator), name.substr(separator + 1)};
}

/// An id comes from a save and ends up in a path, so it may hold no dots.
bool IsWellFormedId(std::string_view id) {
    const auto isAllowed = [](unsigned char c) {
        return std::isalnum(c) || c == '/' || c == '_' || c == '-' || c == '+';
    };
    return !id.empty() && id.front() != '/' && std::ranges::all_of(id, isAllowed);
}

/// The last line of a zone file: its present rule in the form of the TZ variable, such as "CET-1CEST,M3.5.0,M10.5.0/3".
std::string ReadZoneRule(std::string_view id) {
    std::ifstream file(std::string(ZONE_FOLDER).append(id), std::ios::binary);
    std::string line;
    if (!std::getline(file, line) || !line.starts_with(ZONE_FILE_MARK)) return "";

    std::string last;
    while (std::getline(file, line)) {
        last = line;
    }
    return last;
}

bool TakeChar(std::string_view& rule, char c) {
    if (!rule.starts_with(c)) return false;
    rule.remove_prefix(1);
    return true;
}

/// Skips "CET" or "<+0545>".
void SkipName(std::string_view& rule) {
    const size_t end = rule.starts_with('<') ? rule.find('>') : rule.find_first_of("+-,0123456789");
    rule.remove_prefix(std::min(end, rule.size()));
    TakeChar(rule, '>');
}

std::optional<int> TakeNumber(std::string_view& rule) {
    int value = 0;
    const auto [end, error] = std::from_chars(rule.data(), rule.data() + std::min(rule.size(), MAX_DIGITS), value);
    if (error != std::errc()) return std::nullopt;
    rule.remove_prefix(end - rule.data());
    return value;
}

/// Takes a name and its "[+-]hh[:mm[:ss]]", which counts westward, and gives seconds east.
std::optional<int> TakeOffset(std::string_view& rule) {
    SkipName(rule);
    TakeChar(rule, '+');
    const int sign = TakeChar(rule, '-') ? 1 : -1;
    const std::optional<int> hours = TakeNumber(rule);
    if (!hours) return std::nullopt;

    int seconds = *hours * SECONDS_PER_HOUR;
    for (int unit = SECONDS_PER_HOUR / SEXAGESIMAL; TakeChar(rule, ':'); unit /= SEXAGESIMAL) {
        seconds += TakeNumber(rule).value_or(0) * unit;
    }
    return sign * seconds;
}

/// The id in ":Europe/Berlin" or "/usr/share/zoneinfo/Europe/Berlin".
std::string ZoneIdOf(std::string_view name) {
    TakeChar(name, ':');
    const size_t folder = name.rfind(ZONE_FOLDER_NAME);
    if (folder != std::string_view::npos) name.remove_prefix(folder + ZONE_FOLDER_NAME.size());
    return std::string(name);
}

std::string LinkTarget(const char* path) {
    std::error_code ignored;
    return std::filesystem::read_symlink(path, ignored).string();
}

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

}  // namespace

Locale SystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES"}) {
        const std::string name = Environment(variable);
        if (!name.empty()) return ParseLocale(name);
    }
    return ParseLocale(Environment("LANG"));
}

std::string SystemTimeZone() {
    for (const std::string& name : {Environment("TZ"), LinkTarget("/etc/localtime"), FirstLine("/etc/timezone")}) {
        std::string id = ZoneIdOf(name);
        if (StandardOffsetSeconds(id)) return id;
    }
    return "UTC";
}

std::optional<int> StandardOffsetSeconds(std::string_view zoneId) {
    if (!IsWellFormedId(zoneId)) return std::nullopt;

    const std::string text = ReadZoneRule(zoneId);
    std::string_view rule = text;
    const std::optional<int> standard = TakeOffset(rule);
    if (!standard) return std::nullopt;

    // Ireland's rule calls its summer time the standard one and saves a negative hour in winter.
    return std::min(*standard, TakeOffset(rule).value_or(*standard));
}

}  // namespace host::region
