#include "game/core/records/aub_bonus_data.h"

#include <array>

#include "framework/base/data_error.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/owner.h"
#include "game/core/records/career_data.h"
#include "game/core/records/item_data.h"
#include "game/core/table_row.h"
#include "game/core/util.h"
#include "game/online/game_friend_manager.h"
#include "game/online/my_friend.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

using Orbs = std::array<int, AUB_END>;

/// The share of the whole bonus, in percent, that each further group of slots reaches.
constexpr std::array GROUP_SHARES{35, 65, 85, 100};
constexpr int SLOTS_PER_GROUP = 4;

/// The slots that the curve fills; a table line with fewer is a fault of the table.
constexpr int CURVE_SLOTS = 16;

/// Each slot's part is cut to a tenth of a percent, so a full bonus falls a little short of `valueMax`. Slots past the
/// curve add nothing; the bare record that a load makes for a table line that is gone has no slots at all.
void FillPowerCurve(const Array<float>& power, int valueMax) {
    int slot = 0;
    float groupStart = 0;
    float previous = 0;
    for (const int share : GROUP_SHARES) {
        const float groupEnd = static_cast<float>(valueMax * share) / 100.0f;
        for (int step = 1; step <= SLOTS_PER_GROUP && slot < power.Length(); step++) {
            const float rise = (groupEnd - groupStart) * static_cast<float>(step) / SLOTS_PER_GROUP;
            const float reached = step == SLOTS_PER_GROUP ? groupEnd : groupStart + rise;
            power[slot++] = static_cast<float>(ToInt((reached - previous + 0.01f) * 10.0f)) / 10.0f;
            previous = reached;
        }
        groupStart = groupEnd;
    }
}

/// Guards against lost orbs: while the friend list is not known, what was seen last still counts, since an empty list
/// before it arrives would take every friend's orb out of the player's slots.
Orbs CountFriendOrbs() {
    Orbs orbs{};
    if (!MyFriend::GetInstance().IsFriendListKnown()) {
        for (int kind = 0; kind < AUB_END; kind++) {
            orbs[kind] = SaveInt(SAVEI_FRIENDAUB_SPHERE + kind);
        }
        return orbs;
    }
    for (const Ref<Friend>& person : MyFriend::GetInstance().friendList_) {
        const Ref<GameFriend> team = GameFriendManager::GetInstance().Get(person->GetId());
        if (team) At(orbs, team->owner_->GetCareer()->aub_) += team->aub_;
    }
    return orbs;
}

void AnnounceNewOrbs(const Orbs& orbs) {
    const Vector<Array<int>> gains;
    int total = 0;
    for (int kind = 0; kind < AUB_END; kind++) {
        const int seen = std::exchange(SaveInt(SAVEI_FRIENDAUB_SPHERE + kind), orbs[kind]);
        const int gained = orbs[kind] / ONE_AUB - seen / ONE_AUB;
        if (gained <= 0) continue;
        gains.Add({kind, gained});
        total += gained;
    }
    if (gains.IsEmpty()) return;

    app::ExecEvent(EVENT_FRIENDAUB_ACQUIRE, String::Of(total));
    const auto window = Make<SubForm>(TYPE_FRIENDAUB_GET);
    window->qlist1_ = gains.ToArray();
    window->value1_ = total;
    app::Push(window);
}

int CountSetOrbs(const Table<AubBonusData>& bonuses, int kind) {
    int count = 0;
    for (const Ref<AubBonusData>& bonus : bonuses) {
        for (int slot = 0; slot < bonus->levelMax_; slot++) {
            if (bonus->setup_[slot] && bonus->aubs_[slot] == kind) count++;
        }
    }
    return count;
}

/// Empties the last filled slot of that kind, which adds least; false when there is none.
bool TakeOutOrb(const Table<AubBonusData>& bonuses, int kind) {
    Ref<AubBonusData> holder;
    int lastSlot = -1;
    for (const Ref<AubBonusData>& bonus : bonuses) {
        for (int slot = lastSlot + 1; slot < bonus->levelMax_; slot++) {
            if (!bonus->setup_[slot] || bonus->aubs_[slot] != kind) continue;
            holder = bonus;
            lastSlot = slot;
        }
    }
    if (holder) holder->SetAub(lastSlot, false);
    return holder != nullptr;
}

}  // namespace

AubBonusData::AubBonusData(int id) : bare_(true) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = explain_ = "";
    distributed_ = aubs_ = Array<int>(0);
    setup_ = Array<bool>(0);
    power_ = Array<float>(0);
}

void AubBonusData::Load(const String& line) {
    TableRow row(line, TableRow::LEADING_CELLS);
    id_ = row.Int();
    name_ = row.Text();
    icon_ = row.Int();
    levelMax_ = row.Int();
    valueMax_ = row.Int();
    distributed_ = row.Ints();
    explain_ = row.Text();
    flag_ = row.Int();
}

void AubBonusData::NewGame() {
    if (!bare_ && levelMax_ < CURVE_SLOTS) {
        throw DataErrorException("aub_bonus.txt", Concat("bonus ", id_, " has ", levelMax_, " slots"));
    }
    if (levelMax_ > 0 && distributed_.Length() == 0) {
        throw DataErrorException("aub_bonus.txt", Concat("bonus ", id_, " has no orb weights"));
    }
    aubs_ = Array<int>(levelMax_);
    setup_ = Array<bool>(levelMax_);
    power_ = Array<float>(levelMax_);
    const Util::SeededScope sameInEveryGame(id_);
    for (int& kind : aubs_) {
        kind = Util::RandomChoice(distributed_);
    }
    FillPowerCurve(power_, valueMax_);
    value_ = 0;
}

void AubBonusData::Serialize(OutputStream& os) {
    StreamUtil::WriteInt(os, levelMax_);
    for (int slot = 0; slot < levelMax_; slot++) {
        StreamUtil::WriteInt(os, aubs_[slot]);
        StreamUtil::WriteBoolean(os, setup_[slot]);
    }
}

void AubBonusData::Deserialize(InputStream& stream) {
    const int slots = StreamUtil::ReadInt(stream);
    for (int slot = 0; slot < slots; slot++) {
        const int kind = StreamUtil::ReadInt(stream);
        const bool filled = StreamUtil::ReadBoolean(stream);
        if (slot >= levelMax_) continue;
        aubs_[slot] = kind;
        setup_[slot] = filled;
    }
    UpdateValue();
}

void AubBonusData::UpdateValue() {
    value_ = 0;
    for (int slot = 0; slot < levelMax_; slot++) {
        if (setup_[slot]) value_ += power_[slot];
    }
}

void AubBonusData::SetAub(int index, bool on) {
    setup_[index] = on;
    UpdateValue();
}

void app::UpdateFriendAub() {
    const Orbs fromFriends = CountFriendOrbs();
    AnnounceNewOrbs(fromFriends);

    const Table<AubBonusData> bonuses = Records(App().aubBonusData_);
    for (int kind = 0; kind < AUB_END; kind++) {
        int spare = fromFriends[kind] + (App().aubItemData_[kind]->GetStock() - CountSetOrbs(bonuses, kind)) * ONE_AUB;
        while (spare < 0 && TakeOutOrb(bonuses, kind)) {
            spare += ONE_AUB;
        }
        SaveInt(SAVEI_AUB_SPHERE + kind) = spare;
    }
}

}  // namespace game
