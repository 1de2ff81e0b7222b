// The real client against the real server, over HTTP.
#include <gmock/gmock.h>

#include <httplib.h>

#include <sys/resource.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "framework/base/byte_array_output_stream.h"
#include "framework/base/clock_time.h"
#include "framework/base/config.h"
#include "framework/base/digest.h"
#include "framework/base/exceptions.h"
#include "framework/base/jstring.h"
#include "framework/base/regex.h"
#include "framework/base/string_ex.h"
#include "framework/io/http.h"
#include "framework/io/player_prefs.h"
#include "framework/io/stream_util.h"
#include "host/device/device.h"
#include "host/endpoints.h"
#include "host/settings.h"
#include "runtime/clock.h"
#include "server/database.h"
#include "server/http_server.h"
#include "service/error_code.h"
#include "service/game_data_record.h"
#include "service/quorvel_account.h"
#include "service/quorvel_base.h"
#include "support/config_scope.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

/// Keeps its service record in memory, as the game keeps it in the system save.
struct Client : QuorvelBase {
    void Save() override {
        if (whileSaving) whileSaving();
        if (diskFull) throw IOException("the disk is full");
        record = Write();
        saves++;
    }
    void SaveAll() override { Save(); }

    Bytes record;
    bool diskFull = false;
    int saves = 0;
    /// Runs as a save begins, as a count from another thread may land while a send is under way.
    std::function<void()> whileSaving;
};

bool Holds(const Bytes& record, const std::string& text) {
    const std::string bytes(record.begin(), record.end());
    return bytes.find(text) != std::string::npos;
}

class ClientTest : public testing::Test {
protected:
    ClientTest() {
        Clock::UseVirtual(1'775'000'000'000);
        PlayerPrefs::DeleteAll();
        host::endpoints::SetServerUrl(http.Url());
    }

    ~ClientTest() override {
        ClockTime::Destroy();
        Thread::AbortAll();
        Thread::JoinAll();
        Clock::UseReal();
        QuorvelBase::Install(nullptr);
        host::Device::Install(nullptr);
        std::filesystem::remove(database);
    }

    Ref<Client> Launch(const Bytes& record = nullptr) {
        const auto client = Make<Client>();
        QuorvelBase::Install(client);
        const String host = host::endpoints::GAME_SERVER;
        client->Init(wire::LATEST_VERSION, host, host, record, QuorvelBase::NETLEVEL_LOW);
        return client;
    }

    Ref<Client> Boot(const Bytes& record = nullptr, const std::function<void(Client&)>& duringStart = nullptr) {
        const Ref<Client> client = Launch(record);
        client->StartConnectBatching(nullptr);
        client->Start();
        if (duringStart) duringStart(*client);
        client->EndConnectBatching();
        return client;
    }

    static void Unplug() { host::endpoints::SetServerUrl("http://127.0.0.1:1/"); }
    static int ReadPoints(Client& client) {
        return client.ConnectGameData(Make<GameDataRecord>(0, "v0", false))->GetInteger("v0");
    }

    test::ConfigScope config;
    const std::string database = testing::TempDir() + "torvane_client_" + std::to_string(getpid()) + ".db";
    server::Service service{database};
    server::HttpServer http{service};
};

TEST_F(ClientTest, TheIdentityOfTheFirstLoginSurvivesARestart) {
    const Ref<Client> fresh = Launch();
    EXPECT_EQ(fresh->GetUserIdInt(), -1);
    EXPECT_EQ(fresh->GetFriendIdInt(), -1);
    const Ref<Client> first = Boot();
    EXPECT_GT(first->GetUserIdInt(), 0);
    EXPECT_EQ(first->GetArgumentInt(1), 2);
    EXPECT_EQ(first->GetStartProgress(), 100);

    const Ref<Client> second = Boot(first->record);
    EXPECT_EQ(second->GetFriendId(), first->GetFriendId());
    EXPECT_EQ(second->GetStartCount(), 2);

    EXPECT_TRUE(second->ConnectUser("2", nullptr));
    EXPECT_NE(Boot(second->record)->GetFriendId(), first->GetFriendId());
}

TEST_F(ClientTest, ADamagedLoginReplyLeavesThePlayersIdentityAsItWas) {
    const Ref<Client> first = Boot();
    httplib::Server damaged;
    damaged.Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("OK\n999\n1775000000000\nstranger\nF-STRANGER\nnot a package", "text/plain");
    });
    const int port = damaged.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { damaged.listen_after_bind(); });
    host::endpoints::SetServerUrl("http://127.0.0.1:" + std::to_string(port) + "/");

    const Ref<Client> again = Launch(first->record);
    EXPECT_THROW(again->ConnectLogin(true, false), Exception);
    EXPECT_EQ(again->GetUserId(), first->GetUserId());
    EXPECT_EQ(again->GetFriendId(), first->GetFriendId());
    EXPECT_EQ(again->GetLatestVersion(), wire::LATEST_VERSION);
    damaged.stop();
    serving.join();
}

