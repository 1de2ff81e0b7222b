/*
 * Joins files into one archive and XORs bytes with a key; Package::Ship packs first, then
 * scrambles if IsScrambled accepts the name.
 */
#include "content/package/archive.h"

#include "content/package/big_endian.h"

namespace content {

Blob PackArchive(const Files& entries) {
    constexpr int RESERVED = 0;
    Blob names;
    Blob offsets;
    Blob sizes;
    Blob data;
    for (const auto& [name, bytes] : entries) {
        PutBlock(names, name);
        // Offsets count from the start of the data and include the 4-byte length before each file:
        // files of 5 and 3 bytes lie at 0 and 9, with sizes 5 and 3.
        PutInt(offsets, std::ssize(data));
        PutInt(sizes, std::ssize(bytes));
        PutBlock(data, bytes);
    }
    const Blob flags(entries.size(), '\0');

    Blob header;
    PutInt(header, RESERVED);
    PutInt(header, std::ssize(data));
    PutInt(header, std::ssize(entries));
    return header + names + offsets + sizes + flags + data;
}

bool IsScrambled(std::string_view packagedName) {
    const bool inFolder = packagedName.find('/') != std::string_view::npos;
    return !inFolder && (packagedName.ends_with(".dat") || packagedName.ends_with(".bytes"));
}

void Scramble(Blob& bytes, std::string_view key) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] ^= key[i % key.size()];
    }
}

}  // namespace content
