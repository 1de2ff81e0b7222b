// The time zones that the game's calendar knows, with their standard offsets.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace quorvel::zone_table {

/// A zone's offset from UTC in minutes, summer time left out; none for an id that the table lacks. The table is part
/// of the game, so that a save shows the same dates whatever zone files the machine has.
std::optional<int> StandardOffsetMinutes(std::string_view id);

/// Every zone of the table, in the order of its ids.
void ForEachZone(const std::function<void(std::string_view id, int minutesEast)>& visit);

}  // namespace quorvel::zone_table
