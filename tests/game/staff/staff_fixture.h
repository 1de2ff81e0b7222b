// A team with one empty crew, over blank skills and whatever people a test adds.
#pragma once

#include "game/core/game_services.h"
#include "game/core/owner.h"
#include "game/core/records/character.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/team_data.h"
#include "game/core/table_loading.h"
#include "game/core/util.h"
#include "game/staff/group.h"
#include "game/staff/history.h"
#include "game/staff/staff.h"
#include "runtime/clock.h"
#include "support/game_state.h"

namespace game {

// Both constants are in milliseconds, so HOUR is 3'600'000. They are 64-bit so that products such
// as 500 * HOUR fit.
inline constexpr int64_t MINUTE = 60'000;
inline constexpr int64_t HOUR = 60 * MINUTE;

// Ends every cell with a tab, the last one too, so lines built separately can be joined with + and
// still parse as one row. TableLine(1, "a") gives "1\ta\t".
template <class... Cells>
String TableLine(const Cells&... cells) {
    return (String("") + ... + Concat(cells, "\t"));
}

// The constructor refills the tables of App() for each test, and the helpers then read and change
// them through App(). People go into characters_ first and into the crew second.
class StaffTest : public test::GameState {
protected:
    static constexpr int DRIVER = Character::FLAG_DRIVER | Character::FLAG_EMPLOY;
    static constexpr int MECHANIC = Character::FLAG_MECHANIC | Character::FLAG_EMPLOY;
    static constexpr int RIVAL_TEAM = 1;

    StaffTest() {
        Util::Randomize(1);
        AppData& state = App();
        // One more than the last id, so that ID_TIMETRIAL itself is a valid index.
        state.skillData_ = Table<SkillData>(SkillData::ID_TIMETRIAL + 1);
        for (int id = 0; id < state.skillData_.Length(); id++) {
            DefineSkill(id, SkillScript::None, "10,50");
        }
        state.driverAbilities_ = Table<SkillData>(0);
        state.mechanicAbilities_ = Table<SkillData>(0);
        state.circuitData_ = Table<CircuitData>(3);
        // Starts with 64 empty slots. Nothing here enlarges the table, so a test can add at most
        // 64 people.
        state.characters_ = Table<Character>(64);
        state.teamData_ = {Make<TeamData>(0), Make<TeamData>(RIVAL_TEAM)};
        state.nextExpTable_ = MakeNextExpTable();
        state.history_ = Make<History>();
        state.groups_ = {Make<Group>(0)};
        SaveInt(SAVEI_RANK) = 1;
    }

    /// Of rank 2, with five levels, for either trade.
    static SkillData& DefineSkill(int id, SkillScript script, const char* values, int flags = 0) {
        const String line = TableLine(id, "Skill", 0, SkillData::TYPE_SKILL, 3, 2, 5, -1, values, 0,
                                      static_cast<int>(script), "", flags);
        // Puts a new object into the slot, so a reference taken before a redefinition does not see
        // the new values.
        return *(App().skillData_[id] = Make<SkillData>(line));
    }

    static Ref<Character> ParsePerson(int id, int flags, const String& statuses) {
        const String looks = TableLine(id, "Kim", "K", 0, "", "", "", 7, "-1,2", 0, 0, -1, 0, 0);
        const String talent = TableLine(12'345, 0, 1, 0, statuses, "");
        // The three parts form one row only because each ends in a tab; the flags are its last
        // cell.
        return Make<Character>(looks + talent + TableLine(10, 100, "-1,0", "", 0, "", "", "", "", "", "", "", flags));
    }

    /// At level 1, with that value in every status, under the first free id.
    static Character& AddPerson(int flags, int status = 20) {
        // An empty Ref marks a free slot, so the first person of a test gets id 0 and the next one
        // id 1.
        const int id = Util::Search(App().characters_, Ref<Character>());
        const String statuses = Concat(status, ",", status, ",", status, ",", status, ",", status, ",", status);
        Character& person = *(App().characters_[id] = ParsePerson(id, flags, statuses));
        person.NewGame();
        return person;
    }

    static Character& Hire(int flags, int status = 20) {
        Character& person = AddPerson(flags, status);
        Crew().Emproy(person);
        return person;
    }

    // Looks the crew up on each call, so a test that replaces groups_ must do so before it hires
    // anybody.
    static Group& Crew() { return *App().groups_[0]; }

    /// Reads what `from` saves into `to`, which must then save the same.
    template <class Record>
    static void Reload(Record& from, Record& to) {
        // Only bytes are compared, so a field that Serialize leaves out goes unnoticed here; tests
        // check such values themselves. The two optional passes run before the second save, for
        // the records that have them.
        const Bytes saved = Written([&](OutputStream& os) { from.Serialize(os); });
        ReadAll(saved, [&](InputStream& in) { to.Deserialize(in); });
        if constexpr (requires { to.DeserializeFinal(); }) to.DeserializeFinal();
        if constexpr (requires { to.Deserialize2(); }) to.Deserialize2();
        EXPECT_TRUE(Written([&](OutputStream& os) { to.Serialize(os); }).SameElements(saved));
    }
};

}  // namespace game
