// AubBonusData: a bonus that grows with the orbs set into its slots. Friends give the orbs.
#pragma once

#include "game/core/base_data.h"

namespace game {

// The kinds of orb.
inline constexpr int AUB_SPHERE = 0;
inline constexpr int AUB_TRIANGLE = 1;
inline constexpr int AUB_SQUARE = 2;
inline constexpr int AUB_END = 3;

/// Orbs are counted in tenths.
inline constexpr int ONE_AUB = 10;

/// One line of "aub_bonus.txt". It keeps no static `apdat_`: the game state is asked of `App()` where needed.
class AubBonusData : public BaseData {
public:
    // The first six raise a spec of the player's cars, the last the environment of every facility.
    static constexpr int ID_SPEED = 0;
    static constexpr int ID_ACCEL = 1;
    static constexpr int ID_CURVE = 2;
    static constexpr int ID_BOOST = 3;
    static constexpr int ID_AERO = 4;
    static constexpr int ID_SDASH = 5;
    static constexpr int ID_FACILITY = 6;

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit AubBonusData(int id);
    explicit AubBonusData(const String& line) { Load(line); }

    void Load(const String& line);
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    /// In percent.
    float GetValue() const { return value_; }
    void UpdateValue();
    void SetAub(int index, bool on);

    String name_;
    int icon_ = 0;
    int levelMax_ = 0;  ///< The number of slots.
    int valueMax_ = 0;
    Array<int> distributed_;  ///< How likely a slot is to take each kind of orb.
    String explain_;

    // By slot: whether it is filled, the kind that it takes, and the percent that it adds.
    Array<bool> setup_;
    Array<int> aubs_;
    Array<float> power_;
    float value_ = 0;

private:
    /// Made by a load without a table line, so its want of slots is no fault of the table.
    bool bare_ = false;
};

namespace app {

/// Counts the orbs of friends and warehouse, announces new ones, and empties slots when there are too few. It counts
/// into local values in place of the shared `UpdateFriendAub_Buffer`.
void UpdateFriendAub();

}  // namespace app
}  // namespace game
