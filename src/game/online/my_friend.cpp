/*
 * Sets this game's friend limits and invitation texts, pays friend bonuses in medals and looks
 * friends up by id. The two text getters fill in the stored templates each time they are called,
 * with a link built from the host settings.
 */
#include "game/online/my_friend.h"

#include "framework/app/application.h"
#include "framework/base/config.h"
#include "framework/base/string_util.h"
#include "framework/text/language.h"
#include "game/online/my_coin.h"
#include "game/staff/economy.h"
#include "host/settings.h"

namespace game {
namespace {

String FillMail(const String& text, const String& link) {
    const char* platform = Config::APPLI_TYPE == Config::APPLITYPE_ANDROID ? "Android" : "IPhone";
    // The values are parted by tabs and numbered from 0, so <1> in a template becomes the friend
    // id and <2> the link.
    return StringUtil::Replace(text, Concat(platform, "\t", FriendData::GetFriendID(), "\t", link));
}

}  // namespace

MyFriend::MyFriend() {
    // The base class keeps its own pointer to the manager, and setting it here lets code that
    // knows only FriendData reach this object.
    FriendData::instance_ = this;
    FRIEND_MAX = 40;
    FRIEND_FREE_MAX = 20;
    PLAY_BONUS_INTERVAL_MINUTE = 0;
    PLAY_BONUS_MAX = 0;
    PLAY_NEW_FRIEND_BONUS = 30;

    INTRODUCTION_SUBJECT = Language::LT("フレンド申請 トルヴェイン");
    INTRODUCTION_APPLY_SUBJECT = INTRODUCTION_SUBJECT;
    INTRODUCTION_APPLY_TEXT = Language::LT("トルヴェインで\nフレンド申請したよ!\n承認してね。");
    INTRODUCTION_TEXT =
        Language::LT("トルヴェインをインストールして\nフレンドで\nID：「<1>」\nを探してね。\n\nDLはこっちだよ\n<2>");
}

void MyFriend::PlayBonus(int value) {
    app::AddMedal(value, MyCoin::LOGTYPE_NET, Array<int>(0));
}

Ref<Friend> MyFriend::GetFriend(const String& friendId) const {
    // An empty id is turned away first, so it cannot match a friend whose id is empty.
    if (friendId.IsNullOrEmpty()) return nullptr;
    for (const Ref<Friend>& person : friendList_) {
        if (person->friendId_ == friendId) return person;
    }
    return nullptr;
}

String MyFriend::GetIntroductionText() const {
    const String portal = host::settings::GetString("endpoints.app_portal", "https://apps.torvane.invalid");
    return FillMail(INTRODUCTION_TEXT, Concat(portal, "/?gid=", Config::PID, "&r=friend"));
}

String MyFriend::GetIntroductionApplyText() const {
    const String store = host::settings::GetString("endpoints.store", "https://store.torvane.invalid");
    return FillMail(INTRODUCTION_APPLY_TEXT, store + "/store/apps/details?id=" + IApplication::GetPackageName());
}

}  // namespace game
