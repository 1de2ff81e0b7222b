// AubBonusData: a bonus that the player fills with friends' orbs.
#pragma once

#include "game/core/base_data.h"

namespace game {

class AubBonusData : public BaseData {
public:
    static constexpr int ID_SPEED = 0;
    static constexpr int ID_ACCEL = 1;
    static constexpr int ID_CURVE = 2;
    static constexpr int ID_BOOST = 3;
    static constexpr int ID_AERO = 4;
    static constexpr int ID_SDASH = 5;

    explicit AubBonusData(const String& line);

    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    /// The bonus in percent.
    float value_ = 0.0f;
};

namespace app {

/// Works the orb bonuses out anew.
void UpdateFriendAub();

}  // namespace app

}  // namespace game
