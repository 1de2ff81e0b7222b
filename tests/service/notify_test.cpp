// The values that arrive with notifications wait in a preference, one to a line, until the game has handled them.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "framework/app/application.h"
#include "framework/base/config.h"
#include "framework/base/string_ex.h"
#include "framework/io/http_object.h"
#include "framework/io/player_prefs.h"
#include "host/device/device.h"
#include "runtime/thread.h"
#include "service/notify_manager.h"
#include "support/config_scope.h"

namespace quorvel {
namespace {

class IdleApplication : public IApplication {
    void OnUpdate() override {}
    void OnDraw() override {}
};

TEST(NotificationValues, EmptyLinesAreDroppedAndRemovalsKeepTheOrder) {
    test::ConfigScope config;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(NotifyManager::NOTIFY_DATA_PREFS, "medal_100\n\n evt_1\t\nevt_2\nmedal_5");
    NotifyManager values;
    ASSERT_EQ(values.GetValuesNum(), 4);
    EXPECT_EQ(values.GetValue(1), " evt_1\t") << "a value comes back whole";
    EXPECT_TRUE(values.GetValue(-1).IsNull());
    EXPECT_TRUE(values.GetValue(4).IsNull());

    values.RemoveValues({2, 2, 9, 0});
    ASSERT_EQ(values.GetValuesNum(), 2);
    EXPECT_EQ(values.GetValue(0), " evt_1\t");
    EXPECT_EQ(values.GetValue(1), "medal_5");
    EXPECT_EQ(PlayerPrefs::GetString(NotifyManager::NOTIFY_DATA_PREFS), " evt_1\t\nmedal_5");

    values.UpdateValues();
    EXPECT_EQ(values.GetValuesNum(), 2) << "nothing is fetched before the service client exists";
    values.ClearValues();
    EXPECT_EQ(PlayerPrefs::GetString(NotifyManager::NOTIFY_DATA_PREFS), "");
    PlayerPrefs::DeleteAll();
}

TEST(PushToken, ItsRegistrationGoesUnmarkedWhileAnotherThreadsPostKeepsItsMark) {
    test::ConfigScope config;
    PlayerPrefs::DeleteAll();
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::TESSEL_EDITOR = false;
    const auto phone = Make<host::Device>();
    phone->pushToken = "token-1";
    host::Device::Install(phone);
    IApplication::Init(Make<IdleApplication>());

    std::atomic<bool> tokenArrived = false;
    std::atomic<bool> otherArrived = false;
    std::string tokenBody;
    std::string otherBody;
    httplib::Server service;
    service.Post("/notification.php", [&](const httplib::Request& request, httplib::Response& response) {
        tokenBody = request.body;
        tokenArrived = true;
        // The registration stays open until the other post has come.
        for (int wait = 0; wait < 2000 && !otherArrived; wait++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        response.set_content("OK", "text/plain");
    });
    service.Post("/other.php", [&](const httplib::Request& request, httplib::Response& response) {
        otherBody = request.body;
        otherArrived = true;
        response.set_content("OK", "text/plain");
    });
    const int port = service.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { service.listen_after_bind(); });
    const String server = Concat("http://127.0.0.1:", port, "/");
    Config::QUORVEL_NOTIFICATION_SERVER = server;

    NotifyManager::RegistFcmToken();
    // The worker asks the UI thread, this one, for the token.
    for (int wait = 0; wait < 1000 && !tokenArrived; wait++) {
        ui::Drain();
        Thread::Sleep(5);
    }
    EXPECT_TRUE(tokenArrived);
    HttpObject(false).Connect(server + "other.php", StringEx::GetBytes("x=1"), false);
    for (int wait = 0; wait < 400 && PlayerPrefs::GetString("@GCM_ID").IsNullOrEmpty(); wait++) {
        ui::Drain();
        Thread::Sleep(5);
    }
    service.stop();
    serving.join();
    host::Device::Install(nullptr);
    IApplication::Init(nullptr);

    EXPECT_TRUE(tokenBody.starts_with("fcm=")) << tokenBody;
    EXPECT_FALSE(tokenBody.ends_with("END!")) << "the registration goes without the mark";
    EXPECT_EQ(otherBody, "x=1END!") << "a post of another thread meanwhile keeps it";
    EXPECT_EQ(PlayerPrefs::GetString("@GCM_ID"), "token-1");
    PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace quorvel
