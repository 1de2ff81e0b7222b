// How another player's owner and car look, and whether this game has the pictures for it.
#pragma once

namespace game {

class Owner;

/// A car as the server's column "owner_car" holds it.
struct CarLook {
    static constexpr CarLook Unpack(int packed) { return {packed % 100, packed / 100 % 10, packed / 1000 % 10}; }
    constexpr int Pack() const { return body + color * 100 + grade * 1000; }

    int body = 0;
    int color = 0;
    int grade = 0;
};

// The tables must be loaded.
bool IsKnownLook(const Owner& owner);
bool IsKnownLook(const CarLook& car);
bool IsKnownTeamColor(int color);

}  // namespace game
