#include <gmock/gmock.h>

#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/save_slots.h"
#include "game/online/battle_log.h"
#include "game/online/collaborations.h"
#include "game/online/friend_screen.h"
#include "game/online/my_friend.h"
#include "game/online/my_vemrol.h"
#include "game/screen/time_text.h"
#include "runtime/clock.h"
#include "support/game_state.h"

namespace game {
namespace {

using OnlineScreens = test::GameState;

struct ConnectedOfferwall : OfferwallClient {
    void Connect(const String&, MyVemrol& listener) override { listener.HandleOnConnectSuccess(); }
    bool IsConnected() const override { return true; }
    void SpendCurrency(int amount) override { asked.push_back(amount); }

    std::vector<int> asked;
};

void SetDate(int year, int month, int day) {
    Clock::UseVirtual(app::GetCalendarTime(year, month, day, 12, 0, 0, 0));
}

TEST_F(OnlineScreens, ADesktopHasNoOffers) {
    MyVemrol& offers = MyVemrol::Start(Make<OfferwallClient>());
    EXPECT_FALSE(offers.ShowMovie());
    EXPECT_EQ(offers.GetOfferState(), MyVemrol::OfferState::Failed);
}

TEST_F(OnlineScreens, ABalanceIsCreditedOnlyWhenItHasBeenSpent) {
    const auto client = Make<ConnectedOfferwall>();
    MyVemrol& offers = MyVemrol::Start(client);
    const int before = offers.GetBalance();

    offers.HandleGetCurrencyBalanceResponse(12);
    offers.HandleSpendCurrencyResponseFailure("offline");
    EXPECT_EQ(offers.GetBalance(), before);

    offers.HandleGetCurrencyBalanceResponse(12);
    offers.HandleGetCurrencyBalanceResponse(12);
    offers.HandleSpendCurrencyResponse();
    EXPECT_EQ(offers.GetBalance(), before + 12);
    EXPECT_THAT(client->asked, testing::ElementsAre(12, 12));

    offers.SubBalance(before + 100);
    EXPECT_EQ(offers.GetBalance(), 0);
    IVemrol::installed = nullptr;
}

TEST_F(OnlineScreens, ANicknameDoesNotCutAnErrorMessage) {
    const Ref<FriendForm> screen =
        As<FriendForm>(FriendForm::MakeErrorDialog("<0> has| left.&Up to <friend_max>", "Ann&Bo"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->text2_, "Ann&Bo has left.");
    EXPECT_EQ(screen->text_, "Up to 40");
}

TEST_F(OnlineScreens, ARankingRowWithoutAReadableSnapshotHasNoFace) {
    for (const String& info : {String(), String(""), String("name|Ann\ncolor|3"), String("garbage")}) {
        EXPECT_FALSE(BattleLog::MakeOwner(info)) << info;
    }
}

TEST_F(OnlineScreens, AnApplicantHeadsTheListWhileThereIsRoom) {
    MyFriend& friends = MyFriend::GetInstance();
    const auto add = [](const Vector<Ref<Friend>>& list, int state) {
        list.Add(Make<Friend>("1", "Ann", state, 0, 0));
    };
    add(friends.applyList_, Friend::STATE_APPLY_WAIT);
    add(friends.friendList_, Friend::STATE_FRIEND);
    EXPECT_TRUE(FriendForm::GetRow(0).applying);
    EXPECT_EQ(FriendForm::GetRow(1).person, friends.friendList_[0]);
    EXPECT_FALSE(FriendForm::GetRow(2).person);

    while (friends.friendList_.Size() < friends.FRIEND_MAX) {
        add(friends.friendList_, Friend::STATE_FRIEND);
    }
    EXPECT_EQ(FriendForm::GetRow(0).person, friends.friendList_[0]);
    friends.applyList_.Clear();
    friends.friendList_.Clear();
}

TEST_F(OnlineScreens, TheGuestGameComesInSpringAndInLateSummer) {
    const struct {
        int month;
        int year;
        int firstMonth;
    } cases[] = {{1, 2026, 2}, {3, 2026, 2}, {4, 2026, 8}, {9, 2026, 8}, {10, 2027, 2}};
    for (const auto& [month, year, firstMonth] : cases) {
        SetDate(2026, month, 15);
        int64_t begin = 0;
        int64_t end = 0;
        app::GetCollaboDate(Collabos::Hollin, begin, end);
        EXPECT_EQ(begin, app::GetCalendarTime(year, firstMonth, 1, 0, 0, 0, 0)) << month;
    }
}

TEST_F(OnlineScreens, SharingPaysOnceADay) {
    SetDate(2026, 6, 15);
    EXPECT_EQ(app::GetShareMedals(), 5);
    SaveLong(SAVEL_LAST_SHARE_BONUS_TIME) = app::GetTimeMillis();
    EXPECT_EQ(app::GetShareMedals(), 0);
    SetDate(2026, 6, 16);
    EXPECT_EQ(app::GetShareMedals(), 5);
}

}  // namespace
}  // namespace game