TEST_F(ClientTest, ADebugBuildWarnsOfANumericHostWithAShortToast) {
    struct Toasts : host::Device {
        void ShowToast(const String& text, int duration) override {
            if (text.Contains("海外でブロック")) durations.push_back(duration);
        }
        std::vector<int> durations;
    };
    const auto device = Make<Toasts>();
    host::Device::Install(device);
    Config::DEBUG = true;
    const auto client = Make<Client>();
    QuorvelBase::Install(client);
    client->Init(wire::LATEST_VERSION, "http://10.0.0.7/", "http://10.0.0.7/", nullptr, QuorvelBase::NETLEVEL_LOW);
    client->StartConnectBatching(nullptr);
    client->Start();
    client->EndConnectBatching();
    EXPECT_THAT(device->durations, ElementsAre(0));
}

TEST_F(ClientTest, OnlyTheFirstInitCountsAndAResetForgetsTheStoredRecordOnce) {
    const Ref<Client> first = Boot();
    const Bytes stored = first->record;

    const Ref<Client> again = Launch(stored);
    EXPECT_EQ(again->saves, 2) << "the boot count is saved, and the initialised client once more";
    EXPECT_FALSE(Holds(again->record, "first_boot"));
    EXPECT_TRUE(Holds(again->record, "boot"));
    again->Init(wire::LATEST_VERSION, "elsewhere", "elsewhere", nullptr, QuorvelBase::NETLEVEL_HIGH);
    EXPECT_EQ(again->GetUserId(), first->GetUserId());
    EXPECT_EQ(again->GetStartCount(), 2);
    EXPECT_EQ(again->GetLatestVersion(), wire::LATEST_VERSION);

    again->Reset();
    EXPECT_EQ(PlayerPrefs::GetInt(QuorvelBase::PREF_RESET), 1);
    const Ref<Client> reset = Launch(stored);
    EXPECT_EQ(reset->GetUserId(), "");
    EXPECT_EQ(reset->GetStartCount(), 1);
    EXPECT_EQ(reset->saves, 3);
    EXPECT_TRUE(Holds(reset->record, "first_boot"));
    EXPECT_FALSE(PlayerPrefs::HasKey(QuorvelBase::PREF_RESET));
    EXPECT_EQ(Launch(stored)->GetUserId(), first->GetUserId());
}

TEST_F(ClientTest, StartRunsOnceAndItsProgressOnlyRisesToAHundred) {
    const Ref<Client> client = Launch();
    EXPECT_THROW(Make<Client>()->Start(), Exception);
    client->SetSystemStartProgress(150);
    client->SetSystemStartProgress(20);
    client->SetOnStartProgress(40);
    EXPECT_EQ(client->GetStartProgress(), 70);
    client->Start();
    EXPECT_TRUE(client->IsStart());
    EXPECT_EQ(client->GetStartProgress(), 100);
}

TEST(MakeQuery, DropsEmptyValuesAndBackspacesAndEscapesEveryLetter) {
    EXPECT_EQ(QuorvelBase::MakeQuery("pw", ""), "");
    EXPECT_EQ(QuorvelBase::MakeQuery("pw", String()), "");
    EXPECT_EQ(QuorvelBase::MakeQuery("pw", "a b"), "&pw=%61+%62");
    EXPECT_EQ(QuorvelBase::MakeQuery("&pw=", "a\bb"), "&pw=%61%62");
    EXPECT_EQ(QuorvelBase::MakeQuery("n", -5), "&n=-%35");
}

TEST_F(ClientTest, ATemplateRequestMakesEachOfItsPairsAsEveryRequestDoes) {
    const String common = "http://127.0.0.1:1/";
    const Finally settings([] { host::settings::Parse(""); });
    host::settings::Parse(Concat("[endpoints]\ncommon = \"", common, "\"\ndev_common = \"", common, "\"\n").Utf8());
    const Ref<Client> client = Boot();
    EXPECT_ANY_THROW(client->ConnectLangPackCheck("ja(org).csv", 205, 7));
    const String pairs = Concat(QuorvelBase::MakeQuery("mode", "check"), QuorvelBase::MakeQuery("file", "ja(org).csv"),
                                QuorvelBase::MakeQuery("ver", 205), QuorvelBase::MakeQuery("hash", 7));
    const String made = Http::GetHttpsUrl(client->MakeUrl(common + "com/cgi/langpack.php" + pairs));
    EXPECT_TRUE(Http::GetErrorUrl().StartsWith(made + "&")) << Http::GetErrorUrl() << "\n" << made;
}

