/*
 * Checks the layer between the game and the device it runs on. The Device subclasses here answer
 * with set values and note what reaches them, and installing one routes the plugin's calls to it.
 * Many results hang on Config::TESSEL_EDITOR and Config::APPLI_TYPE, which decide whether a call
 * reaches the device or gets a default. The installed device, the settings, the clock and the kept
 * screen sizes are shared by the whole process, so a test must put back what it changes, through
 * the Bridge fixture or by hand.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "framework/app/application.h"
#include "framework/app/service_hooks.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/clock_time.h"
#include "framework/base/config.h"
#include "framework/base/jcalendar.h"
#include "framework/base/url_encoder.h"
#include "framework/io/stream_util.h"
#include "framework/platform/ad_mob_view.h"
#include "framework/platform/async_thread.h"
#include "framework/platform/desktop_dialog.h"
#include "framework/platform/fep_panel.h"
#include "framework/platform/interstitial_ad.h"
#include "framework/platform/packed_text.h"
#include "framework/platform/plugin_services.h"
#include "framework/platform/quorvel_club.h"
#include "framework/platform/tessel_util.h"
#include "framework/platform/web_box.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/text/language.h"
#include "host/device/device.h"
#include "host/files.h"
#include "host/screen.h"
#include "host/settings.h"
#include "runtime/clock.h"
#include "runtime/thread.h"
#include "support/config_scope.h"
#include "support/gl_test.h"
#include "support/scratch_folders.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

/// A phone with the club app, a referrer, and an advertisement that ends in a given state.
struct Phone : host::Device {
    // Phone hands out this one object for each request, so a test can set the state beforehand and
    // look at shown afterwards. The state does not change by itself.
    struct Advert : host::Interstitial {
        int GetState() override { return static_cast<int>(state); }
        void Show() override { shown = true; }

        InterstitialAd::State state = InterstitialAd::State::Load;
        bool shown = false;
    };
    struct Banner : host::Banner {
        void Start() override { started = true; }
        bool IsStart() override { return started; }
        bool IsLoad() override { return loaded; }
        int GetAdHeight() override { return 0; }

        bool started = false;
        bool loaded = false;
    };

    bool IsInstalledApplication(const String& name) override { return name == "org.torvane.club"; }
    String GetInstallReferrer() override { return " a =1&b=2 "; }
    // Gives the same rows to every query, whatever its table or condition, so a test has to set
    // them before it asks.
    Bytes SelectSQL(const String&, const String&, const String&) override { return rows; }
    Ref<host::Interstitial> StartInterstitial(const String&) override { return advert; }
    bool SavePicture(const String& name, const Bytes&) override {
        savedName = name;
        return true;
    }

    bool StartActivity(const host::Intent& intent) override {
        started.push_back(intent);
        return true;
    }
    void SetResult(int /*resultCode*/, const String& extras) override { result = extras; }
    void CancelNotifications(bool, bool) override { cancels++; }
    Ref<host::Banner> CreateBanner(int, const String&, bool, int) override { return banner; }
    void RemoveBanner() override { bannersRemoved++; }
    /// Whether each switch came on the UI thread.
    void Fullscreen(bool enable) override { switches.emplace_back(enable, ui::IsUiThread()); }
    void Finish() override { finishedOnUiThread = ui::IsUiThread(); }
    void LaunchMailer(const String& subject, const String& text) override { mail = {subject, text, ui::IsUiThread()}; }

    // Empty but not null: null means that there is no table, an empty answer that it has no rows.
    Bytes rows = Bytes(0);
    String savedName;
    std::vector<host::Intent> started;
    String result;
    int cancels = 0;
    Ref<Advert> advert = Make<Advert>();
    Ref<Banner> banner = Make<Banner>();
    int bannersRemoved = 0;
    std::vector<std::pair<bool, bool>> switches;
    // Has no value until Finish is called, which keeps a missing call apart from one on the wrong
    // thread.
    std::optional<bool> finishedOnUiThread;
    std::tuple<String, String, bool> mail;
};

class Bridge : public testing::Test {
protected:
    // The members, though declared further down, are made before this body runs, so phone exists
    // when it is installed.
    Bridge() {
        Clock::UseVirtual(1'000'000);
        host::Device::Install(phone);
    }

    // Takes back what the tests set outside Config. Without it the next test would meet this
    // phone, these settings and a clock that stands still.
    ~Bridge() override {
        host::Device::Install(nullptr);
        host::settings::Parse("");
        Clock::UseReal();
    }

    // The tests of this fixture change Config without setting it back and leave that to this
    // scope.
    test::ConfigScope config;
    Ref<Phone> phone = Make<Phone>();
};

/// A text panel that is open and does nothing.
struct OpenPanel : FepPanel {
    void ComponentAction(const Ref<fep::Component>&, int, int) override {}
};

TEST(ScaleRatio, WhileATextPanelIsOpenEveryBaseSizeKeepsToTheAreaFromBefore) {
    test::OpenTestScreen(480, 960);
    // The ratio is a percentage, and the tighter direction decides: 480 / 240 = 2 and 960 / 240 =
    // 4, so 200.
    EXPECT_FLOAT_EQ(QuorvelPlugin::GetScaleRatio(240, 240), 200);
    FepPanel::current_ = Make<OpenPanel>();
    test::OpenTestScreen(480, 300);  // The soft keyboard takes the lower part.
    // The area of 480 by 300 would give 300 / 240, which is 125. The open panel keeps the earlier
    // area in use.
    EXPECT_FLOAT_EQ(QuorvelPlugin::GetScaleRatio(240, 240), 200);
    // A base size that was not asked for before goes by the earlier area as well: 480 / 480 gives
    // 100 and not 62.5.
    EXPECT_FLOAT_EQ(QuorvelPlugin::GetScaleRatio(480, 480), 100);
    // Closing the panel brings the new area into force, 300 / 480 = 62.5. The pointer is static,
    // so it would otherwise stay set for later tests.
    FepPanel::current_ = nullptr;
    EXPECT_FLOAT_EQ(QuorvelPlugin::GetScaleRatio(480, 480), 62.5f);
}

