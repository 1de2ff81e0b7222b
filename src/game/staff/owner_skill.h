// The owner's special skill: who takes part, and what each skill does for them and for the team.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace game {

class DataPack;
class SubForm;

/// One of the team's people around the owner.
struct SkillParticipant {
    int character = 0;
    int placeX = 0;
    int placeRow = 0;
    int animation = 0;
    bool affected = false;
    int effectFrame = 0;
    /// The levels gained by coaching, or 1 for a delighted listener of a concert.
    int reaction = 0;
};

/// What a skill brought about.
struct SkillOutcome {
    String text;
    /// Money, research data and found items, added to the stock when the window closes.
    std::vector<Ref<DataPack>> packs;
    /// The figure that the scene shows beside the skill's icon, or -1 for none.
    int number = -1;
};

/// The owner-skill window's scene: its update gathers the people and works the skill out; the shared reward-window
/// drawing shows them. The participants stand for the window's `qlist1_` rows, and the outcome's packs for `ary1_`.
struct SkillScene {
    std::vector<SkillParticipant> participants;
    SkillOutcome outcome;
};

/// The scene of an owner-skill window, made empty on first use.
SkillScene& GetSkillScene(SubForm& form);

/// Every crew's driver, then every crew's mechanics, each at its place around the owner.
std::vector<SkillParticipant> GatherParticipants();

/// Works out skill `skillId` at `level` (1 to 3). People and cars change at once; the packs wait.
SkillOutcome UseOwnerSkill(int skillId, int level, std::vector<SkillParticipant>& participants);

/// The refusal of a skill that has nobody or nothing to work on, or null when it may be used.
String GetSkillRefusal(int skillId, int level);

}  // namespace game
