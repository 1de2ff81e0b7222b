#include "server/crowding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace server {
namespace {

/// "a" is an address's connection that has sent nothing or has its reply; "A" one in the middle of its request.
std::vector<Occupant> Occupants(const std::string& connections) {
    static const std::string addresses = "abcdefgh";
    std::vector<Occupant> occupants;
    for (const char connection : connections) {
        const bool busy = std::isupper(static_cast<unsigned char>(connection)) != 0;
        const size_t address = addresses.find(static_cast<char>(std::tolower(static_cast<unsigned char>(connection))));
        occupants.push_back({std::string_view(addresses).substr(address, 1), busy});
    }
    return occupants;
}

TEST(ChooseDropped, MakesRoomFromTheCrowdingAddressAndNeverForAnIdleNewcomer) {
    constexpr size_t MOST = 6;
    constexpr size_t PER_ADDRESS = 3;
    const struct {
        const char* connections;  ///< Oldest first; the last was just accepted.
        std::optional<size_t> dropped;
    } cases[] = {
        {"abab", std::nullopt},
        {"aaa", std::nullopt},
        {"abcdef", std::nullopt},
        // Past its own bound an address drops its own oldest, however old the others' are.
        {"bcaaaa", 2},
        {"AbaAaa", 2},
        {"AAAa", 3},
        // Past the bound of them all, the address that holds the most makes way, with its oldest idle connection.
        {"abcbcbd", 1},
        {"aBbcBcd", 2},
        {"abCCCd", std::nullopt},
        {"aBCCCde", 0},
        {"AbBCCCd", 1},
        // When every other is in the middle of a request, the newcomer is the one dropped.
        {"ABCDEFa", 6},
        {"AAABBBc", 6},
    };
    for (const auto& [connections, dropped] : cases) {
        EXPECT_EQ(ChooseDropped(Occupants(connections), MOST, PER_ADDRESS), dropped) << connections;
    }
}

TEST(ChooseDropped, PastTheMostBytesTheAddressThatHoldsTheMostDropsItsOldestThatHoldsAny) {
    const struct {
        std::vector<Occupant> oldestFirst;
        std::optional<size_t> dropped;
    } cases[] = {
        {{{"a", true, 50}, {"b", true, 30}, {"b", true, 30}}, 1},
        {{{"a", true, 50}, {"b", false, 0}, {"b", true, 20}, {"a", true, 1}}, 0},
        {{{"a", true, 50}, {"b", false, 0}, {"b", true, 60}}, 2},
        {{{"a", false, 0}}, std::nullopt},
    };
    for (const auto& [oldestFirst, dropped] : cases) {
        EXPECT_EQ(ChooseDroppedForBytes(oldestFirst), dropped) << oldestFirst.size() << " connections";
    }
}

}  // namespace
}  // namespace server