/// The bridge asks the next device afresh.
void ForgetDeviceFacts() {
    using namespace QuorvelPlugin;
    // Each kind of fact has its own mark for a value not yet read: -1 for these numbers, UNREAD
    // for the bars and null for the texts.
    sdk_ = isTablet_ = appWidth_ = appHeight_ = -1;
    systemBarHeight_ = statusBarHeight_ = statusBarPosition_ = UNREAD;
    release_ = packageName_ = nullptr;
}

/// A phone old enough to have a status bar, which counts the questions that it is asked.
struct CountingPhone : host::Device {
    int GetSdk() override { return Count("sdk", 25); }
    String GetRelease() override { return Count("release", "7.1.2"); }
    String GetPackageName() override { return Count("package", "org.torvane.counted"); }
    bool IsTablet() override { return Count("tablet", true); }
    int GetSystemBarHeight() override { return Count("system bar", 48); }
    int GetStatusBarHeight() override { return Count("status bar", 24); }
    int GetStatusBarPosition() override { return Count("status bar position", 1); }

    // Counts the question under its name and passes the answer through. A name asked for the first
    // time starts at 0 in the map.
    template <class T>
    T Count(const std::string& fact, T answer) {
        asked[fact]++;
        return answer;
    }

    std::map<std::string, int> asked;
};

TEST(DeviceFacts, EachIsAskedForOnceButTheStatusBarsHeightOnEveryCall) {
    const test::ConfigScope config;
    // Facts kept from an earlier test would answer in place of this phone and leave its counts too
    // low. They are dropped again at the end, so that this phone's answers do not reach later
    // tests.
    ForgetDeviceFacts();
    const auto phone = Make<CountingPhone>();
    host::Device::Install(phone);
    // The first round fills the kept facts, the second must be answered from them. Two rounds thus
    // give a count of 1 for a kept fact and 2 for one that is asked for anew.
    for (int call = 0; call < 2; call++) {
        EXPECT_EQ(QuorvelPlugin::GetSDK(), 25);
        EXPECT_EQ(QuorvelPlugin::GetRelease(), "7.1.2");
        EXPECT_EQ(QuorvelPlugin::GetPackageName(), "org.torvane.counted");
        EXPECT_TRUE(QuorvelPlugin::IsTablet());
        QuorvelPlugin::GetSystemBarHeight();
        QuorvelPlugin::GetStatusBarHeight();
        EXPECT_EQ(QuorvelPlugin::GetStatusBarPosition(), 1);
    }
    EXPECT_THAT(phone->asked, testing::UnorderedElementsAre(
                                  testing::Pair("sdk", 1), testing::Pair("release", 1), testing::Pair("package", 1),
                                  testing::Pair("tablet", 1), testing::Pair("system bar", 1),
                                  testing::Pair("status bar", 2), testing::Pair("status bar position", 1)));
    // A new resolution has the height asked for again, but not what cannot change.
    QuorvelPlugin::ResetResolution();
    EXPECT_EQ(QuorvelPlugin::statusBarHeight_, QuorvelPlugin::UNREAD);
    EXPECT_EQ(QuorvelPlugin::systemBarHeight_, 48);
    host::Device::Install(nullptr);
    ForgetDeviceFacts();
}

TEST(AppSize, TheKeptAreaTurnsWithTheScreenAndIsReadAgainAfterAResize) {
    using namespace QuorvelPlugin;
    const test::ConfigScope config;
    const auto kept = [] { return std::pair(appWidth_, appHeight_); };
    struct Case {
        int keptWidth;
        int keptHeight;
        int screenWidth;
        int screenHeight;
        std::pair<int, int> after;
    };
    // A kept portrait area turns when the screen is landscape and stays when both agree. With -1
    // on either side there is no area to turn, and both numbers stay as they are.
    for (const Case& c : {Case{1080, 1920, 1920, 1080, {1920, 1080}}, Case{1080, 1920, 1080, 1920, {1080, 1920}},
                          Case{-1, 1920, 1920, 1080, {-1, 1920}}, Case{1080, -1, 1920, 1080, {1080, -1}}}) {
        test::OpenTestScreen(c.screenWidth, c.screenHeight);
        // Set after the screen is opened, so that whatever opening does to the kept area is
        // overwritten.
        appWidth_ = c.keptWidth;
        appHeight_ = c.keptHeight;
        UpdateAppSize();
        EXPECT_EQ(kept(), c.after) << c.keptWidth << " x " << c.keptHeight << " on " << c.screenWidth;
    }
    // A window, unlike a phone's screen, can be given another size, which the kept area must follow.
    test::OpenTestScreen(1080, 1920);
    ResetAppSize();
    EXPECT_EQ(kept(), std::pair(1080, 1920));
    test::OpenTestScreen(600, 900);
    // No reset comes between the new size and this question, so the getter itself has to notice
    // the change.
    EXPECT_EQ(GetAppWidth(), 600);
    EXPECT_EQ(GetAppHeight(), 900);
    ForgetDeviceFacts();
}

