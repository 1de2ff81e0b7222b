// GameState: a game without screens or maps, over a small catalogue that each test extends as it needs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "framework/io/serializable.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/parts.h"

namespace test {

/// A body model's line, by the cells that tests care about.
struct BodyLine {
    int id = 0;
    const char* name = "Comet";
    int style = 0;
    bool shop = false;
    int lotteryStart = -1;
    int lotteryDays = 0;
    int value = 1;
    int rare = 1;
    int rank = 0;
    /// By spec id. The others are 100 for a percentage and otherwise 0.
    std::map<int, int> specks{};
    int flags = 0;
};

/// A parts model's line, likewise.
struct PartsLine {
    int id = 0;
    const char* name = "Bolt";
    int type = 0;
    bool shop = false;
    int value = 1;
    const char* performance = "";
    int weight = 0;
    int cost = 1000;
    const char* explain = "";
};

/// Starts with the default saves, the four body styles, the eleven parts types, the drives "FF" and "MR" (which have
/// no effect), a charm and an eco feature of 10 percent, and an empty garage and warehouse. Time stands still.
class GameState : public testing::Test {
protected:
    GameState();
    ~GameState() override;

    /// The catalogue, the empty crews, garage and warehouse of the constructor, over a game state made elsewhere.
    static void SetUpCatalogue();

    /// Both put the record into its table.
    static quorvel::Ref<game::CarData> AddBody(const BodyLine& line);
    static quorvel::Ref<game::PartsData> AddPartsModel(const PartsLine& line);

    /// A finished, undamaged car of the player's, in the garage.
    static quorvel::Ref<game::Car> AddCar(const game::CarData& body);

    /// A new part in the warehouse.
    static quorvel::Ref<game::Parts> AddParts(const quorvel::Ref<game::PartsData>& model);

    static quorvel::Bytes Written(const std::function<void(quorvel::OutputStream&)>& write);

    /// Fails the test unless `read` takes all the bytes.
    static void ReadAll(const quorvel::Bytes& bytes, const std::function<void(quorvel::InputStream&)>& read);
};

}  // namespace test
