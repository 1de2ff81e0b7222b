// Small helpers for taking the words of a source apart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content {

/// The pieces of `text` between separators; empty pieces are left out.
std::vector<std::string> Split(std::string_view text, char separator);

/// The characters of UTF-8 `text`, one string each.
std::vector<std::string> Characters(std::string_view text);

/// True for letters, digits and "_".
bool IsNameCharacter(char c);

/// True for a word such as `wheel_2`.
bool IsName(std::string_view text);

std::string Lowercase(std::string text);

/// `text` in quotation marks, for messages.
std::string Quoted(std::string_view text);

}  // namespace content