TEST(FontTexture, TheDevicesPictureOfATextComesTopRowFirstAndNothingMakesNoImage) {
    test::OpenTestScreen(240, 240);
    EXPECT_EQ(QuorvelPlugin::MakeFontTexture(Bytes(nullptr)), nullptr);
    EXPECT_EQ(QuorvelPlugin::MakeFontTexture(Bytes(0)), nullptr);

    // Four pixels that differ in every channel, so swapped rows, columns or channels would all
    // show. The casts are needed because some of the literals exceed the range of int.
    const std::array<int, 4> argb{static_cast<int>(0xFF102030), static_cast<int>(0x80405060),
                                  static_cast<int>(0x40708090), static_cast<int>(0xFFA0B0C0)};
    ByteArrayOutputStream reply;
    // The reply is the width, the height and then one int for each pixel, row by row from the top.
    StreamUtil::WriteInt(reply, 2);
    StreamUtil::WriteInt(reply, 2);
    for (const int pixel : argb) {
        StreamUtil::WriteInt(reply, pixel);
    }
    const Ref<Image> image = QuorvelPlugin::MakeFontTexture(reply.ToByteArray());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetWidth(), 2);
    ASSERT_EQ(image->GetHeight(), 2);
    // The engine counts rows from the bottom: the reply's first row is the top of the picture.
    const Array<ColorF> colours = image->GetNativePixels(0, 0, 2, 2);
    // Pairs an index in the image with one in the reply: image pixel 0, at the bottom left, is
    // reply pixel 2, the first of the second row.
    for (const auto& [index, pixel] : std::array<std::pair<int, int>, 4>{{{0, 2}, {1, 3}, {2, 0}, {3, 1}}}) {
        EXPECT_EQ(Graphics::ColorToArgb(colours[index]), argb[pixel]) << index;
    }

    // The size promises 2 * 2 pixels and only one follows.
    ByteArrayOutputStream cut;
    StreamUtil::WriteInt(cut, 2);
    StreamUtil::WriteInt(cut, 2);
    StreamUtil::WriteInt(cut, argb[0]);
    EXPECT_THROW(QuorvelPlugin::MakeFontTexture(cut.ToByteArray()), EndOfStreamException);

    // A size that no reply of this length can fill is refused before any picture is made: a negative one, and one
    // whose pixel count does not even fit a number.
    for (const auto& [width, height] : std::array<std::pair<int, int>, 2>{{{-2, -2}, {65'536, 65'536}}}) {
        ByteArrayOutputStream named;
        StreamUtil::WriteInt(named, width);
        StreamUtil::WriteInt(named, height);
        // Four pixels follow, just what -2 * -2 comes to, so a check of the product alone would
        // accept the negative size. 65536 * 65536 is 2 to the power of 32, which leaves 0 in 32
        // bits.
        for (int i = 0; i < 4; i++) {
            StreamUtil::WriteInt(named, argb[0]);
        }
        EXPECT_THROW(QuorvelPlugin::MakeFontTexture(named.ToByteArray()), EndOfStreamException) << width;
    }
}

