// The team's people as a whole: who is on offer, their tension, their skills firing, their training, the rosters.
#pragma once

#include <array>

#include "framework/base/vector.h"
#include "game/core/records/skill_script.h"

namespace game {
class CarData;
class Character;
class Group;
class PartsData;
class TrainingData;
}  // namespace game

namespace game::app {

/// Turns the recruitment list over once for each hour that has passed, and `forceUpdate` times more.
void UpdateOfferList(int forceUpdate);

/// Moves everybody's tension wave on by the time that has passed.
void UpdateDriverTension();

// Skills

/// What the items in use add to a kind of skill, to the kind of a body's style, or to that of a part's type.
int GetSkillValue(SkillScript script);
int GetSkillValue(const CarData& car);
int GetSkillValue(const PartsData& parts);

/// The kind of skill that helps with a body's style, and with a part's type; `None` where there is none.
SkillScript GetSkillScript(const CarData& car);
SkillScript GetSkillScript(const PartsData& parts);

/// Friends lend no skills: always 0.
int GetSkillValueFriend(SkillScript script);

/// Gives each crew one chance to fire one of the skills, which are tried in order.
void SetPutSkillTrigger(const Array<int>& skillIds);

/// The person whose skill fired, or null. With `members`, `group` may be null.
Ref<Character> SetPutSkillTrigger(const Ref<Group>& group, const Array<int>& skillIds);
Ref<Character> SetPutSkillTrigger(const Ref<Group>& group, const Array<Ref<Character>>& members,
                                  const Array<int>& skillIds);

// Training

/// The gains of one training, by status. `cheer` is a crew mate who cheers, or null.
std::array<int, 6> GetTrainingUpStatus(const TrainingData& training, const Character& chara, bool bonusChance,
                                       const Ref<Character>& cheer, bool& bigBonus);

/// The gains to expect, without any luck.
std::array<int, 6> GetTrainingUpStatusTest(const TrainingData& training, const Character& chara);

// Rosters. A `groupId` of -1 stands for all crews.

/// Crew by crew, the driver before the mechanics.
Array<Ref<Character>> GetGroupMembers();
Vector<Ref<Character>> GetStaffs(int groupId);

/// In the order of their ids.
Vector<Ref<Character>> GetMechanics(int groupId);

/// How many mechanics one crew may have.
int GetMechanicMax();

/// Raises the saved average levels of drivers and of mechanics; they never fall.
void UpdateAvgLevel();

/// Gives a visitor an id beyond the table's people; with `recycle`, that of a visitor who has left.
void AddCharacter(Ref<Character> chara, bool recycle);

}  // namespace game::app
