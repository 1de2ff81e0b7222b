// Small helpers that the layout and the translator share.
#pragma once

#include <optional>
#include <utility>

#include "runtime/runtime.h"

namespace quorvel::text_util {

/// A signed decimal integer with optional white space around it; nothing for any other text or beyond 32 bits.
std::optional<int> TryParseInt(const String& text);

/// `text` without any of `characters` at either end.
String TrimAny(const String& text, std::u16string_view characters);

/// Gives a variable another value until the end of the scope.
template <class T>
class [[nodiscard]] Override {
public:
    Override(T& variable, T value) : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;
    ~Override() { variable_ = std::move(saved_); }

private:
    T& variable_;
    T saved_;
};

}  // namespace quorvel::text_util