TEST(DepthProbe, OnlyTheDeviceBuildAsksTheDriverForTheDepthExtension) {
    const test::ConfigScope config;
    // Without a screen there is no driver to ask, so the two true answers below cannot come from
    // one.
    test::CloseTestScreen();
    Config::TESSEL_EDITOR = true;
    EXPECT_TRUE(QuorvelPlugin::SupportsDepth24());
    Config::TESSEL_EDITOR = false;
    Config::APPLI_TYPE = Config::APPLITYPE_IPHONE;
    EXPECT_TRUE(QuorvelPlugin::SupportsDepth24());
    Config::TESSEL_EDITOR = false;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    EXPECT_FALSE(QuorvelPlugin::SupportsDepth24()) << "no driver, no extension";
    test::OpenTestScreen(240, 240);
    std::string list = host::GetExtensionList();
    // The names are compared in lower case. The parameter is unsigned char because std::tolower is
    // undefined for negative values other than EOF.
    std::ranges::transform(list, list.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The expected answer is taken from the driver of the machine that runs the test, so either
    // result can be right.
    EXPECT_EQ(QuorvelPlugin::SupportsDepth24(), list.find("gl_oes_depth24") != std::string::npos);
}

TEST(WebBoxFlagsAndPlace, EveryBitMustBeSetAndABoxWithoutASurfaceIsStillMade) {
    // The first argument must hold each bit of the second. Old | Gree holds Gree, Gree alone does
    // not hold both, and None asks for nothing, so Old passes.
    EXPECT_TRUE(WebBoxFlags::HasFlag(WebBoxFlags::Old | WebBoxFlags::Gree, WebBoxFlags::Gree));
    EXPECT_FALSE(WebBoxFlags::HasFlag(WebBoxFlags::Gree, WebBoxFlags::Old | WebBoxFlags::Gree));
    EXPECT_TRUE(WebBoxFlags::HasFlag(WebBoxFlags::Old, WebBoxFlags::None));
    // The rest of the test depends on there being no surface manager: a box made then has a
    // display width of 0.
    ASSERT_EQ(IApplication::GetSurfaceManager(), nullptr);
    const Ref<WebBox> box = WebBox::Create(nullptr, WebBoxFlags::Gree);
    EXPECT_EQ(box->DisplayRect.Width, 0);
    box->Dispose();
}

TEST(WebBoxFlagsAndPlace, ClosingHidesOnlyTheEmbeddedViewAndThePageWindow) {
    struct Case {
        bool editor;
        int flag;
        bool visibleAfter;
    };
    // On a device only the box with Gree is hidden when it closes; with Old, or no flag, it still
    // reads as visible. In the editor the box with Old is hidden too.
    for (const auto& [editor, flag, visibleAfter] :
         {Case{false, WebBoxFlags::Gree, false}, Case{false, WebBoxFlags::Old, true}, Case{false, 0, true},
          Case{true, WebBoxFlags::Old, false}}) {
        Config::TESSEL_EDITOR = editor;
        const Ref<WebBox> box = WebBox::Create(nullptr, flag);
        // Made visible first, since a box that was never shown could not tell whether Dispose hid
        // it.
        box->SetVisible(true);
        box->Dispose();
        EXPECT_EQ(box->Visibility, visibleAfter) << "editor " << editor << ", flag " << flag;
    }
    // This test has no ConfigScope, so the switch is put back by hand.
    Config::TESSEL_EDITOR = false;
}

TEST(EngineVersion, PartsCompareAsNumbersOverTheShorterVersion) {
    // The host behaves as the engine of version 2021.3.11.
    struct Case {
        const char* version;
        bool met;
    };
    // Only the parts that both versions have are compared, so 2021.3 is met by 2021.3.11. As
    // numbers 10 is above 3, so 2021.10 is not met, though as text it would sort lower. Letters
    // after the digits of a part and spaces around the version do not count.
    for (const auto& [version, met] :
         {Case{"5.6.4", true}, Case{"2018.1.0", true}, Case{"2021.3.11", true}, Case{"2021.3.11f1", true},
          Case{" 2021.3 ", true}, Case{"2021.3.12", false}, Case{"2021.10", false}, Case{"2022", false}}) {
        EXPECT_EQ(TesselUtil::CheckTesselVersion(version), met) << version;
    }
    // A part without any digits, whether empty or starting with a letter, is an error and not a
    // zero.
    EXPECT_THROW(TesselUtil::CheckTesselVersion("2021..3"), Exception);
    EXPECT_THROW(TesselUtil::CheckTesselVersion("f1"), Exception);
}

TEST(NativeStringUtil, OneLevelReadsBackAsWritten) {
    // Holds the characters that the format itself uses, and both null and an empty text, which
    // must not turn into each other.
    const Array<String> list = {"abc", "a,b\\\"&@", nullptr, ""};
    // A comma inside a text gets a backslash. Null is written as nothing between two commas, an
    // empty text as a pair of quotes.
    EXPECT_EQ(native::StringUtil::GetString(Array<String>{"a,b", nullptr, ""}), R"("a\,b",,"")");
    EXPECT_TRUE(native::StringUtil::GetStrArray(native::StringUtil::GetString(list)).SameElements(list));
    // With two levels, & parts the outer lists and the comma the texts within each.
    EXPECT_THAT(native::StringUtil::GetStrArray2(R"("a"&"b","c")"),
                ElementsAre(ElementsAre("a"), ElementsAre("b", "c")));
}

TEST_F(Bridge, TheServersTimeRunsOnThroughALongAbsence) {
    ClockTime::SetTime(5000, 10);
    Clock::Advance(8 * 3'600'000);
    // The clock moved on by 28,800,000 milliseconds, so the time is 28,805,000 without a second
    // call of SetTime.
    EXPECT_EQ(ClockTime::GetTime(), 5000 + 8 * 3'600'000);
}

TEST_F(Bridge, AWorkerReadsTheDevicesClockWithoutLettingOthersRunMeanwhile) {
    ClockTime::SetTime(5000, 10);
    // What a background save packs around its time stamps must come from one state of the game, which the UI thread
    // and the other workers change whenever they hold the world.
    int changes = 0;
    // Starts below zero, so the 0 expected at the end also proves that the packer did its reads.
    int changesDuringRead = -1;
    const auto packer = Make<Thread>([&] {
        for (int read = 0; read < 20; read++) {
            // Any other thread that got to run during the read would have raised changes, and the
            // difference would be above 0. The yield comes after the comparison, so turns taken
            // between two reads do not count.
            const int before = changes;
            EXPECT_GE(ClockTime::GetTime(), 5000);
            changesDuringRead = std::max(changesDuringRead, changes - before);
            Thread::Yield();
        }
    });
    const auto loader = Make<Thread>([&] {
        // Lives as long as the packer, so each of its yields has another thread ready to run.
        while (packer->IsAlive()) {
            changes++;
            Thread::Yield();
        }
    });
    packer->Start();
    loader->Start();
    // The UI thread takes part in the same way and must keep yielding until both workers are done.
    while (packer->IsAlive() || loader->IsAlive()) {
        changes++;
        Thread::Yield();
    }
    EXPECT_EQ(changesDuringRead, 0);
}

TEST_F(Bridge, FullScreenIsSwitchedOnTheUiThreadAndOnAPhoneNotAtAllWhenTheGameIsAlwaysFullScreen) {
    // Called from a worker, yet the device must see the switch on the UI thread. It has been made
    // by the time Join returns.
    const auto worker = Make<Thread>([] { QuorvelPlugin::Fullscreen(true); });
    worker->Start();
    worker->Join();
    EXPECT_TRUE(QuorvelPlugin::IsFullscreen());
    EXPECT_THAT(phone->switches, ElementsAre(std::pair(true, true)));

    // With this setting the call on a phone is dropped: the flag stays true and the device hears
    // nothing.
    Config::FULLSCREEN = true;
    QuorvelPlugin::Fullscreen(false);
    EXPECT_TRUE(QuorvelPlugin::IsFullscreen());
    Config::TESSEL_EDITOR = true;
    QuorvelPlugin::Fullscreen(false);
    EXPECT_FALSE(QuorvelPlugin::IsFullscreen()) << "outside a device build the flag alone, whatever the setting";
    Config::FULLSCREEN = false;
    QuorvelPlugin::Fullscreen(true);
    EXPECT_TRUE(QuorvelPlugin::IsFullscreen());
    // Still only the worker's switch. Neither the dropped call nor the two made as the editor
    // reached the device.
    EXPECT_EQ(phone->switches.size(), 1U);
}

TEST_F(Bridge, PreferencesAreKeptApartByRootFolder) {
    EXPECT_EQ(QuorvelPlugin::GetPreferenceKeys().Length(), 0);
    QuorvelPlugin::PutPreference("a", {1, 2});
    Config::ROOT_FOLDER = "sub/";
    // The root folder is put in front of the key, so this asks for "sub/a" and does not find the
    // "a" stored before.
    EXPECT_TRUE(QuorvelPlugin::GetPreference("a").IsNull());
    QuorvelPlugin::PutPreference("a", {3});
    // Keys are listed with their folder in front, and only those under the present root: the plain
    // "a" is left out.
    EXPECT_THAT(QuorvelPlugin::GetPreferenceKeys(), ElementsAre("sub/a"));
    // Removes "sub/a" alone, which is why "a" still has its first value once the root is empty
    // again.
    QuorvelPlugin::RemovePreference("a");
    Config::ROOT_FOLDER = "";
    EXPECT_THAT(QuorvelPlugin::GetPreference("a"), ElementsAre(1, 2));
    // The test begins by expecting no keys at all, so it leaves none behind.
    QuorvelPlugin::RemovePreference("a");
}

TEST_F(Bridge, AFolderIsCopiedWholeButNotOntoItself) {
    const test::ScratchFolders folders;
    const std::vector<uint8_t> content = {1, 2, 3};
    host::WriteFile(folders.Path("saves/slot.dat"), content);
    const String folder(folders.Path("saves"));
    // A copy clears its target first, as the stale file further down shows. Done to the folder
    // itself, that would delete the very files to be copied.
    QuorvelPlugin::CopyDirectory(folder, folder);
    EXPECT_EQ(host::ReadFile(folders.Path("saves/slot.dat")), content);

    host::CreateFolders(folders.Path("saves/empty/deeper"));
    // Lies in the target before the copy and has no counterpart in the source, so it must be gone
    // afterwards.
    host::WriteFile(folders.Path("copy/stale.dat"), content);
    QuorvelPlugin::CopyDirectory(folder, String(folders.Path("copy")));
    EXPECT_EQ(host::ReadFile(folders.Path("copy/slot.dat")), content);
    EXPECT_FALSE(host::FileExists(folders.Path("copy/stale.dat")));
    EXPECT_TRUE(host::FolderExists(folders.Path("copy/empty/deeper"))) << "an empty folder is copied too";
}

TEST_F(Bridge, APictureIsNamedByTheTimeItIsSaved) {
    const JCalendar now = JCalendar::GetInstance();
    // The calendar counts its months from 0, hence the + 1.
    const String stamp =
        String(fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.Get(JCalendar::YEAR), now.Get(JCalendar::MONTH) + 1,
                           now.Get(JCalendar::DATE), now.Get(JCalendar::HOUR_OF_DAY), now.Get(JCalendar::MINUTE),
                           now.Get(JCalendar::SECOND)));
    // A name without a dot is taken as an extension and gets the stamp in front, so "{date}"
    // becomes the stamp twice, once as the name and once as the extension. In a name with a dot
    // only the placeholder is replaced, and a name without one stays as it is.
    for (const auto& [file, saved] :
         std::initializer_list<std::pair<String, String>>{{"png", stamp + ".png"},
                                                          {"{date}", stamp + "." + stamp},
                                                          {"a.{date}.bin", "a." + stamp + ".bin"},
                                                          {"shot.png", "shot.png"}}) {
        String path;
        EXPECT_TRUE(QuorvelPlugin::SaveToSd(file, Bytes{1}, path));
        EXPECT_EQ(path, saved);
        EXPECT_EQ(phone->savedName, saved);
    }
}

