// PartsFeatureData: a lucky trait that a single part may carry.
#pragma once

#include "game/core/base_data.h"

namespace game {

/// One line of "parts_features.txt".
class PartsFeatureData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    static constexpr int FLAG_INIT_FIND = 1;

    /// They raise publicity, fuel economy, race experience and prize money.
    static constexpr int ID_CHARM = 0;
    static constexpr int ID_ECO = 1;
    static constexpr int ID_EXP = 2;
    static constexpr int ID_PRIZE = 3;

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit PartsFeatureData(int id);
    /// The line's own id replaces `id`.
    PartsFeatureData(int id, const String& src);

    void Load(const String& src);
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    void ChangeState(int state);

    /// A pattern in which "<0>" stands for the part's name.
    String name_;
    /// The weight with which a new part draws this feature.
    int ratio_ = 0;
    /// The effect in percent.
    int value_ = 0;
    String explain_;

    int state_ = STATE_UNFINDED;
    bool new_ = false;
};

}  // namespace game