TEST_F(ClientTest, AnAddressHidesItsPairsAndDecodesBackToThemEachOnce) {
    const Ref<Client> client = Launch();
    client->SetLogLevel("gift", 1, 2, 2);
    const String url = client->MakeUrl("gift.php&pw=ab cd&userid=77");
    const String path = Concat(host::endpoints::GAME_SERVER, "android/gm", Config::PID, "/cgi/gift.php?");
    ASSERT_TRUE(url.StartsWith(path)) << url;
    std::vector<std::string> keys;
    for (const String& pair : url.Substring(path.Length()).Split(u'&')) {
        keys.push_back(pair.Substring(0, pair.IndexOf(u'=')).Utf8());
    }
    EXPECT_THAT(keys, ElementsAre("_1", "_2", "hl", "log", "pkg"));
    EXPECT_TRUE(url.Contains("&log=122&"));
    EXPECT_FALSE(url.Contains("ab")) << "the caller's pairs travel scrambled";

    const String decoded = QuorvelBase::DecodeUrl(url);
    const String pkg = decoded.Substring(decoded.LastIndexOf(u'=') + 1);
    EXPECT_EQ(decoded,
              Concat(path, "pw=ab cd&userid=77&pid=", Config::PID, "&ver=", wire::LATEST_VERSION, "&pkg=", pkg));
    EXPECT_FALSE(QuorvelBase::DecodeUrl(client->MakeUrl("time.php")).Contains("userid"));

    const String posted = client->MakeUrl("gamedata.php", StringEx::GetBytes("row"));
    EXPECT_TRUE(posted.Contains("&_3=" + MD5::GetValue(StringEx::GetBytes("row")) + "&"));
    EXPECT_FALSE(url.Contains("_3="));
}

TEST_F(ClientTest, EachFormOfScriptReferenceFindsItsAddress) {
    const test::ConfigScope config;
    const Ref<Client> client = Launch();
    const String host = host::endpoints::GAME_SERVER;
    const String cloud = "/android/gm1/cgi/user.php";
    struct Case {
        int appliType;
        String cgi, address;
    };
    const Case cases[] = {
        {Config::APPLITYPE_ANDROID, "gift.php", Concat(host, "android/gm", Config::PID, "/cgi/gift.php?")},
        {Config::APPLITYPE_STEAM, "gift.php", Concat(host, "/gm", Config::PID, "/cgi/gift.php?")},
        {Config::APPLITYPE_ANDROID, cloud + "?mode=get_data", host + cloud + "?"},
        {Config::APPLITYPE_ANDROID, "https://other.example/cgi/a.php?b=1", "https://other.example/cgi/a.php?"},
    };
    for (const Case& c : cases) {
        Config::APPLI_TYPE = c.appliType;
        const String url = client->MakeUrl(c.cgi);
        EXPECT_TRUE(url.StartsWith(c.address)) << url << " for " << c.cgi;
    }

    // Such an address reaches the service's script all the same.
    const String data = "saved";
    QuorvelBase::SConnect(host, cloud + "?mode=set_data&userid=club", StringEx::GetBytes(data));
    EXPECT_EQ(JString::New(QuorvelBase::SConnect(host, cloud + "?mode=get_data&userid=club", nullptr)), data);
}

/// A stored batch that is not Base64 is a damaged preference: it is dropped, and the start-up goes out without it.
TEST_F(ClientTest, AStoredBatchThatIsNotBase64IsDropped) {
    std::string misuse;
    SetMisuseObserver([&misuse](const Exception& error) { misuse = error.ToString().Utf8(); });
    const Finally unobserve([] { SetMisuseObserver(nullptr); });
    PlayerPrefs::SetString("BATCH_CONNECTION", "*not base64*");
    const Ref<Client> client = Boot();
    EXPECT_TRUE(client->IsLogin());
    EXPECT_EQ(misuse, "");
    EXPECT_NE(PlayerPrefs::GetString("BATCH_CONNECTION"), "*not base64*");
}

TEST_F(ClientTest, TheBatchLogNamesTheRequestsButNotThePlayersId) {
    const Ref<Client> first = Boot();
    Config::PRINT = true;
    testing::internal::CaptureStderr();
    Boot(first->record);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, testing::HasSubstr("login.php?userid=***"));
    EXPECT_THAT(log, testing::HasSubstr("○\t"));
    EXPECT_THAT(log, testing::Not(testing::ContainsRegex("userid=[0-9]")));
}