TEST_F(Bridge, TheEditorKeepsPicturesUnderTheApplicationsDataPath) {
    const test::ScratchFolders folders;
    Config::TESSEL_EDITOR = true;
    Config::LANGUAGE = Config::LANGUAGE_JAPANESE;
    const std::string app = Config::APPLI_NAME.Utf8();
    QuorvelPlugin::SaveToSd("shot.png", Bytes{1});
    EXPECT_TRUE(std::filesystem::exists(folders.Path(app + "/sd/shot.png")));
    String saved;
    // The result is false here although the file is written, so in the editor it does not mean
    // that saving failed.
    EXPECT_FALSE(QuorvelPlugin::SaveToTmpCaptureDirectory("view.png", Bytes{2}, saved));
    EXPECT_TRUE(std::filesystem::exists(folders.Path(app + "/tmp/capture/view.png")));
    // Takes away the capture folder only; the picture saved under sd stays.
    QuorvelPlugin::DeleteTmpCaptureDirectory();
    EXPECT_FALSE(std::filesystem::exists(folders.Path(app + "/tmp/capture")));
    EXPECT_TRUE(std::filesystem::exists(folders.Path(app + "/sd/shot.png")));
}

TEST_F(Bridge, OtherAppsAnswersAreReadWithCare) {
    // The phone's referrer is " a =1&b=2 ". The spaces around the key are dropped, so "a" is
    // found, while the value of b keeps the one after it.
    EXPECT_EQ(QuorvelPlugin::GetInstallReferrer("a"), "1");
    EXPECT_EQ(QuorvelPlugin::GetInstallReferrer("b"), "2 ");
    EXPECT_EQ(QuorvelPlugin::GetInstallReferrer("c"), nullptr);
}

/// The hub app, which answers the hand-off as it is told once it has been asked twice whether it is still at work.
struct HubApp : host::Device {
    // Counts its questions in the app: the first two find it running, the third does not.
    // GetResult gives the reply only after that third question, and "early" when it is read too
    // soon. It refers to the app, which must outlive it.
    struct Flow : host::AsyncTask {
        explicit Flow(HubApp& app) : app(app) {}
        bool IsRunning() override { return app.polls++ < 2; }
        String GetResult() override { return app.polls > 2 ? app.reply : "early"; }
        HubApp& app;
    };
    // Each launch gets a new Flow but polls is not set back, so from the second launch on the flow
    // has ended at the first question.
    Ref<host::AsyncTask> LaunchBonusFlowAsync(const String&, int) override { return Make<Flow>(*this); }
    String reply;
    int polls = 0;
};

TEST_F(Bridge, TheHubAppsAnswerIsMinusTwoWithoutItAndAnErrorWhenItGivesNone) {
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    EXPECT_THAT(QuorvelPlugin::LaunchBonusFlow("", 0), ElementsAre("-2", "", nullptr)) << "a desktop has no hub app";
    const auto hub = Make<HubApp>();
    host::Device::Install(hub);
    hub->reply = R"("0","ok","")";
    // The third text comes as a pair of quotes, yet the caller gets null for it.
    EXPECT_THAT(QuorvelPlugin::LaunchBonusFlow("", 0), ElementsAre("0", "ok", nullptr));
    EXPECT_EQ(hub->polls, 3) << "asked until it stopped running, then read";
    EXPECT_EQ(native::AsyncThread::CallStatic([](host::Device&) { return nullptr; }), nullptr) << "nothing started";
    // Neither a missing reply nor one with two texts instead of three is passed on to the caller.
    for (const String& reply : {String(nullptr), String(R"("0","ok")")}) {
        hub->reply = reply;
        EXPECT_THROW(QuorvelPlugin::LaunchBonusFlow("", 0), Exception) << reply;
    }
    // The hub app is still installed here, so the -2 comes from the platform alone.
    Config::APPLI_TYPE = Config::APPLITYPE_IPHONE;
    EXPECT_THAT(QuorvelPlugin::LaunchBonusFlow("", 0), ElementsAre("-2", "", nullptr)) << "elsewhere than the device";
}

