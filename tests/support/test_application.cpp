/*
 * Runs the real application manager on a small application whose update step executes the form
 * manager and whose draw step goes through it too. A story gets a thread of its own, started in
 * `OnStart`, and keeps pace with the main loop by waiting on the frame counter. Once it returns,
 * `storyEnded_` makes each later draw report a marker text, for which the script of `Tell` waits.
 * Where no script is active, a signal ends the run instead.
 */
#include "support/test_application.h"

#include <csignal>

#include "framework/app/application_manager.h"
#include "framework/app/canvas.h"
#include "framework/app/service_hooks.h"
#include "framework/app/surface_base.h"
#include "framework/app/surface_manager_base.h"
#include "framework/render/graphics.h"
#include "host/escaped_errors.h"
#include "host/files.h"
#include "host/frame_loop.h"
#include "host/script_probe.h"
#include "support/gl_test.h"

namespace test {

using namespace quorvel;

namespace {

constexpr int FRAME_RATE = 20;
constexpr const char* END_OF_STORY = "End of story";

class GameView : public SurfaceBase {
public:
    void Draw(Graphics& g) override {
        // The ratio is a percentage. At 200, a surface lying at x = 30 gets the origin 30 * 100 /
        // 200 = 15.
        g.Scale(scaleRatio_);
        // From where the surface lies, in game units.
        g.SetOrigin(static_cast<float>(GetX()) * 100 / scaleRatio_, static_cast<float>(GetY()) * 100 / scaleRatio_);
        FormManagerBase::GetInstance()->Draw(g);
    }

    void OnTouchEvent(TouchEvent& /*e*/) override {}
    bool IsGameSurface() override { return true; }
    void RotateClear() override {}
};

class Surfaces : public SurfaceManagerBase {
public:
    Surfaces() { surfaceList_.Add(Make<GameView>()); }

    void DrawComponents(Graphics& /*g*/) override {}

    void AdjustSurfaceLayout() override {
        surfaceList_[0]->SetSize(Canvas::GetInstance().GetWidth(), Canvas::GetInstance().GetHeight());
        surfaceList_[0]->SetScaleRatio(IApplication::GetCurrentApp().GetScaleRatio(false));
    }
};

}  // namespace

TestForm::TestForm(std::string name, std::string& trace, bool mainWindow)
    : FormBase(0), name_(std::move(name)), trace_(trace), mainWindow_(mainWindow) {}

// The entry goes into the trace before the handler runs, so whatever the handler itself causes to
// be traced comes after it. A hook without a handler returns true.
bool TestForm::Note(const char* hook, const Handler& handler) {
    trace_ += name_ + "." + hook + " ";
    return !handler || handler();
}

bool TestForm::Update() {
    updates++;
    return !onUpdate || onUpdate();
}

void TestForm::Draw(Graphics& g) {
    draws++;
    // Each place up the stack moves the edges in by 20, so lower forms stay visible around a
    // window. Index 1 gives a rectangle at (20, 20), 200 wide and 360 high.
    const auto inset = static_cast<float>(20 * formManager_->GetFormIndex(Self(this)));
    g.FillRect(inset, inset, 240 - 2 * inset, 400 - 2 * inset, mainWindow_ ? Graphics::NAVY : Graphics::TEAL);
    g.DrawString(name_, inset + 4, inset + 4, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);
    if (onDraw) onDraw(g);
}

// The result of `onExit` is dropped: the event is reported as unhandled either way.
bool TestForm::ProcessEvent(const AppEvent& evt) {
    if (evt.Type == AppEventType::Exit) Note("Exit", onExit);
    return false;
}

class ApplicationTest::Forms : public FormManagerBase {
public:
    explicit Forms(ApplicationTest& test) : test_(test) { SetTargetFps(FRAME_RATE); }

    bool DoTerminationDialog() override {
        test_.trace += "Quit? ";
        return test_.agreesToQuit;
    }

private:
    ApplicationTest& test_;
};

class ApplicationTest::Main : public IApplication {
public:
    explicit Main(ApplicationTest& test) : test_(test) {}

