/*
 * Checks how the static Config values are filled from a game's constants and how Init derives
 * addresses from them, then how Log answers, stores and passes on texts. Create comes first and
 * copies constants from a TypeInfo; Init then builds the endpoints from the values in force,
 * either from the portal or from a source address. The Log tests attach a listener, or bracket
 * their counting between a start and an end call, and compare what was gathered. Config and Log
 * are static, so state lasts from one call to the next.
 */
#include "framework/base/config.h"

#include <gtest/gtest.h>

#include "framework/base/log.h"
#include "support/config_scope.h"

namespace quorvel {
namespace {

class Configuration : public testing::Test {
protected:
    Configuration() {
        game_.Constant("APPLI_TYPE", Config::APPLITYPE_IPHONE);
        game_.Constant("DEBUG", true);
        game_.Constant("PID", 132);
        game_.Constant("APPLI_NAME", String("Torvane2_ja"));
        game_.Constant("SCREEN_WIDTH", 240);
    }

    // The tests assign static Config values without putting them back themselves; this scope lives
    // exactly as long as each test.
    test::ConfigScope scope_;
    TypeInfo game_{"cfg.MyConfig"};
};

TEST_F(Configuration, OnlyTheRootApplicationSetsTheDeveloperSwitches) {
    // With false, ordinary constants such as PID are still taken, but DEBUG stays off although the
    // game sets it.
    Config::Create(&game_, false);
    EXPECT_EQ(Config::PID, 132);
    EXPECT_FALSE(Config::DEBUG);
    EXPECT_FALSE(Config::LANG_HK_ENABLE);

    Config::Create(&game_);
    EXPECT_TRUE(Config::DEBUG);
    EXPECT_TRUE(Config::LANG_HK_ENABLE);
    // The game asks for the iPhone kind, which is not taken unless it also declares TESSEL_EDITOR,
    // as the next test does.
    EXPECT_EQ(Config::APPLI_TYPE, Config::APPLITYPE_ANDROID);
}

TEST_F(Configuration, TheEditorTakesThePlatformKindToo) {
    game_.Constant("TESSEL_EDITOR", true);
    Config::Create(&game_);
    EXPECT_EQ(Config::APPLI_TYPE, Config::APPLITYPE_IPHONE);
    EXPECT_FALSE(Config::BUILD_TIMESTAMP.IsNullOrEmpty());
}

TEST_F(Configuration, DerivesEndpointsFromThePortal) {
    Config::Create(&game_);
    // This is set between the two calls because Init reads it while deriving the addresses.
    Config::BUILD_TYPE = Config::BUILDTYPE_DURU;
    Config::Init("");
    const String folder = "https://www.torvane.invalid/Zu3zIr8a/gm132/";
    EXPECT_EQ(Config::URL_PACKAGE, folder + "Torvane2_ja.jar");
    EXPECT_EQ(Config::URL_RANKING, folder + "ranking.php?&pid=132");
    EXPECT_EQ(Config::URL_SITE, "https://stg.carrier.invalid/cs/cpsite.html?id=65dkd379944");
    EXPECT_EQ(Config::NUMB_SERVER, Concat(Config::DEV_ACCOUNT_SERVER, "/ncmb/"));
    EXPECT_EQ(Config::ConvertExtension("a.gif.mld"), "a.png.ogg");
    EXPECT_EQ(Config::ConvertExtension("chip/a.png"), "chip/a.png");
    // A match needs the dot and the whole extension, but may stand anywhere, even in a folder name
    // or before further letters. Thus .mldx becomes .oggx, while .gi and a leading gif stay.
    for (const auto& [name, converted] : {std::pair{"old.gif/a.gi", "old.png/a.gi"},
                                          {"a..mld", "a..ogg"},
                                          {"a.mldx.gi.f", "a.oggx.gi.f"},
                                          {"gif.mld.", "gif.ogg."},
                                          {"a.", "a."}}) {
        EXPECT_EQ(Config::ConvertExtension(name), converted) << name;
    }
    EXPECT_TRUE(Config::ConvertExtension(String()).IsNull());
}

TEST_F(Configuration, DerivesEndpointsFromTheSourceAddress) {
    Config::APPLI_TYPE = Config::APPLITYPE_DOCOMO;
    Config::Init("https://host/a/b/game.jar");
    // The site keeps just the scheme and host, while the score address keeps the folder and leaves
    // its ../ steps unresolved. Create has not run, so the id is 25 and not 132.
    EXPECT_EQ(Config::URL_SITE, "https://host/?&from=gm25");
    EXPECT_EQ(Config::URL_GET_SCORE, "https://host/a/b/../../cgi/get_score.php?&pid=25");
    // An address without a slash has no folder to cut out, so it is refused.
    EXPECT_THROW(Config::Init("game.jar"), ArgumentOutOfRangeException);
}

TEST_F(Configuration, ErrorsReachTheListenerWhileTheConsoleIsOff) {
    struct Listener : LogListener {
        void OnRecvLog(const String& text) override { heard += text; }
        String heard;
    };
    const auto listener = Make<Listener>();
    Log::SetListener(listener);
    EXPECT_EQ(Log::Info("x", IOException()), "IO:x");
    EXPECT_EQ(Log::Info(nullptr), "");
    Log::Error("y", FormatException());
    Log::SetListener(nullptr);
    EXPECT_EQ(listener->heard, "Format:y");
}

TEST_F(Configuration, TheKeptLogGrowsByLines) {
    Log::Write("a");
    // Write adds a line break only where the text lacks one, so this does not leave an empty line.
    Log::Write("b\n");
    EXPECT_EQ(Log::Read(), "a\nb\n");
    Log::Delete();
    EXPECT_EQ(Log::Read(), "");
}

struct TimingErrorException : Exception {
    using Exception::Exception;
};

TEST(Log, NamesAnErrorByItsShortTypeName) {
    const TimingErrorException error("late");
    // Both endings, Exception and then Error, are dropped from the name.
    EXPECT_EQ(Log::GetThrowableName(&error), "Timing");
    EXPECT_EQ(Log::GetThrowableLog(nullptr, &error), "Timing");
    EXPECT_EQ(Log::GetThrowableLog("x", nullptr), "x");
    EXPECT_EQ(Log::GetThrowableName(nullptr), "");
}

struct HeardLog : LogListener {
    std::vector<String> heard;
    void OnRecvLog(const String& text) override { heard.push_back(text); }
};

// With the console off, the texts are still answered, and an error still reaches the listener.
TEST(Log, AnswersAndTellsTheListenerWithTheConsoleOff) {
    const test::ConfigScope config;
    Config::PRINT = false;
    const IOException failure("disk");
    EXPECT_EQ(Log::Info("x", failure), "IO:x");
    EXPECT_EQ(Log::Info(String(nullptr), nullptr), "");

    const auto listener = Make<HeardLog>();
    Log::SetListener(listener);
    EXPECT_EQ(Log::Error("x", nullptr), "x");
    // An exception logged alone reaches the listener as its full ToString text, not the short
    // name.
    Log::Error(failure);
    Log::Info("not for the listener", nullptr);
    Log::SetListener(nullptr);
    Log::Error("after", nullptr);
    EXPECT_EQ(listener->heard, (std::vector<String>{"x", failure.ToString()}));
}

TEST(Log, SumsDrawCallsByNameFromStartToEnd) {
    Log::StartLogDrawCall();
    Log::AddLogDrawCall(String("stale"), 1);
    // A second start discards what was gathered, so stale is missing from the result.
    Log::StartLogDrawCall();
    EXPECT_TRUE(Log::IsLoggingDrawCall);
    for (const int count : {2, 2, 3}) {
        Log::AddLogDrawCall(String("q"), count);
    }
    // A null name is ignored, while the null image below is counted under "null". The cast there
    // chooses the image overload.
    Log::AddLogDrawCall(String(nullptr), 5);
    Log::AddLogDrawCall(static_cast<const Image*>(nullptr), 4);
    const std::map<String, int>& counts = Log::EndLogDrawCall();
    EXPECT_FALSE(Log::IsLoggingDrawCall);
    EXPECT_EQ(counts, (std::map<String, int>{{"null", 4}, {"q", 7}}));

    Log::StartLogMesh();
    Log::AddLogMesh(nullptr, 1, 2, 3);
    const std::vector<Log::MeshLog>& meshes = Log::EndLogMesh();
    ASSERT_EQ(meshes.size(), 1U);
    EXPECT_EQ(meshes[0].Image, "null");
    EXPECT_EQ(meshes[0].Z, 3);
}

}  // namespace
}  // namespace quorvel
