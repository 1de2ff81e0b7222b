// CareerData: what the team's owner did before racing, which decides title, costume and special skill.
#pragma once

#include "game/core/base_data.h"

namespace game {

class SkillData;

/// One line of "careers.txt".
class CareerData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    static constexpr int FLAG_INIT_FIND = 1;

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit CareerData(int id);
    explicit CareerData(const String& line);

    void Load(const String& line);
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    void ChangeState(int state);
    Ref<SkillData> GetSKill() const;

    String name_;
    /// How the owner is addressed: it replaces "<call>" in texts.
    String call_;
    /// The pictures by gender; a cap of -1 is none.
    Array<int> body_;
    Array<int> cap_;
    int money_ = 0;
    int point_ = 0;
    int skill_ = 0;
    /// The friend bonus that the career counts toward.
    int aub_ = 0;
    String explain_;

    int state_ = STATE_UNFINDED;
    bool new_ = false;
};

}  // namespace game
