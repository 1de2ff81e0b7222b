// Medals: the game's side of the wallet, and the statistics of what they are spent on.
#include "framework/base/log.h"
#include "game/core/analytics.h"
#include "game/core/game_services.h"
#include "game/staff/economy.h"
#include "game/staff/wallet_calls.h"

namespace game::app {

namespace {

constexpr std::array<const char*, TRACKEVENT_USEMEDAL_END> TRACKEVENT_USEMEDAL_NAMES{
    "クジ(クルマ)",          // not shown
    "クジ(プレミアム)",      // not shown
    "クジ(その他)",          // not shown
    "購入(燃料)",            // not shown
    "購入(ナイトロ)",        // not shown
    "購入(アイテム)",        // not shown
    "購入(その他)",          // not shown
    "Skip(建築)",            // not shown
    "Skip(ラボ)",            // not shown
    "Skip(アップグレード)",  // not shown
    "Skip(研究)",            // not shown
    "Skip(チューン)",        // not shown
    "Skip(解析)",            // not shown
    "Skip(進化)",            // not shown
    "Skip(不明)",            // not shown
    "キャラ回復",            // not shown
    "クルマ修理",            // not shown
    "レースリトライ",        // not shown
    "倉庫",                  // not shown
    "不足分の補填",          // not shown
    "購入(ﾀﾞﾝｽK)",           // not shown
    "購入(ﾀﾞﾝｽW)",           // not shown
    "購入(ﾀﾞﾝｽS)",           // not shown
    "購入(展示場 お金)",     // not shown
    "購入(展示場 メダル)",   // not shown
    "購入(作業所)",          // not shown
    "購入(お城)",            // not shown
};

/// "Skip(Lab)" is {"Skip", "Lab"}.
std::pair<String, String> SplitLabel(const String& label) {
    const int bracket = label.IndexOf(u'(');
    if (bracket == -1) return {label, "Normal"};
    return {label.Substring(0, bracket), label.Substring(bracket + 1, label.Length() - bracket - 2)};
}

}  // namespace

int GetMedal() {
    return GetWalletCalls().getCoin();
}

bool CheckMedal(int price) {
    return price < 1 || GetMedal() >= price;
}

int AddMedal(int add, int logType, const Array<int>& logParams) {
    GetWalletCalls().addCoin(add, logType, logParams);
    return GetMedal();
}

int AddMedal(int add, const Ref<BillingItem>& item, int logType, const Array<int>& logParams) {
    GetWalletCalls().addBoughtCoin(add, item, logType, logParams);
    return GetMedal();
}

int SubMedal(int sub, int useType, int logType, const Array<int>& logParams) {
    TrackEvent_UseMedal(sub, useType);
    GetWalletCalls().useCoin(sub, logType, logParams);
    return GetMedal();
}

void TrackEvent_UseMedal(int sub, int useType) {
    using analytics::AnalyticsTracker::TrackPageView;
    if (sub <= 0) return;
    try {
        const String category = LT("メダル");
        const String label = At(TRACKEVENT_USEMEDAL_NAMES, useType);
        const auto [kind, detail] = SplitLabel(label);
        // The tracker knows only pages, so an event is the path of its fields.
        TrackPageView(true, {category, "回数", label, "1"});                       // not shown
        TrackPageView(true, {category, "消費量", kind, detail, String::Of(sub)});  // not shown
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

}  // namespace game::app