TEST_F(ClientTest, TheBatchAnswersAStartUpButNeverWithStaleRows) {
    const Ref<Client> first = Boot();
    first->ConnectGameData(Make<GameDataRecord>(0, "v0=500", true));
    const Bytes record = Boot(first->record, ReadPoints)->record;

    const Ref<Client> batched = Launch(record);
    batched->StartConnectBatching(nullptr);
    Unplug();
    batched->Start();
    EXPECT_TRUE(batched->IsLogin());
    EXPECT_EQ(ReadPoints(*batched), 500);
    batched->EndConnectBatching();

    host::endpoints::SetServerUrl(http.Url());
    Boot(record, [](Client& client) {
        client.ConnectGameData(Make<GameDataRecord>(0, "v0=v0+16", false));
        EXPECT_EQ(ReadPoints(client), 516);
    });

    // A batch that fails reaches the title's start job, and the start-up then goes out request by request.
    Unplug();
    const Ref<Client> unplugged = Launch(record);
    EXPECT_THROW(unplugged->StartConnectBatching(nullptr), Exception);
    EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_NG);
    unplugged->Start();
    EXPECT_FALSE(unplugged->IsLogin());
    unplugged->EndConnectBatching();

    host::endpoints::SetServerUrl(http.Url());
    const Ref<Client> again = Launch(record);
    again->StartConnectBatching(nullptr);
    Unplug();
    again->Start();
    EXPECT_TRUE(again->IsLogin());
    again->EndConnectBatching();
}

TEST_F(ClientTest, RowsKeepTheirValuesThroughWritesSearchesAndRankings) {
    const Ref<Client> rival = Boot();
    const Bytes upload(3000, 7);
    const auto row = Make<GameDataRecord>(0, "v0=520, is_alive=1", true);
    row->Add("s_info", "ﾁｰﾑ 'A', & 😀");
    row->Add("d0", upload);
    rival->ConnectGameData(row);

    const Ref<Client> player = Boot();
    const auto read = player->ConnectGameData({Make<GameDataRecord>(5, 0, "v0", false),
                                               Make<GameDataRecord>(rival->GetFriendIdInt(), 0, "d0,s_info", false)});
    EXPECT_FALSE(read[0]->Exist());
    EXPECT_TRUE(read[1]->GetData("d0").SameElements(upload));
    EXPECT_EQ(read[1]->GetString("s_info"), "ﾁｰﾑ 'A', & 😀");

    const auto found = player->ConnectGameDataSearch("friendid, v0", "pid=132, is_alive=1, defensed <= 9", nullptr,
                                                     "v0", 500, 300, 700, "3,3", 2);
    ASSERT_EQ(found.Length(), 1);
    EXPECT_EQ(found[0]->GetInteger("v0"), 520);

    const auto lists =
        player->ConnectGameDataRanking(player->GetFriendId(), nullptr, nullptr, "v0", "30", true, nullptr);
    EXPECT_EQ(lists[0][0]->GetInteger("_rank"), 1);
    EXPECT_EQ(lists[1].Length(), 0);
}

TEST_F(ClientTest, ScoresAndGiftsArriveAndRefusalsCarryTheServersCode) {
    const Ref<Client> client = Boot();
    EXPECT_EQ(JString::New(client->ConnectRegistScore("0", "70", "0", "1")), "1|1,1|1,1|1,1|1");
    service.AddGift("PITSTOP", {"medal_100", "", "medal_5"});
    EXPECT_THAT(client->ConnectGift("PITSTOP"), ElementsAre("medal_100", "medal_5"));
    EXPECT_THROW(client->ConnectGift("PITSTOP"), QuorvelException);
    EXPECT_EQ(Http::GetErrorCode(), 210);
}

