// PartsTypeData: a type of part, with its equip rules and the grade and level limits that research raises.
#pragma once

#include <array>

#include "game/core/base_data.h"
#include "game/core/records/skill_script.h"

namespace game {

/// One line of "partsType.txt".
class PartsTypeData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    static constexpr int FLAG_INIT_FIND = 1;
    static constexpr int FLAG_UNIQUE = 2;
    static constexpr int FLAG_COVER = 4;
    /// May go into a free slot, unless it is also a main type.
    static constexpr int FLAG_EQUIP = 8;
    static constexpr int FLAG_MAIN = 16;
    static constexpr int FLAG_COMPOSE = 32;

    static constexpr int ID_TIRE = 0;
    static constexpr int ID_ENGINE = 1;
    static constexpr int ID_GEAR = 2;
    static constexpr int ID_CPU = 3;
    static constexpr int ID_TURBO = 4;
    static constexpr int ID_WING = 5;
    static constexpr int ID_CHASSIS = 6;
    static constexpr int ID_BREAK = 7;
    static constexpr int ID_SUSPENSION = 8;
    static constexpr int ID_NITRO = 9;
    static constexpr int ID_OPTION = 10;

    /// The kind of skill that raises the parts of each type.
    static constexpr std::array PARTS_SCRIPT{SkillScript::Tire, SkillScript::Engine, SkillScript::None,
                                             SkillScript::None, SkillScript::Turbo,  SkillScript::Wing,
                                             SkillScript::None, SkillScript::None,   SkillScript::None,
                                             SkillScript::None, SkillScript::None};

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit PartsTypeData(int id);
    /// `id` is the line's position.
    PartsTypeData(int id, const String& src);

    void Load(const String& src);
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    void ChangeState(int state);

    String name_;
    int icon_ = 0;
    /// The icon's vertical offset over a work display.
    int offset_ = 0;
    String explain_;
    /// How many parts of the type one car may carry; -1 for any number.
    int equipMax_ = 1;

    int state_ = STATE_UNFINDED;
    bool new_ = false;
    int gradeLimit_ = 0;
    int levelLimit_ = FIRST_LEVEL_LIMIT;
    /// The highest level that any of the team's parts of this type has reached.
    int levelHigh_ = 1;

private:
    static constexpr int FIRST_LEVEL_LIMIT = 99;
};

}  // namespace game
