// HintData: a hint of the loading screen, and what decides how often it comes up.
#pragma once

#include "game/core/base_data.h"
#include "game/core/script_codes.h"

namespace game {

/// The game state is reached as `App()`, so no static `apdat_` is kept.
class HintData : public BaseData {
public:
    static constexpr int64_t FLAG_PRIORITY = 1;
    static constexpr int64_t FLAG_JP_ONLY = 2;

    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    HintData() = default;
    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit HintData(int id);
    explicit HintData(const String& src);

    /// Reads a line of the hint table.
    void Load(const String& src);

    void NewGame() override;
    void Deserialize(InputStream& stream) override;
    void Serialize(OutputStream& os) override;

    void ChangeState(int state);

    String text_;
    int ratio_ = 0;  ///< Its weight in the random choice.
    int force_ = 0;  ///< The SAVEI_HINT_COUNT at which it must be shown, or -1.
    Script termScript_;

    int state_ = STATE_UNFINDED;
    int count_ = 0;     ///< How often it was shown.
    int notCount_ = 0;  ///< Loading screens since it was last shown.
};

}  // namespace game