TEST_F(ClientTest, ABackupRunsWhenDueAndSavesMoveByCode) {
    const Bytes saves(50'000, 3);
    const Ref<Client> sender = Boot();
    sender->SetBackupMethod([&] { return saves; }, 60'000);
    for (int second = 0; second < 63; second++) {
        EXPECT_TRUE(second > 60 || sender->GetLastBackupTime() == 0);
        sender->Update();
        Thread::Sleep(1000);
    }
    EXPECT_GT(sender->GetLastBackupTime(), 0);
    const String code = sender->ConnectMigrationStart(saves);
    EXPECT_EQ(sender->ConnectMigrationState(code), QuorvelBase::MIGRATION_START);

    const Ref<Client> receiver = Boot();
    EXPECT_TRUE(receiver->ConnectMigrationRead(code).SameElements(saves));
    EXPECT_EQ(receiver->ConnectMigrationComplete(code), QuorvelBase::MIGRATION_COMPLETE);
    EXPECT_TRUE(receiver->ConnectMigrationRead(service.IssueRestoreCode(sender->GetFriendIdInt())).SameElements(saves));
}

TEST_F(ClientTest, AMigrationStatusThatIsNoNumberIsTheParsersErrorAndTheCheckSaysNone) {
    const Ref<Client> client = Boot();
    httplib::Server odd;
    odd.Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("OK\nsoon", "text/plain");
    });
    const int port = odd.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { odd.listen_after_bind(); });
    host::endpoints::SetServerUrl("http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_THROW(client->ConnectMigrationState("code"), FormatException);
    EXPECT_THROW(client->ConnectMigrationComplete("code"), FormatException);
    EXPECT_THROW(client->ConnectMigrationCancel("code"), FormatException);
    EXPECT_EQ(client->ConnectMigrationCheck("code", 1), -1);
    odd.stop();
    serving.join();
    host::endpoints::SetServerUrl(http.Url());
}

TEST_F(ClientTest, EveryPieceOfTheRowNumberListMustBeANumber) {
    const Ref<Client> client = Boot();
    std::string listed;
    httplib::Server lister;
    lister.Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content("OK\n" + listed, "text/plain");
    });
    const int port = lister.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { lister.listen_after_bind(); });
    host::endpoints::SetServerUrl("http://127.0.0.1:" + std::to_string(port) + "/");
    listed = " 4 , 7";
    EXPECT_THAT(client->ConnectGameDataNumbers("t_gamedata"), ElementsAre(4, 7));
    for (const char* broken : {"1,,2", "1,2,", "1,x"}) {
        listed = broken;
        EXPECT_THROW(client->ConnectGameDataNumbers("t_gamedata"), Exception) << broken;
    }
    lister.stop();
    serving.join();
    host::endpoints::SetServerUrl(http.Url());
}

TEST_F(ClientTest, AFailingBackupIsTriedAgainAfterFiveTenThirtyAndThenSixtyMinutes) {
    const Ref<Client> client = Boot();
    std::vector<int64_t> attempts;
    client->SetBackupMethod(
        [&] {
            attempts.push_back(ClockTime::GetTime() / 1000);
            return Bytes(100, 1);
        },
        -1);
    EXPECT_FALSE(PlayerPrefs::HasKey(QuorvelBase::BACKUP_INTERVAL_PREF));
    Unplug();
    client->BackupUploadReserve();
    for (int second = 0; second < 6400 && attempts.size() < 5; second++) {
        client->Update();
        Thread::Sleep(1000);
    }
    ASSERT_EQ(attempts.size(), 5u);
    const int64_t waits[] = {300, 600, 1800, 3600};
    for (size_t i = 0; i < std::size(waits); i++) {
        EXPECT_NEAR(attempts[i + 1] - attempts[i], waits[i], 2) << "after failure " << i + 1;
    }
    EXPECT_EQ(client->GetLastBackupTime(), 0);
}

TEST_F(ClientTest, TheDeviceKeyIsTwelveHexDigitsMadeOnce) {
    const String key = QuorvelAccount::Key();
    EXPECT_TRUE(Regex("^[0-9a-f]{12}$").IsMatch(key)) << key;
    EXPECT_EQ(QuorvelAccount::Key(), key);
    EXPECT_EQ(PlayerPrefs::GetString(QuorvelAccount::PREF_KEY), key);
    EXPECT_NE(QuorvelAccount::MakeKey(), key);
}

TEST(BackupForm, OnlyAShorterCheckedCompressionIsMarked) {
    const Bytes repeated(1000, 'a');
    const Bytes sent = QuorvelBase::Compress(repeated, true);
    ASSERT_LT(sent.Length(), repeated.Length());
    EXPECT_EQ(std::string(sent.begin(), sent.begin() + 3), "ZIP");
    EXPECT_TRUE(QuorvelBase::Expand(sent).SameElements(repeated));

    const Bytes noise = Bytes::From(std::string("x7#kQ"));
    EXPECT_TRUE(QuorvelBase::Compress(noise, true).SameElements(noise));
    const Bytes mark = Bytes::From(std::string("ZIP"));
    EXPECT_TRUE(QuorvelBase::Expand(mark).SameElements(mark));
    EXPECT_TRUE(QuorvelBase::Expand(noise).SameElements(noise));
    EXPECT_TRUE(QuorvelBase::Expand(nullptr).IsNull());
}

