// What reaches the base from outside: the values that notifications carry, compensations and friends' medals.
#include "framework/base/regex.h"
#include "framework/base/string_util.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/mainscreen/tick_steps.h"
#include "game/online/apply_task.h"
#include "game/online/free_medals.h"
#include "game/online/friend_form.h"
#include "game/online/game_friend_manager.h"
#include "game/online/my_billing.h"
#include "game/online/my_notify.h"
#include "game/screen/game_form.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

void AppendToList(String& list, const String& value) {
    list = list.IsNullOrEmpty() ? value : Concat(list, ",", value);
}

bool QueueGift(const String& gift) {
    const Ref<ApplyTask> task = Make<ApplyTask>(gift);
    if (!task->Enable()) return false;
    MyBilling::GetInstance().AddApplyTask(task, true);
    return true;
}

/// True when it queued a gift.
bool HandleNotifyValue(const String& value) {
    if (Regex("^medal_[0-9]+$").IsMatch(value)) {
        if (!QueueGift(value)) return false;
        AppendToList(SaveString(SAVES_NOTIFY_BONUS), value);
        return true;
    }
    if (const RegexMatch script = Regex("^evt_([0-9_]+)$").Match(value)) {
        return QueueGift("@" + script.Group(1).Replace(u'_', u','));
    }
    if (value.StartsWith("currencysale")) ShowCurrencySale(value);
    if (Regex("^movie_[a-zA-Z]+$").IsMatch(value)) ShowFreeMovie();
    return false;
}

/// Puts `friends` in front of those whose medals are still waiting.
void NoteBonusFriends(const Vector<int>& friends) {
    String& saved = SaveString(SAVES_BONUS_FRIENDS);
    if (!saved.IsNullOrEmpty()) {
        for (const int id : StringUtil::SplitIntegers(saved, ",")) {
            if (!friends.Contains(id)) friends.Add(id);
        }
    }
    saved = "";
    for (const int id : friends) {
        AppendToList(saved, String::Of(id));
    }
}

}  // namespace

void GameForm::UpdateNotifyValue() {
    MyNotify& notifications = MyNotify::GetInstance();
    bool queued = false;
    for (int index = notifications.GetValuesNum() - 1; index >= 0; index--) {
        queued |= HandleNotifyValue(notifications.GetValue(index));
        notifications.RemoveValues({index});
    }
    if (queued) {
        App().SaveGame(false, true);
        MyBilling::GetInstance().UpdateApplyTask(true);
    }
    if (!App().compensations_.IsEmpty()) app::Push(Make<SubForm>(TYPE_COMPENSATION));
}

bool UpdateFriendRankBonus(GameForm& form) {
    Vector<int> friends = nullptr;
    if (const int medals = GameFriendManager::GetInstance().UpdateFriendRank(friends); medals > 0) {
        SaveInt(SAVEI_FRIENDRANK_BONUSCOIN) += medals;
        SaveInt(SAVEI_FRIENDRANK_BONUSNOTICE) = 1;
        if (friends) NoteBonusFriends(friends);
    }
    if (SaveInt(SAVEI_FRIENDRANK_BONUSNOTICE) != 1) return false;
    SaveInt(SAVEI_FRIENDRANK_BONUSNOTICE) = 0;
    return SaveInt(SAVEI_FRIENDRANK_BONUSCOIN) > 0 && form.Push(MakePlayBonusForm());
}

}  // namespace game
