/*
 * Moves whole files in and out as raw bytes and lists folder trees in a repeatable order.
 */
#include "content/source/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/source/location.h"

namespace content {

namespace fs = std::filesystem;

Blob ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, std::string_view bytes) {
    // `absolute` gives a bare file name a parent too, namely the current folder.
    fs::create_directories(fs::absolute(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check must come after it to notice a full
    // disk.
    out.close();
    if (!out) throw ContentError("cannot write " + path);
}

std::vector<std::string> FindFiles(const std::string& folder, std::string_view extension) {
    std::vector<std::string> paths;
    if (!fs::is_directory(folder)) return paths;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().string().ends_with(extension)) paths.push_back(entry.path());
    }
    // Directory iteration has no specified order, and callers build on this one.
    std::ranges::sort(paths);
    return paths;
}

}  // namespace content