TEST_F(ClientTest, DeferredRequestsAndCountsOutliveAFailureAndARestart) {
    const Ref<Client> client = Boot();
    const int emptyLength = client->Write().Length();
    QuorvelBase::ConnectAsync("regist_score.php&m=0&s=9", nullptr);
    client->AccessCounter(QuorvelBase::ACCESSCOUNT_COMMON, "lot", 5);
    const int pendingLength = client->Write().Length();
    Unplug();
    QuorvelBase::Connect(nullptr, Bytes());
    EXPECT_EQ(client->Write().Length(), pendingLength);

    host::endpoints::SetServerUrl(http.Url());
    const Ref<Client> restarted = Boot(client->Write());
    EXPECT_EQ(restarted->Write().Length(), emptyLength);
    EXPECT_EQ(JString::New(restarted->ConnectRanking("0", "3", "0")), "0,-1\n1|9|");
}

TEST_F(ClientTest, ADeferredRequestWaitsForALoginAndRunsOutOfAttemptsOrDays) {
    const Ref<Client> client = Launch();
    QuorvelBase::ConnectAsync("regist_score.php&m=0&s=9", nullptr);
    QuorvelBase::ExecuteAsyncConnects();
    EXPECT_EQ(client->GetAsyncConnectNum(), 1) << "nothing is sent before the login";

    client->Start();
    EXPECT_EQ(client->GetAsyncConnectNum(), 0) << "sent after the login";
    QuorvelBase::ConnectAsync("regist_score.php&m=0&s=9", nullptr);
    Unplug();
    QuorvelBase::ExecuteAsyncConnects();
    EXPECT_EQ(client->GetAsyncConnectNum(), 1);
    QuorvelBase::ExecuteAsyncConnects();
    EXPECT_EQ(client->GetAsyncConnectNum(), 0) << "two attempts by default";

    QuorvelBase::ConnectAsync("regist_score.php&m=0&s=9", nullptr, 500, 500);
    for (int attempt = 1; attempt < 100; attempt++)
        QuorvelBase::ExecuteAsyncConnects();
    EXPECT_EQ(client->GetAsyncConnectNum(), 1);
    QuorvelBase::ExecuteAsyncConnects();
    EXPECT_EQ(client->GetAsyncConnectNum(), 0) << "at most a hundred attempts";

    QuorvelBase::ConnectAsync("regist_score.php&m=0&s=9", nullptr, -1, 1);
    Clock::Advance(86'400'000);
    QuorvelBase::ExecuteAsyncConnects();
    EXPECT_EQ(client->GetAsyncConnectNum(), 0) << "one day";
}

TEST_F(ClientTest, ADeferredRequestWaitsOutMaintenanceOnAThreadsOwnConnection) {
    const Ref<Client> client = Boot();
    QuorvelBase::ConnectAsync("regist_score.php&m=0&s=9", nullptr);

    httplib::Server closed;
    closed.Get(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("NG\n2\nBack soon", "text/plain");
    });
    const int port = closed.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { closed.listen_after_bind(); });
    host::endpoints::SetServerUrl("http://127.0.0.1:" + std::to_string(port) + "/");
    // More runs than the task has attempts: none of them counts.
    for (int run = 0; run < 3; run++) {
        const auto connection = client->ReadyConnection();
        QuorvelBase::ExecuteAsyncConnects();
        EXPECT_EQ(Http::GetErrorCode(), ErrorCode::ERROR_MAINTENANCE);
        EXPECT_EQ(Http::GetErrorText(), "Back soon");
    }
    closed.stop();
    serving.join();
    EXPECT_EQ(client->GetAsyncConnectNum(), 1);

    host::endpoints::SetServerUrl(http.Url());
    {
        const auto connection = client->ReadyConnection();
        QuorvelBase::ExecuteAsyncConnects();
    }
    EXPECT_EQ(client->GetAsyncConnectNum(), 0);
    EXPECT_EQ(JString::New(client->ConnectRanking("0", "3", "0")), "0,-1\n1|9|");
}

TEST_F(ClientTest, ASaveMadeWhileADeferredRequestIsSentStillHoldsIt) {
    const Ref<Client> client = Boot();
    const int emptyLength = client->Write().Length();
    QuorvelBase::ConnectAsync("regist_score.php&m=0&s=9", nullptr);
    const int pendingLength = client->Write().Length();
    ASSERT_NE(pendingLength, emptyLength);

    httplib::Server slow;
    std::atomic<int> savedLength = -1;
    slow.Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        savedLength = client->Write().Length();
        response.set_content("NG\n1\nTry later", "text/plain");
    });
    const int port = slow.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { slow.listen_after_bind(); });
    host::endpoints::SetServerUrl("http://127.0.0.1:" + std::to_string(port) + "/");
    {
        const auto connection = client->ReadyConnection();
        QuorvelBase::ExecuteAsyncConnects();
    }
    slow.stop();
    serving.join();
    EXPECT_EQ(savedLength, pendingLength);
    EXPECT_EQ(client->GetAsyncConnectNum(), 1);
}