TEST_F(Bridge, TheClubAccountIsATextInTheTablesFirstRow) {
    phone->rows = nullptr;
    EXPECT_EQ(QuorvelPlugin::GetAccount(), nullptr) << "no table";
    EXPECT_EQ(QuorvelPlugin::GetCloudData(), nullptr);
    // Sets what the phone answers from now on: each record is packed, written with its length in
    // front, and the rows follow one another.
    const auto answer = [this](const std::vector<QuorvelPlugin::Record>& records) {
        ByteArrayOutputStream rows;
        for (const QuorvelPlugin::Record& record : records) {
            StreamUtil::Write(rows, QuorvelPlugin::PackRecords(record), true);
        }
        phone->rows = rows.ToByteArray();
    };
    // Two rows, of which only the first counts; bob must not appear.
    answer({{{"account", String("ann")}, {"picture", Bytes{1}}}, {{"account", String("bob")}}});
    EXPECT_EQ(QuorvelPlugin::GetAccount(), "ann");

    // Entries are packed, and read back, in the order they were added, not in the order of their keys.
    const QuorvelPlugin::Record added{{"z", 1}, {"a", String("x")}, {"z", 2}};
    // A packed record starts with its first key, without a count in front, so the first text read
    // is that key.
    ByteArrayInputStream packed(QuorvelPlugin::PackRecords(added));
    EXPECT_EQ(StreamUtil::ReadString(packed), "z");
    answer({added});
    const Array<QuorvelPlugin::Record> selected = QuorvelPlugin::SelectSQL("club_user", nullptr, nullptr);
    ASSERT_EQ(selected.Length(), 1);
    // The repeated key z keeps its first place but has the later value, 2.
    EXPECT_EQ(selected[0], (QuorvelPlugin::Record{{"z", 2}, {"a", String("x")}}));
    EXPECT_EQ(selected[0].begin()->first, "z");

    // The caller of the cloud data meets the table's faults.
    answer({{{"account", 7}}});
    // The account is a number in this row. It is not turned into a text, and both callers get the
    // failed cast.
    EXPECT_THROW(QuorvelPlugin::GetAccount(), InvalidCastException);
    EXPECT_THROW(QuorvelPlugin::GetCloudData(), InvalidCastException);
    answer({{{"name", String("ann")}}});
    // This row has no account column, which is a different error from an account of the wrong
    // kind.
    EXPECT_THROW(QuorvelPlugin::SetCloudData(Bytes{1}), KeyNotFoundException);
    answer({});
    // A table without rows is an error, whereas no table at all gave null above.
    EXPECT_THROW(QuorvelPlugin::GetAccount(), IndexOutOfRangeException);
}

TEST_F(Bridge, TheMailerGetsItsSubjectAndTextAndBothStepsRunOnTheUiThread) {
    const auto worker = Make<Thread>([] {
        // Both calls come from a worker. The true at the end of the noted mail, like the one for
        // finishing, says that the device was reached on the UI thread.
        AppPlugin::LaunchMailer("Join me", "My id is 12");
        AppPlugin::Finish();
    });
    worker->Start();
    worker->Join();
    EXPECT_EQ(phone->mail, std::make_tuple(String("Join me"), String("My id is 12"), true));
    EXPECT_EQ(phone->finishedOnUiThread, true);
}

TEST_F(Bridge, ARowPacksEachEntryAsItsKeyATagAndTheValue) {
    const Bytes packed =
        QuorvelPlugin::PackRecords({{"a", 1}, {"b", String()}, {"c", Bytes()}, {"d", nullptr}, {"e", String("")}});
    // Each entry is the key's length in four bytes, the key, a tag and the value. Tag 0 is an int,
    // so a ends in 0, 0, 0, 1, and tag 1 is a text, here of length 0. The null text, the null
    // bytes and the plain null all become tag 3 without a value, so their kinds cannot be told
    // apart afterwards.
    const Bytes expected{0, 0,   0, 1, 'a', 0, 0, 0,   0, 1, 0, 0, 0, 1,   'b', 3, 0, 0, 0,
                         1, 'c', 3, 0, 0,   0, 1, 'd', 3, 0, 0, 0, 1, 'e', 1,   0, 0, 0, 0};
    EXPECT_TRUE(packed.SameElements(expected));
}

TEST_F(Bridge, OnlyTheEditorKeepsTheRecordsFromTheDevice) {
    struct Tables : Phone {
        void InsertSQL(const String& table, const Bytes&) override { calls.push_back("insert " + table); }
        void DeleteSQL(const String& table, const String&, const Strings&) override {
            calls.push_back("delete " + table);
        }
        std::vector<String> calls;
    };
    const auto tables = Make<Tables>();
    host::Device::Install(tables);
    for (const bool editor : {false, true}) {
        // The platform is the iPhone in both rounds, so only the editor switch can make the
        // difference.
        Config::APPLI_TYPE = Config::APPLITYPE_IPHONE;
        Config::TESSEL_EDITOR = editor;
        tables->calls.clear();
        QuorvelPlugin::InsertSQL("club_user", {{"account", String("ann")}});
        QuorvelPlugin::DeleteSQL("club_user", "account=?", {"ann"});
        // Only the insert and the delete are noted. Queries go to the SelectSQL inherited from
        // Phone, which keeps no record of them.
        EXPECT_EQ(tables->calls.size(), editor ? 0U : 2U) << editor;
        // The phone's rows are empty but not null, and that is enough for the record to count as
        // existing.
        EXPECT_EQ(QuorvelPlugin::ExistsSQL("club_user", "account=ann"), !editor) << "an empty answer is an answer";
        EXPECT_EQ(QuorvelPlugin::SelectSQL("club_user", nullptr, nullptr).IsNull(), editor);
    }
}

