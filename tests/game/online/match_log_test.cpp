// The match-race log between two players, through the game's client and the real server.
#include <gmock/gmock.h>
#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/boxed.h"
#include "framework/base/clock_time.h"
#include "framework/base/jthread.h"
#include "framework/base/string_ex.h"
#include "framework/io/player_prefs.h"
#include "framework/io/record_store.h"
#include "framework/io/storage.h"
#include "game/core/app_data.h"
#include "game/core/records/career_data.h"
#include "game/online/battle_log.h"
#include "game/online/game_friend.h"
#include "game/online/game_friend_manager.h"
#include "game/online/league.h"
#include "game/online/match_search.h"
#include "game/online/my_friend.h"
#include "game/online/news_form.h"
#include "game/online/online_team.h"
#include "game/online/quorvel_service.h"
#include "game/online/team_look.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"
#include "game/subwindow/window_types.h"
#include "host/endpoints.h"
#include "host/image_codec.h"
#include "runtime/clock.h"
#include "runtime/service_wire.h"
#include "server/http_server.h"
#include "server/service.h"
#include "service/game_data_record.h"
#include "support/game_state.h"
#include "support/race_harness.h"
#include "support/scratch_folders.h"

namespace game {
namespace {

// Runs a real server in the test's own process, on a database file of its own, and points the
// client at it. LogIn and MakeAttack are public and static because the tests that play a whole
// game use them from another fixture.
class MatchLog : public test::GameState {
public:
    MatchLog() {
        RecordStore::Setup();
        host::endpoints::SetServerUrl(http.Url());
    }

    // The body runs before the members are destroyed, so the client is dropped and its threads are
    // joined while the server is still there. The abort comes before the join so that waiting
    // threads can end, and it is reset last so that the next test can start threads again.
    ~MatchLog() override {
        QuorvelService::Discard();
        ClockTime::Destroy();
        Thread::AbortAll();
        Thread::JoinAll();
        Thread::ResetAbortForTests();
        std::filesystem::remove(database);
    }

    /// Each player is an installation of its own; a record brings a player back.
    static QuorvelService& LogIn(const Bytes& record = nullptr) {
        // The client is a single shared object, so only one player is logged in at a time. Read
        // the id and the record of one player before the next LogIn, which discards the client
        // behind the earlier reference.
        QuorvelService::Discard();
        PlayerPrefs::DeleteAll();
        QuorvelService& client = QuorvelService::GetInstance();
        const String host = host::endpoints::GAME_SERVER;
        client.Init(wire::LATEST_VERSION, host, host, record, QuorvelBase::NETLEVEL_LOW);
        client.StartConnectBatching(nullptr);
        client.Start();
        client.EndConnectBatching();
        return client;
    }

