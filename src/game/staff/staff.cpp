// The rosters, and what concerns all people at once.
#include "game/staff/staff.h"

#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/staff/group.h"
#include "game/staff/time_manager.h"

namespace game::app {

namespace {

// The time in which the tension wave makes one full turn of 360 degrees.
constexpr int64_t TENSION_PERIOD = 3 * TimeManager::DAY;

/// The ids below belong to the people of the table.
constexpr int FIRST_VISITOR_ID = 500;

/// An average that never falls.
class LevelAverage {
public:
    void Add(const Character& chara) {
        sum_ += chara.level_;
        count_++;
    }

    // With nobody added, the saved value stays as it is. The average rounds down: levels 3 and 4
    // give 3, which replaces a saved 2 but not a saved 5.
    void Raise(int& saved) const {
        if (count_ > 0) saved = std::max(saved, sum_ / count_);
    }

private:
    int sum_ = 0;
    int count_ = 0;
};

// Searches from the highest id down. Empty slots are passed over, not reused; -1 means that nobody
// can be replaced.
int FindRecycledSlot(const Table<Character>& people) {
    for (int id = people.Length() - 1; id >= 0; id--) {
        if (people[id] && people[id]->type_ == Character::TYPE_RECYCLE) return id;
    }
    return -1;
}

}  // namespace

void UpdateDriverTension() {
    const int64_t now = GetTimeMillis();
    // The new time is stored even if the clock has gone backwards, so the next call measures from
    // the corrected time.
    const int64_t elapsed = now - std::exchange(SaveLong(SAVEL_LAST_TENSION_TIME), now);
    if (elapsed < 0) return;
    // Half a period gives 180 degrees.
    const int64_t degrees = elapsed * 360 / TENSION_PERIOD;
    for (const Ref<Character>& chara : App().characters_) {
        if (chara && chara->type_ == Character::TYPE_NORMAL) chara->AddTensionR(static_cast<float>(degrees));
    }
}

Array<Ref<Character>> GetGroupMembers() {
    return GetStaffs(-1).ToArray();
}

Vector<Ref<Character>> GetStaffs(int groupId) {
    // `const` fixes only the handle; the list behind it can still be filled.
    const Vector<Ref<Character>> staff;
    for (const Ref<Group>& crew : App().groups_) {
        if (groupId != -1 && crew->id_ != groupId) continue;
        for (const Ref<Character>& member : crew->GetMembers()) {
            staff.Add(member);
        }
    }
    return staff;
}

Vector<Ref<Character>> GetMechanics(int groupId) {
    const auto belongs = [groupId](const Character& chara) {
        // Picks from all people rather than from the crews, so with -1 membership rests on
        // `IsInPlayerTeam` alone.
        if (chara.state_ == Character::STATE_UNFINDED || !chara.IsMechanic() || !chara.IsInPlayerTeam()) return false;
        return groupId == -1 || chara.GetGroup() == groupId;
    };
    return Vector<Ref<Character>>::From(SelectRecords(App().characters_, belongs));
}

int GetMechanicMax() {
    switch (SaveInt(SAVEI_ROOM)) {
        case 0:
            return 2;
        case 1:
            return 4;
        default:
            return 6;
    }
}

void UpdateAvgLevel() {
    LevelAverage drivers;
    LevelAverage mechanics;
    for (const Ref<Group>& crew : App().groups_) {
        for (const Ref<Character>& member : crew->GetMembers()) {
            (member->id_ == crew->driver_ ? drivers : mechanics).Add(*member);
        }
    }
    drivers.Raise(SaveInt(SAVEI_AVG_DRIVER_LEVEL));
    mechanics.Raise(SaveInt(SAVEI_AVG_MECHANINC_LEVEL));
}

void AddCharacter(Ref<Character> chara, bool recycle) {
    Table<Character>& people = App().characters_;
    int id = recycle ? FindRecycledSlot(people) : -1;
    if (id == -1) {
        // A table of 40 people grows to 501 slots, the newcomer gets id 500 and slots 40 to 499
        // stay null, which is why loops over the table test for null. The next newcomer gets 501.
        id = std::max(people.Length(), FIRST_VISITOR_ID);
        const Table<Character> grown(id + 1);
        std::ranges::copy(people, grown.begin());
        people = grown;
    }
    // The id must equal the index in the table, and has to be set before `chara` is moved away.
    chara->id_ = id;
    people[id] = std::move(chara);
}

}  // namespace game::app