TEST_F(Bridge, TheCloudQueryCarriesTheAccountEncoded) {
    // Notes each request as one text, with a mark at the end when data was sent along, and answers
    // with a single byte.
    struct Club : ServiceHooks {
        Bytes ConnectToHost(const String& host, const String& cgi, const Bytes& send) override {
            requests.push_back(Concat(host, cgi, send ? " with data" : ""));
            return Bytes{1};
        }
        std::vector<String> requests;
    } club;
    // Only a pointer to the local object is handed over, so it must be uninstalled before the test
    // ends and club is gone.
    ServiceHooks::Install(&club);
    // Put into the query as it is, this account would add a second mode parameter, and the # would
    // cut off the rest.
    const String account = "ann&mode=set_data#";
    ByteArrayOutputStream rows;
    StreamUtil::Write(rows, QuorvelPlugin::PackRecords({{"account", account}}), true);
    phone->rows = rows.ToByteArray();
    host::settings::Parse("endpoints.club = 'https://club.example'");

    EXPECT_TRUE(QuorvelPlugin::GetCloudData());
    QuorvelPlugin::SetCloudData(Bytes{2});
    ServiceHooks::Install(nullptr);
    const String query = "https://club.example/android/gm1/cgi/user.php?mode=";
    const String user = "&userid=" + URLEncoder::Encode(account);
    // Makes sure that the expected text itself holds the account in encoded form, so the
    // comparison below cannot pass with a raw one.
    EXPECT_EQ(user.IndexOf("&mode"), -1);
    EXPECT_THAT(club.requests, ElementsAre(query + "get_data" + user, query + "set_data" + user + " with data"));
}

TEST_F(Bridge, TheClubAppIsNamedByItsPackageAndItsGuideByTheLanguage) {
    // These settings last until the fixture's destructor parses an empty text.
    host::settings::Parse("club.package = 'net.example.club'\nendpoints.club_site = 'https://club.example/guides/'");
    // Both class names are built on the package from the settings, with .Main here and .LobiMain
    // in the intent.
    EXPECT_EQ(QuorvelClub::CLASS_NAME(), "net.example.club.Main");
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    const std::optional<host::Intent> intent = QuorvelPlugin::CreateLobiIntent("data", 1, 0);
    ASSERT_TRUE(intent.has_value());
    EXPECT_EQ(intent->package, "net.example.club");
    EXPECT_EQ(intent->className, "net.example.club.LobiMain");
    EXPECT_EQ(intent->action, "org.torvane.LOBI_RANKING");
    EXPECT_EQ(intent->flags, 0x10000000 | 0x00008000);
    EXPECT_THAT(intent->intExtras, ElementsAre(std::pair{String("org.torvane.LobiDataVersion"), 100}));
    EXPECT_THAT(intent->extras, ElementsAre(std::pair{String("org.torvane.LobiData"), String("data")}));
    Config::APPLI_TYPE = Config::APPLITYPE_IPHONE;
    EXPECT_FALSE(QuorvelPlugin::CreateLobiIntent("data", 1, 0).has_value()) << "elsewhere than the device";
    // The test does not set the language, so the expected page follows the one in force.
    EXPECT_EQ(QuorvelPlugin::GetClubSiteUrl(),
              String("https://club.example/guides/") + (Language::Japanese() ? "guide.html" : "guide_en.html"));
}

TEST_F(Bridge, WhatGoesToOtherAppsIsWrittenAsTheyReadIt) {
    QuorvelPlugin::SetResult(0, nullptr);
    // Without extras the other app gets an empty text and not null.
    EXPECT_EQ(phone->result, "");
    QuorvelPlugin::SetResult(0, {{"a", "x"}, {"b", "say \"hi\""}});
    // Each entry ends with a space of its own and the separator is a comma between spaces, hence
    // the two spaces before the comma. Quotes inside a value get a backslash.
    EXPECT_EQ(phone->result, R"(a = "x"  , b = "say \"hi\"" )");

    QuorvelPlugin::ShowShareChooser("Won!", "https://example.org", nullptr);
    // With neither text nor link the text extra is left out instead of being sent empty, and the
    // picture decides the type.
    QuorvelPlugin::ShowShareChooser("", "", "/tmp/shot.png");
    ASSERT_EQ(phone->started.size(), 2U);
    EXPECT_EQ(phone->started[0].action, "android.intent.action.SEND");
    EXPECT_EQ(phone->started[0].type, "text/plain");
    // Text and link go out as one extra with a tab between them.
    EXPECT_EQ(phone->started[0].extras.at("android.intent.extra.TEXT"), "Won!\thttps://example.org");
    EXPECT_EQ(phone->started[1].type, "image/png");
    EXPECT_FALSE(phone->started[1].extras.contains("android.intent.extra.TEXT"));
    EXPECT_EQ(phone->started[1].extras.at("android.intent.extra.STREAM"), "/tmp/shot.png");

    QuorvelPlugin::CancelNotifications(false, false);
    // With both switches off there is nothing to cancel, and the device is not asked.
    EXPECT_EQ(phone->cancels, 0);
    QuorvelPlugin::CancelNotifications(true, false);
    EXPECT_EQ(phone->cancels, 1);
}

TEST_F(Bridge, OnlyAnAdvertThatLoadedIsReportedAndShown) {
    using State = InterstitialAd::State;
    // Loaded comes last because shown is never set back between the rounds. In the first round the
    // advert stays in Load for good, so Load() has to give up by itself and return false.
    for (const State state : {State::Load, State::Error, State::Loaded}) {
        phone->advert->state = state;
        InterstitialAd ad;
        ad.SetAdUnitId("@ja A @en B");
        EXPECT_EQ(ad.Load(), state == State::Loaded);
        // Called whatever Load() returned, as a careless caller might; only the loaded advert may
        // be shown.
        ad.Show();
        EXPECT_EQ(phone->advert->shown, state == State::Loaded);
        // The state is None again after Show in each round, also when nothing was shown.
        EXPECT_EQ(ad.GetState(), State::None);
    }
}

TEST_F(Bridge, OnlyTheDeviceBuildCreatesABannerAndNotesTheScreenHeightForIt) {
    Config::APPLI_TYPE = Config::APPLITYPE_IPHONE;
    EXPECT_FALSE(AdMobPlugin::CreateAdMobView(0, "unit", 0));
    EXPECT_EQ(QuorvelPlugin::GetParam("ADMOB_SCREEN_HEIGHT"), "") << "no banner, so no height to compare";
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    AdMobPlugin::CreateAdMobView(0, "unit", 0);
    // Read from the phone itself and not through QuorvelPlugin, which shows that the height really
    // arrived there, as a text.
    EXPECT_EQ(phone->GetParam("ADMOB_SCREEN_HEIGHT"), String::Of(host::GetScreenHeight()));
}

