/*
 * Picks the connection to drop and returns its index in the span; closing it is left to the
 * caller. Both functions total per address first, one counting connections and the other bytes,
 * then scan from the oldest to the newest.
 */
#include "server/crowding.h"

#include <unordered_map>

namespace server {

std::optional<size_t> ChooseDropped(std::span<const Occupant> oldestFirst, size_t mostConnections,
                                    size_t mostPerAddress) {
    if (oldestFirst.empty()) return std::nullopt;
    std::unordered_map<std::string_view, size_t> held;
    for (const Occupant& occupant : oldestFirst) {
        held[occupant.address]++;
    }
    const std::string_view newest = oldestFirst.back().address;
    const bool addressFull = held[newest] > mostPerAddress;
    if (!addressFull && oldestFirst.size() <= mostConnections) return std::nullopt;

    std::optional<size_t> chosen;
    size_t chosenHeld = 0;
    for (size_t i = 0; i < oldestFirst.size(); i++) {
        const Occupant& occupant = oldestFirst[i];
        if (occupant.busy || (addressFull && occupant.address != newest)) continue;
        if (addressFull) return i;
        // Strictly more, so the oldest candidate of an address stands. With connections from A, B,
        // B, none busy, index 0 is chosen first (1 > 0), index 1 replaces it (2 > 1), and index 2
        // does not (2 > 2 fails).
        if (held[occupant.address] > chosenHeld) {
            chosen = i;
            chosenHeld = held[occupant.address];
        }
    }
    return chosen.value_or(oldestFirst.size() - 1);
}

std::optional<size_t> ChooseDroppedForBytes(std::span<const Occupant> oldestFirst) {
    std::unordered_map<std::string_view, size_t> held;
    for (const Occupant& occupant : oldestFirst) {
        held[occupant.address] += occupant.bytes;
    }
    std::optional<size_t> chosen;
    size_t chosenHeld = 0;
    for (size_t i = 0; i < oldestFirst.size(); i++) {
        const Occupant& occupant = oldestFirst[i];
        if (occupant.bytes > 0 && held[occupant.address] > chosenHeld) {
            chosen = i;
            chosenHeld = held[occupant.address];
        }
    }
    return chosen;
}

}  // namespace server