    /// The attack that the second player sends after racing the first one's snapshot.
    static BattleLog MakeAttack(const String& defender) {
        // The scores differ in size, 16 and -15, so a side that came back unswapped would show.
        BattleLog attack(BattleLog::LogType::Offence);
        attack.vsFriendid_ = JInteger::ParseInt(defender);
        attack.key_ = 7;
        attack.myInfo_ = "cm|Bob,3,480";
        attack.data_ = StringEx::GetBytes("Bob's car and driver");
        attack.result_ = 1;
        attack.myScore_ = 16;
        attack.vsScore_ = -15;
        return attack;
    }

protected:
    test::ScratchFolders folders_;
    // The process id keeps test runs at the same time off each other's file. The order of these
    // members matters: the service needs the path, and the HTTP server needs the service.
    const std::string database = testing::TempDir() + "torvane_match_" + std::to_string(getpid()) + ".db";
    server::Service service{database};
    server::HttpServer http{service};
};

TEST_F(MatchLog, TheDefenderFindsTheAttackOnceAndCanRaceTheAttackerBack) {
    QuorvelService& ann = LogIn();
    const String annId = ann.GetFriendId();
    // Taken while Ann is still logged in; with this record she comes back later as the same player
    // instead of a new one.
    const Bytes annRecord = ann.Write();
    const String bobId = LogIn().GetFriendId();
    ASSERT_NE(annId, bobId);
    const BattleLog attack = MakeAttack(annId);
    // Bob logged in last, so the shared client sends this as him.
    QuorvelService::GetInstance().ConnectArenaLogInsert(attack);

    QuorvelService& annAgain = LogIn(annRecord);
    ASSERT_EQ(annAgain.GetFriendId(), annId);
    // Zero asks from the beginning; further down, the time of the attack itself is passed and
    // nothing newer comes back.
    const Array<Ref<BattleLog>> defences = annAgain.ConnectArenaLogList(0);
    ASSERT_EQ(defences.Length(), 1);
    const BattleLog& defence = *defences[0];
    EXPECT_EQ(String::Of(defence.vsFriendid_), bobId);
    EXPECT_EQ(defence.vsInfo_, attack.myInfo_);
    EXPECT_EQ(defence.type_, BattleLog::LogType::Defence);
    // Her side of the same race: lost, and the points the other way round.
    EXPECT_EQ(defence.result_, 0);
    // Bob sent 16 for himself and -15 for her, so her entry reads -15 for herself and 16 for him.
    EXPECT_EQ(defence.myScore_, attack.vsScore_);
    EXPECT_EQ(defence.vsScore_, attack.myScore_);
    EXPECT_GT(defence.GetRevangeRemainTime(), 0);

    EXPECT_EQ(annAgain.ConnectArenaLogList(defence.timestamp_).Length(), 0);
    // The snapshot is asked for by itself, with the list entry as its key, and must arrive byte
    // for byte as Bob sent it.
    const Bytes attacker = annAgain.ConnectArenaLogData(defence);
    ASSERT_TRUE(attacker);
    EXPECT_TRUE(attacker.SameElements(attack.data_));
}

/// Registers a player under a nickname with a team of the given car, and returns the player's friend id.
int RegisterTeam(const String& nickname, int carLook, int wappen = 0) {
    // Works on whoever is logged in, so call LogIn first for each new team.
    const int id = JInteger::ParseInt(QuorvelService::GetInstance().GetFriendId());
    MyFriend::GetInstance().CgiRegistFriend(nickname, 5);
    const auto row = Make<GameDataRecord>(0, true);
    for (const auto& [column, value] : {std::pair{"owner_gender", 0}, {"owner_head", 1}, {"owner_career", 0}}) {
        row->Add(column, value);
    }
    row->Add("owner_car", carLook);
    row->Add("rank", 30);
    // The column is left out for a team without badges, so the server gets such a row with no
    // wappen in it.
    if (wappen != 0) row->Add("wappen", wappen);
    QuorvelService::GetInstance().ConnectGameData(row);
    return id;
}

// Dee registers in the first login; the second makes another player, who then fetches her team as
// a friend's.
TEST_F(MatchLog, AFriendsBadgesArriveWithItsTeamAndGiveMoreOrbs) {
    const int body = AddBody({.id = 3})->id_;
    // The team's row names career 0, so one career has to be there for its owner to be built.
    App().careerData_ = {Make<CareerData>(String("0\tCook\tChef\t0,0\t-1,-1\t0\t0\t0\t0\t\t0\t"))};
    LogIn();
    const int dee =
        RegisterTeam("Dee", CarLook{.body = body}.Pack(), GameFriend::WAPPEN_GOLD | GameFriend::WAPPEN_PLAT);
    LogIn();

    GameFriendManager& teams = GameFriendManager::GetInstance();
    // Reading an empty block clears the friends kept so far, here and at the end, because the
    // manager is shared between tests.
    teams.Read(Bytes(0));
    teams.Refresh({dee});
    ASSERT_TRUE(teams.Contains(dee));
    const GameFriend& team = *teams.Get(dee);
    EXPECT_EQ(team.wappen_, GameFriend::WAPPEN_GOLD | GameFriend::WAPPEN_PLAT);
    EXPECT_EQ(team.GetName(), "<pic=pltwpn><pic=gldwpn>Dee") << "platinum first";
    EXPECT_EQ(team.aub_, 25) << "rank 30 gives 15 tenths, and each badge 5 more";
    teams.Read(Bytes(0));
}

// Bob's nickname looks like the gold badge's tag, and Carl's car has body 99, which was never
// added. The friend id -1 is asked for along with them and must not keep Bob from arriving.
TEST_F(MatchLog, AFriendsTeamOpensNoTagAndATeamOfUnknownLooksIsNotKept) {
    const int body = AddBody({.id = 3})->id_;
    App().careerData_ = {Make<CareerData>(String("0\tCook\tChef\t0,0\t-1,-1\t0\t0\t0\t0\t\t0\t"))};
    LogIn();
    const int bob = RegisterTeam("<pic=gldwpn>Bob", CarLook{.body = body, .color = 2}.Pack());
    LogIn();
    const int carl = RegisterTeam("Carl", CarLook{.body = 99}.Pack());
    LogIn();

    GameFriendManager& teams = GameFriendManager::GetInstance();
    teams.Read(Bytes(0));
    teams.Refresh({bob, carl, -1});
    ASSERT_TRUE(teams.Contains(bob));
    // The brackets are already full-width in the stored name, so GetName, which puts real picture
    // tags in front, has nothing of the player's own left to open.
    EXPECT_EQ(teams.Get(bob)->name_, "＜pic=gldwpn＞Bob");
    EXPECT_EQ(teams.Get(bob)->GetName(), "＜pic=gldwpn＞Bob");
    EXPECT_EQ(teams.Get(bob)->carColor_, 2);
    EXPECT_FALSE(teams.Contains(carl));
    teams.Read(Bytes(0));
}

TEST_F(MatchLog, AWindowsJobSendsThePutOffRequestsBeforeItsOwn) {
    QuorvelService& client = LogIn();
    // Only queues the request, as the count of 1 on the next line confirms; it waits there until
    // something sends it.
    QuorvelBase::ConnectAsync("friend/friend_get.php", nullptr);
    ASSERT_EQ(client.GetAsyncConnectNum(), 1);

    WindowRegistry& windows = WindowRegistry::GetInstance();
    windows.AddJobFamily(nullptr);
    // The job notes how many requests are waiting when it starts, so 0 means that they were sent
    // before it ran.
    windows.AddJob(SubForm::THMODE_VERSION_CHECK,
                   [](SubForm& form) { form.value1_ = QuorvelBase::GetInstance().GetAsyncConnectNum(); });
    const auto window = Make<SubForm>(TYPE_DUMMY);
    // Starts the mode on the window's thread and waits until th_ is empty again, which marks the
    // end of the job.
    const auto run = [&](int mode) {
        window->ThreadStart(mode);
        while (window->th_) {
            JThread::Sleep(1);
        }
    };
    // The job can only write a real count, so -1 would show that it never ran.
    window->value1_ = -1;
    run(SubForm::THMODE_VERSION_CHECK);
    EXPECT_EQ(window->thState_, SubForm::THSTATE_OK);
    EXPECT_EQ(window->value1_, 0) << "requests waiting when the job ran";

    // A mode without work of its own still sends them, and ends as done.
    for (const int idle : {8, SubForm::THMODE_END}) {
        QuorvelBase::ConnectAsync("friend/friend_get.php", nullptr);
        run(idle);
        EXPECT_EQ(window->thState_, SubForm::THSTATE_OK) << "mode " << idle;
        EXPECT_EQ(client.GetAsyncConnectNum(), 0) << "mode " << idle;
    }
    // The registry is shared by the whole process, so the test's own job is thrown out and the
    // program's windows are registered again.
    windows = {};
    RegisterAllWindows(windows);
}

TEST_F(MatchLog, ARankedTeamsNameIsShownAsItWasTypedWithoutItsMarkup) {
    QuorvelService& ann = LogIn();
    // The nickname opens a colour tag. In the ranking its brackets must come back full-width, so
    // that the tag is shown as text and colours nothing.
    MyFriend::GetInstance().CgiRegistFriend("<co=ff0000>Ann", 0);
    const auto row = Make<GameDataRecord>(0, true);
    row->Add("v0", 500);
    row->Add("is_alive", 1);
    ann.ConnectGameData(row);

    const auto window = Make<SubForm>(TYPE_MATCHRACE_LOG);
    window->matchRankingNew_ = Array<Array<MatchRankingRecord>>(2);
    // The job is called directly on this thread, so its result can be read on the next line
    // without waiting.
    WindowRegistry::GetInstance().GetJob(SubForm::THMODE_MATCHRACE_RANKING)(*window);
    ASSERT_TRUE(window->matchRankingNew_[0]);
    ASSERT_EQ(window->matchRankingNew_[0].Length(), 1);
    EXPECT_EQ(window->matchRankingNew_[0][0].teamName_, "＜co=ff0000＞Ann");
}

TEST_F(MatchLog, ANewsBannerNamedOutsideTheNewsFolderIsNeitherReadNorFetched) {
    LogIn();
    // A real file just above the news folder, so that "../secret" would find something if the name
    // were followed.
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, "secret", StringEx::GetBytes("not a picture"));
    // A parent folder, a subfolder, a colon, a backslash and a control character: \a is the bell,
    // standing between g and h.
    for (const char* name : {"../secret", "a/b", "c:d", "e\\f", "g\ah"}) {
        Storage::Write(Storage::MEDIA_DATAFOLDER, false, "news/news.bin",
                       StringEx::GetBytes(Concat(name, "#Intro#Banner#http://news.invalid/")));
        NewsForm news;
        EXPECT_NO_THROW(news.GetNewsData()) << name;
        EXPECT_FALSE(news.isNewsActive()) << name;
    }
}

TEST_F(MatchLog, ANewsListEndingInASeparatorOrALineBreakGivesNoEmptyNews) {
    LogIn();
    // The news counts as active only with a picture that can be read, so a real one of two by two
    // pixels is stored under the name in the list.
    host::Bitmap banner{2, 2, host::PixelVector(4)};
    const std::vector<uint8_t> png = host::EncodePng(banner);
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, "news/a.png", Bytes::From(png));
    for (const char* ending : {"|", "\n", "|\r\n", "| |"}) {
        Storage::Write(Storage::MEDIA_DATAFOLDER, false, "news/news.bin",
                       StringEx::GetBytes(Concat("a.png#Intro#Banner#http://news.invalid/", ending)));
        NewsForm news;
        EXPECT_NO_THROW(news.GetNewsData()) << ending;
        EXPECT_TRUE(news.isNewsActive()) << ending;
        // One link and one picture: the piece after the last separator must not become a second,
        // empty entry.
        EXPECT_THAT(news.GetUrlList(), testing::ElementsAre("http://news.invalid/")) << ending;
        EXPECT_EQ(news.GetBnrImgList().size(), 1U) << ending;
    }
}

