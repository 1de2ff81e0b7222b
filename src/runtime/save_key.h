// The key that scrambles saves and packaged archives, shared by the game and the content compiler.
#pragma once

namespace quorvel {

/// Hexadecimal 32-bit words, each giving four bytes, the lowest first. Guards against a key built into the program,
/// the same for every copy and changed only by a new build: the setting "keys.save" replaces it, and the content must
/// then be built with the same one. These words are its default, the key that the saves are written with.
inline constexpr const char* DEFAULT_SAVE_KEY =
    "1691626B F8940D2D 4E8597F8 BDE24AA6 CC250113 AB234AAD 126A0FF9 3EA340D2 E96E3ADB 5502F2F9 00BE88FE";

}  // namespace quorvel
