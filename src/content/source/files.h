// Whole-file reading and writing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content {

/// The bytes of a file.
using Blob = std::string;

Blob ReadFile(const std::string& path);

/// Makes the folders of `path` as needed.
void WriteFile(const std::string& path, std::string_view bytes);

/// The paths of the files under `folder` that end with `extension`, sorted; none when there is no such folder.
std::vector<std::string> FindFiles(const std::string& folder, std::string_view extension);

}  // namespace content
