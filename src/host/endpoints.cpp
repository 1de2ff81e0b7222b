/*
 * Swaps the scheme and host of a standing address for the stored server URL; until SetServerUrl
 * has run, addresses pass unchanged.
 */
#include "host/endpoints.h"

#include <algorithm>

namespace host::endpoints {
namespace {

constexpr std::string_view STANDING_DOMAIN = ".torvane.invalid";
constexpr std::string_view SCHEME_END = "://";

std::string serverUrl;

}  // namespace

void SetServerUrl(std::string url) {
    // The rest that Resolve appends brings its own slash, which would otherwise double.
    if (url.ends_with('/')) url.pop_back();
    serverUrl = std::move(url);
}

std::string Resolve(std::string_view url) {
    const size_t scheme = url.find(SCHEME_END);
    if (serverUrl.empty() || scheme == std::string_view::npos) return std::string(url);
    const size_t hostEnd = std::min(url.find_first_of("/?#", scheme + SCHEME_END.size()), url.size());
    if (!url.substr(0, hostEnd).ends_with(STANDING_DOMAIN)) return std::string(url);
    return serverUrl + std::string(url.substr(hostEnd));
}

}  // namespace host::endpoints