TEST_F(MatchLog, ANewsBannersNameReachesTheServerWhole) {
    LogIn();
    httplib::Server pictures;
    std::vector<std::string> asked;
    // Notes the name as the server decodes it and answers 404, so no picture arrives and the news
    // stays inactive.
    pictures.Get("/com/news/getImgData.php", [&asked](const httplib::Request& request, httplib::Response& response) {
        asked.push_back(request.get_param_value("img"));
        response.status = 404;
    });
    // The port is bound before the thread starts, so the address is known and can be connected to
    // at once.
    const int port = pictures.bind_to_any_port("127.0.0.1");
    std::thread serving([&pictures] { pictures.listen_after_bind(); });
    host::endpoints::SetServerUrl(Concat("http://127.0.0.1:", port).Utf8());
    // A name that, put into the address as it stands, would add a parameter or change a letter.
    for (const char* name : {"a&img=b.png", "c%41.png", "e f+g.png"}) {
        Storage::Write(Storage::MEDIA_DATAFOLDER, false, "news/news.bin",
                       StringEx::GetBytes(Concat(name, "#Intro#Banner#http://news.invalid/")));
        NewsForm news;
        news.GetNewsData();
        EXPECT_FALSE(news.isNewsActive()) << name;
        ASSERT_FALSE(asked.empty()) << name;
        EXPECT_EQ(asked.back(), name);
    }
    // The client is turned back to the fixture's server before this one stops. The thread must be
    // joined before its object is destroyed, or the program would be terminated.
    host::endpoints::SetServerUrl(http.Url());
    pictures.stop();
    serving.join();
}