TEST_F(ClientTest, CountsStayToBeSentAgainWhenTheirSendOrTheSaveAfterItFails) {
    const Ref<Client> client = Boot();
    const int emptyLength = client->Write().Length();
    client->AccessCounter(QuorvelBase::ACCESSCOUNT_COMMON, "mig", 3, false);
    client->AccessCounter(QuorvelBase::ACCESSCOUNT_USER, "race", 2, false);
    const Bytes pending = client->Write();

    Unplug();
    EXPECT_THROW(client->ConnectAccessCounter(), Exception);
    EXPECT_TRUE(client->Write().SameElements(pending));

    host::endpoints::SetServerUrl(http.Url());
    client->diskFull = true;
    EXPECT_THROW(client->ConnectAccessCounter(), IOException);
    EXPECT_TRUE(client->Write().SameElements(pending));

    client->diskFull = false;
    client->ConnectAccessCounter();
    EXPECT_EQ(client->Write().Length(), emptyLength);
}

TEST_F(ClientTest, ACountMadeWhileItsSendFailsIsKeptWithTheUnsentOnes) {
    // A name in the service record, then its count as eight bytes, highest first.
    const auto counted = [](const std::string& name, int64_t value) {
        std::string bytes = name;
        for (int shift = 56; shift >= 0; shift -= 8)
            bytes += static_cast<char>(static_cast<uint64_t>(value) >> shift & 0xff);
        return bytes;
    };
    const Ref<Client> client = Boot();
    client->ConnectAccessCounter();
    client->AccessCounter(QuorvelBase::ACCESSCOUNT_COMMON, "mig", 3, false);
    client->diskFull = true;
    client->whileSaving = [&client] {
        client->whileSaving = nullptr;
        client->AccessCounter(QuorvelBase::ACCESSCOUNT_COMMON, "mig", 2, false);
        client->AccessCounter(QuorvelBase::ACCESSCOUNT_COMMON, "lot", 50, false);
    };
    EXPECT_THROW(client->ConnectAccessCounter(), IOException);
    const Bytes pending = client->Write();
    EXPECT_TRUE(Holds(pending, counted("mig", 5)));
    EXPECT_TRUE(Holds(pending, counted("lot", 50)));
}

TEST_F(ClientTest, TheSupportDeskTakesAndGivesSavesInParts) {
    Boot();
    const std::string save(1024 * 1024 + 1, 's');
    QuorvelBase::SpOut(Bytes::From(save), "Team\b", "it broke", std::make_exception_ptr(FormatException("bad")));
    server::Database db(database);
    EXPECT_EQ(db.QueryNumber("SELECT count(*) FROM support_uploads WHERE file = 'save'"), 2);
    EXPECT_THAT(db.Query("SELECT data FROM support_uploads WHERE file = 'info'").front().Text(0),
                testing::HasSubstr("it broke\nerror=FormatException: bad"));

    db.Change("INSERT INTO support_downloads VALUES ('A1.bin', ?)", {server::Blob{save}});
    EXPECT_TRUE(QuorvelBase::SpIn("A1").SameElements(Bytes::From(save)));
    EXPECT_EQ(QuorvelBase::SpIn("A1").Length(), 0);
}

// The caller's text always ends its own line, so an empty one leaves an empty line; one that ends a line gets no other.
TEST_F(ClientTest, TheSupportInformationEndsTheCallersTextWithOneLineFeed) {
    const auto info = [](const String& text) {
        return JString::New(QuorvelBase::MakeSendDataTask({}, text, nullptr)[0].Data);
    };
    EXPECT_TRUE(info("").EndsWith("\n\n"));
    EXPECT_TRUE(info("seen\n").EndsWith("\nseen\n"));
    EXPECT_TRUE(info("seen").EndsWith("\nseen\n"));
}

TEST_F(ClientTest, TheSupportInformationNamesTheScriptThatFailedWithoutItsExtension) {
    Boot();
    EXPECT_ANY_THROW(Http::Connect(http.Url() + "/old.backup.php?x=1.5", nullptr, true));
    const Bytes info = QuorvelBase::MakeSendDataTask({}, "", std::make_exception_ptr(FormatException("bad")))[0].Data;
    EXPECT_THAT(
        JString::New(info).Utf8(),
        testing::HasSubstr(Concat("\nerror=old.backup,", Http::GetErrorCode(), "\nFormatException: bad\n").Utf8()));
}