    const TypeInfo* GetConfigType() override { return nullptr; }

    void OnCreate() override {
        Canvas::GetInstance().SetSurfaceManager(Make<Surfaces>());
        test_.forms->ChangeCurrentForm(test_.home);
    }

    void OnStart() override {
        if (test_.story_) Make<JThread>([&test = test_] { TellStory(test); })->Start();
    }

    void OnUpdate() override {
        // An exception ends only this step. Its message is appended to `stepErrors` for the test
        // to compare, and the loop goes on with the next frame.
        try {
            test_.forms->Execute();
        } catch (const Exception& error) {
            test_.stepErrors += error.Message().Utf8();
        } catch (const std::exception& error) {
            test_.stepErrors += error.what();
        }
        host::SetTargetFrameRate(test_.forms->GetTargetFps());
    }

    void OnDraw() override {
        test_.forms->OnDraw();
        if (test_.storyEnded_) host::probe::ReportText(END_OF_STORY, {});
    }

    void OnSuspend() override {
        if (test_.onSuspend) test_.onSuspend();
    }

private:
    static void TellStory(ApplicationTest& test) {
        // `home` is brought up in these frames, and the trace of that is thrown away, so that a
        // story finds only what it caused itself.
        Frames(2);
        test.TakeTrace();
        host::RunGuarded("the story", test.story_);
        test.storyEnded_ = true;
        // Without a script nothing waits for the marker text, so the loop would run on for ever.
        if (!host::probe::IsActive()) std::raise(SIGTERM);
    }

    ApplicationTest& test_;
};

// `forms` is built before `home` and the members after it, so the constructor of `Forms` may keep
// the reference to the test but must not use those members yet.
ApplicationTest::ApplicationTest() : forms(Make<Forms>(*this)) {
    CloseTestScreen();
}

ApplicationTest::~ApplicationTest() {
    ServiceHooks::Install(nullptr);
    // The canvas is static and would outlive this test, so both pointers are cleared for the next
    // one.
    Canvas::instance_ = nullptr;
    Canvas::graphicsBuffer_ = nullptr;
}

void ApplicationTest::Frames(int count) {
    // The target is counted from the present total: with 7 frames done, a count of 2 returns once
    // the total is 9 or more.
    const int last = IApplication::TotalFrames() + count;
    IApplication::Wait([last] { return IApplication::TotalFrames() >= last; }, 1, 0);
}

int ApplicationTest::Run(const std::string& script, bool raster) {
    host::Options options{.dataDir = folders.Path(""), .language = "ja", .headless = true, .noRaster = !raster};
    if (!script.empty()) {
        options.script = folders.Path("script.txt");
        host::WriteFile(options.script, std::vector<uint8_t>(script.begin(), script.end()));
    }
    const int code = ApplicationManager::Run(options, [this] { return Make<Main>(*this); });
    Thread::ResetAbortForTests();
    return code;
}

int ApplicationTest::Play(const std::string& script, bool raster) {
    return Run(script, raster);
}

void ApplicationTest::Tell(const Story& story, bool raster) {
    story_ = story;
    EXPECT_EQ(Run(std::string("until \"") + END_OF_STORY + "\" 5000\n", raster), host::EXIT_OK);
}

void ApplicationTest::TellAllowing(const std::string& faultKind, const Story& story) {
    story_ = story;
    EXPECT_EQ(Run("allow " + faultKind + "\nuntil \"" + END_OF_STORY + "\" 5000\n", false), host::EXIT_OK);
}

void ApplicationTest::TellInRealTime(const Story& story) {
    story_ = story;
    // The count belongs to the whole process and may already include errors from earlier runs, so
    // only its change over this run is checked.
    const int errors = host::GetEscapedErrorCount();
    EXPECT_EQ(Run("", false), host::EXIT_OK);
    EXPECT_EQ(host::GetEscapedErrorCount(), errors);
}

}  // namespace test