/// The server alone: the test begins a game of the program's own.
class MatchLogInAGame : public testing::Test {
protected:
    ~MatchLogInAGame() override { std::filesystem::remove(database); }

    const std::string database = testing::TempDir() + "torvane_match_game_" + std::to_string(getpid()) + ".db";
    server::Service service{database};
    server::HttpServer http{service};
};

TEST_F(MatchLogInAGame, AnAttackWhoseSnapshotCannotBeReadIsSkipped) {
    EXPECT_TRUE(test::PlayNewGame([this] {
        // Set inside the played game, before the first login, so that its requests go to the
        // test's server.
        host::endpoints::SetServerUrl(http.Url());
        QuorvelService& ann = MatchLog::LogIn();
        const String annId = ann.GetFriendId();
        const Bytes annRecord = ann.Write();
        // Its snapshot names neither an owner nor a car.
        MatchLog::LogIn().ConnectArenaLogInsert(MatchLog::MakeAttack(annId));

        MatchLog::LogIn(annRecord);
        // The attack is counted as received, hence 1, although it is not put into the defence log,
        // which stays empty.
        EXPECT_EQ(app::UpdateServerMatchLog(), 1);
        EXPECT_EQ(App().matchLog_[app::MATCHLOG_DEFENCE].Size(), 0);
        QuorvelService::Discard();
    }));
}