TEST_F(Bridge, TheBannerIsAskedThroughItsHandleAndTakenDownWithIt) {
    // A null handle means that there is no banner or advert. Questions get false or -1, and
    // starting or showing does nothing.
    EXPECT_FALSE(AdMobPlugin::IsStart(nullptr));
    EXPECT_FALSE(AdMobPlugin::IsLoad(nullptr));
    AdMobPlugin::Start(nullptr);
    EXPECT_EQ(AdMobPlugin::GetInterstitialAdState(nullptr), -1);
    AdMobPlugin::ShowInterstitialAd(nullptr);

    AdMobView view(AdMobPlugin::CreateAdMobView(0, "unit", 0));
    EXPECT_FALSE(view.IsStart());
    view.Start();
    EXPECT_TRUE(phone->banner->started);
    EXPECT_TRUE(view.IsStart());
    EXPECT_FALSE(view.IsLoad());
    phone->banner->loaded = true;
    EXPECT_TRUE(view.IsLoad());
    view.Dispose();
    EXPECT_EQ(phone->bannersRemoved, 1);
    // The banner itself still says that it is loaded, so the false can only come from the view,
    // which has let go of it.
    EXPECT_FALSE(view.IsLoad()) << "a banner taken down is not asked again";
}

TEST_F(Bridge, OnlyTheEditorSkipsTheIntentAndParametersAndItAsksItsDialogProgram) {
    // On another platform the operations that only the editor skips still reach the device; the others answer their
    // defaults.
    phone->launchIntent = host::Intent{.action = "android.intent.action.VIEW"};
    Config::APPLI_TYPE = Config::APPLITYPE_IPHONE;
    QuorvelPlugin::Init(Config::LANGUAGE_ENGLISH, false);
    QuorvelPlugin::SetParam("key", "other");
    EXPECT_EQ(QuorvelPlugin::GetParam("key"), "other");
    EXPECT_TRUE(QuorvelPlugin::HasIntent());
    EXPECT_EQ(QuorvelPlugin::GetIntentAction(), "android.intent.action.VIEW");
    QuorvelPlugin::SetResult(0, {{"a", "x"}});
    // The same form as with several entries: the space after the value is there even when no entry
    // follows.
    EXPECT_EQ(phone->result, "a = \"x\" ");
    EXPECT_EQ(QuorvelPlugin::GetAdvertisingId(), "");

    // The editor skips them all, and names its machine for the advertising id.
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::TESSEL_EDITOR = true;
    // The phone still holds "other" under this key; the editor answers without asking it.
    EXPECT_EQ(QuorvelPlugin::GetParam("key"), "");
    EXPECT_FALSE(QuorvelPlugin::HasIntent());
    EXPECT_EQ(QuorvelPlugin::GetIntentAction(), nullptr);
    EXPECT_FALSE(QuorvelPlugin::GetIntentExtras().has_value());
    std::string machine;
    // Takes the machine's name from the /proc file system, so this step needs Linux.
    std::ifstream("/proc/sys/kernel/hostname") >> machine;
    ASSERT_FALSE(machine.empty());
    EXPECT_EQ(QuorvelPlugin::GetAdvertisingId(), String(machine));
    // No dialog program is in the working folder yet, so the dialog gives -1 and the input gives
    // back the text it was handed.
    EXPECT_EQ(QuorvelPlugin::ShowDialog(0, "title", "text", nullptr), -1);
    EXPECT_EQ(QuorvelPlugin::ImeOnBlock("kept", 0, 0), "kept");

    // The program is the one in the working folder.
    const std::filesystem::path folder = testing::TempDir() + "torvane_dialog_" + std::to_string(getpid());
    // Remembered because the working folder belongs to the whole process and has to be restored at
    // the end.
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::create_directories(folder);
    const std::filesystem::path program = folder / "TesselDialogs.exe";
    // The script prints its second and third arguments as one quoted piece with %20 between them,
    // then a second piece. The test thus sees which arguments arrived, that %20 is read as a
    // space, and that the first piece is the answer.
    std::ofstream(program) << "#!/bin/sh\nprintf '\"%s%%20%s\" \"rest\"' \"$2\" \"$3\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::filesystem::current_path(folder);
    // The program is a real process, and waiting for it takes real time.
    Clock::UseReal();
    // The text arrives letter by letter, so no shell has expanded the $( ) or split it at the
    // semicolon on the way.
    EXPECT_EQ(QuorvelPlugin::ImeOnBlock("$(no);shell", 0, 0), "ime $(no);shell");
    EXPECT_EQ(tessel::Dialog::LastProcess, nullptr) << "read to its end";

    // A lone NUL piece is no answer; a quoted one is a text.
    std::ofstream(program) << "#!/bin/sh\nprintf '\"\\000\" \\000 \"a%%20b\"'\n";
    const Array<String> pieces = tessel::Dialog::ShowTesselDialog({"dialog"});
    ASSERT_EQ(pieces.Length(), 3);
    // Built by count, because a literal "\0" would be read as an empty text.
    EXPECT_EQ(pieces[0], String(std::u16string(1, u'\0')));
    EXPECT_EQ(pieces[1], nullptr);
    EXPECT_EQ(pieces[2], "a b");

    // A web page's program is the last one while it runs, and outside the editor nothing changes that.
    tessel::Dialog::ShowTesselDialog({"web", "0"});
    // Unlike the dialog above, the web program is not read to its end here, so its process stays
    // in LastProcess.
    const Ref<host::Process> page = tessel::Dialog::LastProcess;
    EXPECT_NE(page, nullptr);
    Config::TESSEL_EDITOR = false;
    // Outside the editor no program is started: the answer is null, and the page's process remains
    // the last one.
    EXPECT_EQ(tessel::Dialog::ShowTesselDialog({"dialog"}), nullptr);
    EXPECT_EQ(tessel::Dialog::LastProcess, page);
    // The static would otherwise keep the process of this test for later ones.
    tessel::Dialog::LastProcess = nullptr;
    // The process must leave the folder before it is removed, or its working folder would no
    // longer exist.
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quorvel
