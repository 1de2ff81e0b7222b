// SkillData: an ability or skill of a person, or the feature of a car body.
#pragma once

#include "game/core/base_data.h"
#include "game/core/records/skill_script.h"

namespace game {

class Character;

/// One line of "skills.txt".
class SkillData : public BaseData {
public:
    using Script = SkillScript;

    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    static constexpr int TYPE_ABILITY = 0;
    static constexpr int TYPE_SKILL = 1;
    static constexpr int TYPE_FEATURE = 2;

    /// The bits of `learners_`.
    static constexpr int LEARN_DRIVER = 1;
    static constexpr int LEARN_MECHANIC = 2;

    static constexpr int FLAG_DRIVER_ABILITY = 1;
    static constexpr int FLAG_MECHANIC_ABILITY = 2;
    /// Acts on the crew's driver; only one such skill waits to fire in a crew.
    static constexpr int FLAG_TO_DRIVER = 4;
    /// The value is a percentage.
    static constexpr int FLAG_RATIO = 8;
    static constexpr int FLAG_SEASON_BONUS = 16;

    static constexpr int ID_COACHING = 0;
    static constexpr int ID_ASSET_MAMAGE = 1;
    static constexpr int ID_RESEARCHE = 2;
    static constexpr int ID_COOKING = 3;
    static constexpr int ID_CONCERT = 4;
    static constexpr int ID_SEEK_ITEM = 5;
    static constexpr int ID_REPAIR = 6;
    static constexpr int ID_MUTILATION = 73;
    static constexpr int ID_SAFETY = 74;
    static constexpr int ID_DISPATCH = 78;
    /// January's; the other months follow.
    static constexpr int ID_1MONTH_BONUS = 81;
    static constexpr int ID_SPRING_BONUS = 93;
    static constexpr int ID_SUMMER_BONUS = 94;
    static constexpr int ID_AUTUMN_BONUS = 95;
    static constexpr int ID_WINTER_BONUS = 96;
    static constexpr int ID_HEAPUP = 113;
    static constexpr int ID_CHEER = 114;
    static constexpr int ID_ANALYZE = 115;
    static constexpr int ID_HEAL = 116;
    static constexpr int ID_STUDY = 117;
    static constexpr int ID_DRIFT = 118;
    static constexpr int ID_STARTDASH = 119;
    static constexpr int ID_SLIPSTREAM = 120;
    static constexpr int ID_BOOST = 121;
    static constexpr int ID_GRANDPRIX = 122;
    static constexpr int ID_SLOW_STARTER = 123;
    static constexpr int ID_ADRENERGIC = 124;
    static constexpr int ID_TACKLE = 125;
    static constexpr int ID_SENSITIVE_COLD = 126;
    static constexpr int ID_SENSITIVE_HEAT = 127;
    static constexpr int ID_MY_PACE = 128;
    static constexpr int ID_ESCAPE = 129;
    static constexpr int ID_NIGHT = 130;
    static constexpr int ID_LAST_SPURT = 131;
    static constexpr int ID_FEEDBACK = 132;
    static constexpr int ID_TOUGH = 133;
    static constexpr int ID_TIMETRIAL = 134;

    static constexpr int RACE_ANALYZE_POWER = 3;

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit SkillData(int id);
    explicit SkillData(const String& line);

    void Load(const String& line);
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    void ChangeState(int state);

    /// Runs from the first of `values_` at level 1 to the second at `levelMax_`.
    int GetValue(int level) const;
    /// `from` raised by `value`: as a percentage for a ratio skill or kind, else plainly.
    static int AddValue(const SkillData& skill, int from, int value);
    static int AddValue(Script script, int from, int value);
    static bool IsRatio(Script script);
    /// The research points for `nextLevel` (-1 for the person's next); -1 beyond `levelMax_`.
    int GetLevelupData(const Character& chara, int nextLevel) const;

    String name_;
    int icon_ = 0;
    int type_ = TYPE_ABILITY;
    int learners_ = 0;
    /// How dear its levels are.
    int rank_ = 0;
    int levelMax_ = 0;
    /// The least milliseconds between two firings, or -1.
    int64_t putInterval_ = -1;
    Array<int> values_;
    int time_ = 0;
    Script script_ = Script::None;
    Array<int> scriptArgs_;
    String explain_;
    int sort_ = 0;

    int state_ = STATE_UNFINDED;
    bool new_ = false;
    /// Set from the developer menu: the player's staff count the skill as learned.
    bool debug_ = false;
};

}  // namespace game