TEST_F(MatchLogInAGame, TooFewBuiltInTeamsOfferWhatThereIs) {
    EXPECT_TRUE(test::PlayNewGame([this] {
        host::endpoints::SetServerUrl(http.Url());
        MatchLog::LogIn();
        // A reference, so the shorter list assigned below replaces the program's own built-in
        // teams and not a copy.
        Array<Ref<OnlineTeam>>& builtIn = App().defaultOnlineTeams_;
        ASSERT_GE(builtIn.Length(), 3);
        // The draw takes from the nearer half, which holds a single team.
        builtIn = Array<Ref<OnlineTeam>>{builtIn[0], builtIn[1], builtIn[2]};
        // Half of three teams, rounded down, is one, so the search ends with a single opponent
        // instead of waiting for more.
        EXPECT_EQ(SearchOpponents().Size(), 1);
        QuorvelService::Discard();
    }));
}

TEST(League, ChangesAreCappedByRacesRunAndNeverTakeWhatASideHasNot) {
    struct Case {
        int point, count, target;
        bool win;
        int change;
    };
    // The expected numbers fit 16 moved by a twenty-fifth of the point gap, then limited. Losing
    // with 1000 points against 0 gives 16 + 40 = 56, cut to 31; winning with 3000 against 0 would
    // give 16 - 120, raised to 1.
    for (const Case c : {
             Case{0, 0, 0, false, 0},                                    // nothing to lose
             Case{0, 0, 0, true, 16},                                    // 400 / 25
             Case{500, 0, 500, true, 16},                                // a new player against an equal
             Case{500, 99, 500, false, -16},                             // the opponent's side of that race
             Case{1000, 25, 0, false, -31},                              // the cap, not 56
             Case{1000, 40, 3000, true, 31}, Case{3000, 0, 0, true, 1},  // a win against a much lower side still counts
             Case{40, 25, 2000, false, -1},                              // a loss costs at least a point
             Case{10, 99, 0, false, -10},                                // and never more than the side has
         }) {
        EXPECT_EQ(app::GetLeagueResultScore(c.point, c.count, c.target, c.win), c.change)
            << c.point << " " << c.count << " " << c.target << " " << c.win;
    }
}

TEST(League, AnAttackNotAvengedWithinADayIsBookedAsItCame) {
    EXPECT_TRUE(test::PlayNewGame([] {
        constexpr int64_t DAY = 24 * 3'600'000;
        const int point = app::GetLeaguePoint();
        // Adds a defence of the given age straight to the program's log and returns the same
        // object, so the test sees what the update does to it.
        const auto attack = [](int64_t age, int score) {
            const auto log = Make<BattleLog>(BattleLog::LogType::Defence);
            log->timestamp_ = ClockTime::GetTime() - age;
            log->myScore_ = score;
            App().matchLog_[app::MATCHLOG_DEFENCE].Add(log);
            return log;
        };
        // One attack is a second past the day, the other has a minute left, so only the first may
        // be decided.
        const Ref<BattleLog> old = attack(DAY + 1000, -12);
        const Ref<BattleLog> fresh = attack(DAY - 60'000, -20);
        app::UpdateMatchLog();
        EXPECT_TRUE(old->decision_);
        // With no revenge raced, the score of the attack itself, -12, is booked, and the player's
        // points fall by exactly that. The -20 of the fresh attack is not taken yet.
        EXPECT_EQ(old->revengeScore_, -12);
        EXPECT_FALSE(fresh->decision_) << "there is still a minute to avenge it";
        EXPECT_EQ(app::GetLeaguePoint(), point - 12);
        EXPECT_EQ(app::GetMatchChallenger(), fresh);
        EXPECT_TRUE(app::IsSendMatch()) << "the decided attack's booking is to be sent";
    }));
}

}  // namespace
}  // namespace game
