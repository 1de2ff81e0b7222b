#include "game/core/records/skill_data.h"

#include "framework/base/graph.h"
#include "framework/io/stream_util.h"
#include "game/core/records/character.h"
#include "game/core/table_row.h"
#include "game/core/util.h"

namespace game {

namespace {

constexpr int LEVELUP_COST_MAX = 999;
constexpr int LEVELUP_COST_STEP = 5;

int Combine(bool ratio, int from, int value) {
    return ratio ? from * (value + 100) / 100 : from + value;
}

}  // namespace

SkillData::SkillData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = explain_ = "";
    values_ = scriptArgs_ = Array<int>(0);
}

SkillData::SkillData(const String& line) {
    Load(line);
}

void SkillData::Load(const String& line) {
    TableRow cells(line);
    id_ = cells.Int();
    name_ = cells.Text();
    icon_ = cells.Int();
    type_ = cells.Int();
    learners_ = cells.Int();
    rank_ = cells.Int();
    levelMax_ = cells.Int();
    putInterval_ = cells.Long();
    values_ = cells.Ints();
    time_ = cells.Int();
    const Array<int> script = cells.Ints();
    const bool hasScript = script.Length() > 0;
    script_ = hasScript ? static_cast<Script>(script[0]) : Script::None;
    scriptArgs_ = hasScript ? Util::ArrayRemove(script, 0) : Array<int>(0);
    explain_ = cells.Text();
    flag_ = cells.Int();
}

void SkillData::NewGame() {
    state_ = STATE_UNFINDED;
    new_ = false;
}

void SkillData::Serialize(OutputStream& os) {
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteBoolean(os, new_);
    StreamUtil::WriteBoolean(os, debug_);
}

void SkillData::Deserialize(InputStream& stream) {
    state_ = StreamUtil::ReadShort(stream);
    new_ = StreamUtil::ReadBoolean(stream);
    debug_ = StreamUtil::ReadBoolean(stream);
}

void SkillData::ChangeState(int state) {
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) new_ = true;
    state_ = state;
}

int SkillData::GetValue(int level) const {
    return Graph::Easing(values_[0], values_[1], levelMax_ - 1, level - 1, 0);
}

int SkillData::AddValue(const SkillData& skill, int from, int value) {
    return Combine(skill.Check(FLAG_RATIO), from, value);
}

int SkillData::AddValue(Script script, int from, int value) {
    return Combine(IsRatio(script), from, value);
}

bool SkillData::IsRatio(Script script) {
    using enum SkillScript;
    static constexpr std::array RATIO_KINDS{
        Training,      Audience,         Prize,          Build,          Experience, Product,     Discount, GTCar,
        RallyCar,      SportsCar,        RacingCar,      Engine,         Tire,       Turbo,       Wing,     Guard,
        SlipStream,    StartDash,        StartGrid,      ResearchPoint,  RepairUp,   SmallCar,    LargeCar, SubBoost,
        CrapTraveling, StreamlinedShape, LowSpeedTorque, SyntheticBonus, Tackle,     RocketStart, DownForce};
    // Looked up by number, since a race asks it many times in every step.
    static constexpr auto IS_RATIO = [] {
        std::array<bool, 64> kinds{};
        for (const Script kind : RATIO_KINDS) {
            kinds[static_cast<size_t>(kind)] = true;
        }
        return kinds;
    }();
    const auto index = static_cast<size_t>(static_cast<unsigned>(script));
    return index < IS_RATIO.size() && IS_RATIO[index];
}

int SkillData::GetLevelupData(const Character& chara, int nextLevel) const {
    if (nextLevel == -1) nextLevel = chara.skillLevels_[id_] + 1;
    if (nextLevel > levelMax_) return -1;
    const int step = nextLevel + rank_ - 2;
    const int cost = Util::GetRoundValue(step * (10 * step + 5) + 15);
    return std::min(cost / LEVELUP_COST_STEP * LEVELUP_COST_STEP, LEVELUP_COST_MAX);
}

}  // namespace game
