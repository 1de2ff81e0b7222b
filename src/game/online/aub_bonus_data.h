// AubBonusData: a bonus that the player fills with friends' orbs.
#pragma once

#include "game/core/base_data.h"

namespace game {

class AubBonusData : public BaseData {
public:
    explicit AubBonusData(const String& line);

    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;
};

}  // namespace game