TEST_F(ClientTest, ASupportDownloadOfTheWrongSizeFailsAndLeavesTheDesksCopy) {
    const struct {
        std::string announced;
        std::string chunk;
    } cases[] = {{"-5", ""}, {"10", "short"}, {"10", "twelve bytes"}};
    for (const auto& [announced, chunk] : cases) {
        httplib::Server desk;
        std::atomic<bool> deleted = false;
        desk.Get("/desk/save.php", [&](const httplib::Request& request, httplib::Response& response) {
            if (request.has_param("delete")) deleted = true;
            response.set_content(request.has_param("size") ? announced : chunk, "text/plain");
        });
        const int port = desk.bind_to_any_port("127.0.0.1");
        std::thread serving([&] { desk.listen_after_bind(); });
        host::settings::Parse("endpoints.support = 'http://127.0.0.1:" + std::to_string(port) + "/desk'");

        EXPECT_THROW(QuorvelBase::SpIn("B2"), IOException) << announced << " " << chunk;
        EXPECT_FALSE(deleted) << announced << " " << chunk;
        desk.stop();
        serving.join();
    }
    host::settings::Parse("");
}

TEST_F(ClientTest, ASupportDownloadRefusedAsMinusTwoHundredHoldsNothingAndAnyOtherRefusalFails) {
    const struct {
        std::string refusal;
        bool nothing;
    } cases[] = {{"NG\n-200", true}, {"NG\n-0200", true}, {"NG\n-201", false}, {"NG\nnone", false}, {"NG", false}};
    for (const auto& [refusal, nothing] : cases) {
        httplib::Server desk;
        desk.Get("/desk/save.php", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(refusal, "text/plain");
        });
        const int port = desk.bind_to_any_port("127.0.0.1");
        std::thread serving([&] { desk.listen_after_bind(); });
        host::settings::Parse("endpoints.support = 'http://127.0.0.1:" + std::to_string(port) + "/desk'");
        if (nothing) {
            Bytes held;
            EXPECT_NO_THROW(held = QuorvelBase::SpIn("D4")) << refusal;
            EXPECT_EQ(held ? held.Length() : -1, 0) << refusal;
        } else {
            EXPECT_THROW(QuorvelBase::SpIn("D4"), IOException) << refusal;
        }
        desk.stop();
        serving.join();
    }
    host::settings::Parse("");
}

/// The most memory that the process has held so far, in kilobytes.
long PeakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(ClientTest, ASupportDownloadTakesNoMemoryOnTheDesksWordAlone) {
    httplib::Server desk;
    desk.Get("/desk/save.php", [&](const httplib::Request& request, httplib::Response& response) {
        response.set_content(request.has_param("size") ? "2000000000" : "NG\n-1", "text/plain");
    });
    const int port = desk.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { desk.listen_after_bind(); });
    host::settings::Parse("endpoints.support = 'http://127.0.0.1:" + std::to_string(port) + "/desk'");

    const long before = PeakMemoryKb();
    EXPECT_THROW(QuorvelBase::SpIn("C3"), IOException);
    EXPECT_LT(PeakMemoryKb() - before, 256 * 1024) << "a buffer of the announced size was made before any byte came";
    desk.stop();
    serving.join();
    host::settings::Parse("");
}

/// The other-apps list as the common server sends it: a date, then the table text.
Bytes AppListData(int date, const std::string& table) {
    ByteArrayOutputStream stream;
    StreamUtil::WriteInt(stream, date);
    StreamUtil::WriteString(stream, String(table));
    return stream.ToByteArray();
}

TEST(AppList, CellsStandAsSentButTheLanguageAndAFinalLineBreakHoldNoSurprise) {
    int date = 0;
    const Array<GameAppli> apps =
        QuorvelBase::LoadAppList(AppListData(20260101, "0,1,2,11\n7, JA , Garage Days ,120\n8,en,Pit Lane,0\n"), date);
    EXPECT_EQ(date, 20260101);
    ASSERT_EQ(apps.Length(), 2) << "the line break that ends the text is no app";
    EXPECT_EQ(apps[0].Pid, 7);
    EXPECT_EQ(apps[0].Language, "ja") << "the language is lower-cased and trimmed";
    EXPECT_EQ(apps[0].Name, " Garage Days ") << "other cells are taken as they stand";
    EXPECT_EQ(apps[0].AndPrice, 120);
    EXPECT_EQ(apps[0].AndDate, GameAppli::NOT_RELEASED) << "no column 12";
    EXPECT_EQ(apps[1].Name, "Pit Lane");

    EXPECT_EQ(QuorvelBase::LoadAppList(Bytes(0), date).Length(), 0);
    EXPECT_EQ(date, -1);
}

}  // namespace
}  // namespace quorvel
