// Every key that settings.toml may hold.

#include "host/settings.h"

namespace host::settings {
namespace {

constexpr Key KEYS[] = {
    {"language", Type::Text},
    {"server.url", Type::Text},
    {"window.size", Type::Text},
};

}  // namespace

std::span<const Key> KnownKeys() {
    return KEYS;
}

}  // namespace host::settings
