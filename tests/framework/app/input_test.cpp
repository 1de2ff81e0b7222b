// Keys, fingers, the wheel and components, through the real host and frame loop.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/joystick.h"
#include "framework/app/links.h"
#include "framework/app/mouse_input.h"
#include "framework/app/surface_manager_base.h"
#include "framework/app/ui_component.h"
#include "framework/base/config.h"
#include "framework/base/time_util.h"
#include "framework/render/graphics.h"
#include "framework/render/offscreen.h"
#include "framework/text/text_util.h"
#include "host/files.h"
#include "host/input.h"
#include "host/input_feed.h"
#include "support/gl_test.h"
#include "support/test_application.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

// Stands in for the plain test form where the wheel is to arrive as pinches. The answer here
// decides between a pinch and the key presses that the other two wheel tests expect.
struct ZoomForm : test::TestForm {
    using TestForm::TestForm;
    bool IsPinchable() override { return true; }
};

/// Registers an area and counts the presses of Select.
struct Panel : UIComponent {
    using UIComponent::UIComponent;

    void OnDraw(Graphics&, float, float, float, float) override {
        // The result is written anew on each draw, so after a form is covered, one more draw turns
        // the flag back to false. A null return means that the surface refused the area.
        registered = SurfaceManagerBase::CurrentSurface()->AddTouchComponent(1, 0, 0, 9, 9, 0) != nullptr;
    }
    void OnUpdate() override { presses += Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT); }
    // The red square covers 0 to 12 on both axes, smaller than the 16 by 16 panel of the caching
    // test, so that the back colour stays visible beside it.
    void OnStaticRender(Graphics& g, quorvel::Offscreen&) override {
        ++staticRenders;
        g.FillRect(0, 0, 13, 13, Graphics::RED);
    }

    bool registered = false;
    int presses = 0;
    int staticRenders = 0;
};

class Input : public test::ApplicationTest {
protected:
    /// The form notes the pulses of these keys, and the events of one area over the whole screen.
    void Watch(test::TestForm& form, std::vector<int> keys = {}) {
        // The key list is captured by value because this handler outlives the call to Watch and
        // its parameter. Several pulses in one update are noted in the order of the list, not in
        // the order of pressing.
        form.onUpdate = [this, keys] {
            for (const int key : keys) {
                if (Canvas::GetInstance().CheckKeyPulse(key)) pulses.push_back(key);
            }
            return true;
        };
        form.onDraw = [this](Graphics&) {
            // The area and its option are made again on every draw, as touch areas are registered
            // while drawing. Events are stored as copies, so the tests can read them after the
            // callback has returned.
            const auto option = TouchOption::Create()->OnTouchEvent([this](TouchEvent& e) { events.push_back(e); });
            SurfaceManagerBase::CurrentSurface()->AddTouchComponent(1, 0, 0, 2000, 2000, 0, option);
        };
    }

    int Count(int type) const { return static_cast<int>(std::ranges::count(events, type, &TouchEvent::type)); }

    // Queues the press and the release together, then runs three frames so that the form's update
    // has seen the key by the time this returns. Callers can therefore check pulses or press
    // counts straight away.
    static void Press(int key) {
        host::PushInput({.type = host::InputEvent::Type::KeyDown, .key = key});
        host::PushInput({.type = host::InputEvent::Type::KeyUp, .key = key});
        Frames(3);
    }

    std::vector<int> pulses;
    std::vector<TouchEvent> events;
};

TEST_F(Input, TheMouseIsAFingerThatTapsAndDrags) {
    Watch(*home);
    EXPECT_EQ(Play("tap 100 200\nwait 2\ndrag 100 100 100 300\nwait 2\n"), 0);
    EXPECT_EQ(Count(TouchEvent::TYPE_DOWN), 2);
    // Both gestures put a finger down, hence two downs, but the release that ends the drag must
    // not count as a click.
    EXPECT_EQ(Count(TouchEvent::TYPE_CLICK), 1);
    ASSERT_GT(Count(TouchEvent::TYPE_DRAG), 0);
    // The first event belongs to the tap at 100, 200. Comparing the ratio rather than the
    // coordinates lets the test hold under an even scaling from window to surface, while an offset
    // on one axis would break it.
    EXPECT_EQ(events.front().y, events.front().x * 2);
    const auto drag = std::ranges::find(events, TouchEvent::TYPE_DRAG, &TouchEvent::type);
    EXPECT_GT(drag->dy, 0);
    // The drag runs downwards from 100 to 300: the distance is positive, yet the speed has the
    // opposite sign. Code that uses both must keep this difference in mind.
    EXPECT_LT(drag->speedY, 0);
}

TEST_F(Input, TheWheelPinchesAZoomableFormAndPressesNothing) {
    // The form has to be replaced before Watch, which installs its handlers on the form it is
    // given.
    home = Make<ZoomForm>("Home", trace, true);
    Watch(*home, {Keys::Up, Keys::Down, Keys::Left, Keys::Right});
    EXPECT_EQ(Play("wait 15\nwheel 2\nwait 20\nwheel -2\nwait 20\n"), 0);
    std::vector<int> pinches;
    for (const TouchEvent& e : events) {
        if (e.type == TouchEvent::TYPE_PINCH) pinches.push_back(e.pinch);
    }
    ASSERT_FALSE(pinches.empty());
    EXPECT_GT(pinches.front(), 0);
    EXPECT_LT(pinches.back(), 0);
    // A pinch from the wheel comes without any finger events around it, so a handler cannot count
    // on a down before it or an up after it.
    EXPECT_EQ(Count(TouchEvent::TYPE_DOWN) + Count(TouchEvent::TYPE_UP) + Count(TouchEvent::TYPE_CLICK), 0);
    EXPECT_THAT(pulses, ElementsAre());
}

TEST_F(Input, TheWheelScrollsAScreenThatReadsUpAndDown) {
    // What the form polls decides what the wheel means. All four arrows are watched here, and Up
    // and Down win: wheel -1 gives Down and wheel 1 gives Up, with no Left or Right besides.
    Watch(*home, {Keys::Up, Keys::Down, Keys::Left, Keys::Right});
    EXPECT_EQ(Play("wait 15\nwheel -1\nwait 3\nwheel 1\nwait 3\n"), 0);
    EXPECT_THAT(pulses, ElementsAre(Keys::Down, Keys::Up));
    EXPECT_TRUE(events.empty());
}

TEST_F(Input, TheWheelPagesAnyOtherScreen) {
    // With Up and Down left out of the polled keys, the same wheel steps turn into paging: -1
    // gives Right and 1 gives Left.
    Watch(*home, {Keys::Left, Keys::Right});
    EXPECT_EQ(Play("wait 15\nwheel -1\nwait 3\nwheel 1\nwait 3\n"), 0);
    EXPECT_THAT(pulses, ElementsAre(Keys::Right, Keys::Left));
}

TEST_F(Input, TheKeyboardPressesKeysAndLabelledSoftKeys) {
    Watch(*home, {Keys::Up, Keys::Select, Keys::Soft1, Keys::Soft2, Keys::Soft4, Keys::Num5});
    // Relies on the host's function key codes being consecutive, so that F12 lies eleven after F1.
    const int f12 = host::key::F1 + 11;
    // F12 counts only once Return has shown that there is a keyboard.
    const std::pair<int, int> cases[] = {{'w', Keys::Up},
                                         {'5', Keys::Num5},
                                         {f12, Keys::None},
                                         {host::key::RETURN, Keys::Select},
                                         {f12, Keys::Soft4},
                                         {'m', Keys::Soft1},
                                         {host::key::ESCAPE, Keys::Soft2},
                                         {host::key::LEFT_SHIFT, Keys::Soft1}};
    Tell([&] {
        home->SetSoftLabel("MENU", "ｷｬﾝｾﾙ");
        Frames(2);
        for (const auto& [key, pulse] : cases) {
            Press(key);
            // The exchange empties the list for the next case. Comparing whole vectors also
            // catches a key that pulses twice or sets off a second watched key, not just one that
            // is missing.
            EXPECT_EQ(std::exchange(pulses, {}), pulse == Keys::None ? std::vector<int>() : std::vector{pulse}) << key;
        }
        // Escape was among the keys pressed, and it must have acted as the soft key without also
        // bringing up the termination dialog.
        EXPECT_FALSE(forms->CheckShowTerminationDialog());
    });
}

TEST_F(Input, GuardsAndDisabledKeysSilenceTheChecks) {
    Watch(*home, {Keys::Select});
    Tell([&] {
        Canvas& canvas = Canvas::GetInstance();
        // Presses Return once and tells whether the form saw it. It clears the pulses on the way,
        // so each call judges its own press.
        const auto pressCounts = [&] {
            Press(host::key::RETURN);
            return !std::exchange(pulses, {}).empty();
        };
        canvas.SetInputGuard(500);
        EXPECT_FALSE(pressCounts());
        // The guard of 500 runs out by itself: the three frames of the first press fall within it,
        // and after ten more the key counts again.
        Frames(10);
        EXPECT_TRUE(pressCounts());
        // A larger value does not mean a longer silence: with 20000 the very next press still
        // counts.
        canvas.SetInputGuard(20000);
        EXPECT_TRUE(pressCounts());
        // This form of the guard belongs to an owner and has no duration. It holds until the same
        // owner passes false, which is done below so that the disabled key bits alone explain the
        // last silent press.
        canvas.SetInputGuard(home, true);
        EXPECT_FALSE(pressCounts());
        canvas.SetInputGuard(home, false);
        canvas.SetDisableKeyBits(Canvas::KEY_SELECT);
        EXPECT_FALSE(pressCounts());
    });
}

TEST_F(Input, ADesktopMouseClicksAndItsWheelPinches) {
    Watch(*home);
    Tell([&] {
        MouseInput mouse(Canvas::GetInstance());
        // The records are a left press, its release, a right press and a turn of the wheel. The
        // first two make the single down and click, the right button adds neither, and the wheel
        // makes the one pinch. Frames run after each record so that its events reach the form
        // before the next one.
        for (const ActionReplay::Record& frame :
             {ActionReplay::Record{.position_ = {50, 700, 0}, .button_ = {true, false}},
              {.position_ = {50, 700, 0}},
              {.position_ = {50, 700, 0}, .button_ = {false, true}},
              {.wheel_ = -0.5f}}) {
            mouse.Convert(frame);
            Frames(2);
        }
        EXPECT_EQ(Count(TouchEvent::TYPE_CLICK), 1);
        EXPECT_EQ(Count(TouchEvent::TYPE_DOWN), 1);
        EXPECT_EQ(Count(TouchEvent::TYPE_PINCH), 1);
    });
}

TEST_F(Input, InTheEditorARightDoubleClickHeldSkipsTimeFasterTheLongerItIsHeld) {
    Config::TESSEL_EDITOR = true;
    Tell([&] {
        MouseInput mouse(Canvas::GetInstance());
        const ActionReplay::Record up{.position_ = {50, 700, 0}};
        const ActionReplay::Record right{.position_ = {50, 700, 0}, .button_ = {false, true}};
        const int64_t offset = TimeUtil::TimeOffset();
        // Press, release and press again make the double click, and the second press is left held.
        // No frames run in between, so the state comes from the calls to Convert alone.
        for (const ActionReplay::Record& frame : {right, up, right}) {
            mouse.Convert(frame);
        }
        ASSERT_TRUE(mouse.IsSkippingTime());
        EXPECT_GT(mouse.GetTimeSkipBeginTime(), 0);
        // The passes of one minute, then twenty of five.
        for (int pass = 1; pass <= 39; pass++) {
            mouse.Convert(right);
        }
        // The first 19 of the 39 passes skip one minute each and the last 20 skip five, which
        // gives 19 + 100 = 119 minutes, or 7,140,000 in the milliseconds of the offset.
        EXPECT_EQ(TimeUtil::TimeOffset() - offset, (19 * 1 + 20 * 5) * 60'000);
        mouse.Convert(up);
        EXPECT_FALSE(mouse.IsSkippingTime());
        // The time offset is static state that outlives the test, so the value read at the start
        // is put back.
        TimeUtil::SetTimeOffset(offset);
    });
}

// An update that takes more components away than its own leaves the rest of the pass to the ones still there.
TEST_F(Input, AnUpdateMayRemoveSeveralComponents) {
    const auto kept = Make<Panel>("kept");
    const auto other = Make<Panel>("other");
    const auto remover = Make<Panel>("remover");
    Tell([&] {
        home->AddComponent(kept, DisplayModes::Form, 1);
        home->AddComponent(other, DisplayModes::Form, 1);
        home->AddComponent(remover, DisplayModes::Form, 1);
        // This runs inside the update pass, so the list shrinks from three entries to one while it
        // is being walked. A loop that trusted the size or position it had before the call would
        // run past the end.
        remover->PreUpdate = [&](UIComponent&) {
            home->RemoveComponent(other);
            home->RemoveComponent(remover);
        };
        EXPECT_NO_THROW(home->UpdateComponents());
        EXPECT_EQ(home->Components.Size(), 1);
    });
}

TEST_F(Input, TheForemostModalComponentTakesTheKeysAndOnlyTheTopFormsAreTouchable) {
    const auto lower = Make<Panel>("lower");
    const auto upper = Make<Panel>("upper");
    // Both handlers pass the form's draw and update on to its components. The panels depend on
    // this to register their areas and to count presses.
    home->onDraw = [&](Graphics& g) { home->DrawComponents(g); };
    home->onUpdate = [&] {
        home->UpdateComponents();
        return true;
    };
    Tell([&] {
        lower->KeyInputMode = upper->KeyInputMode = KeyInputModes::Modal;
        // The panel with the higher number is added first, so its place in front must come from
        // that number and not from the order of adding. Both are modal, which leaves nothing else
        // to decide who gets the key.
        home->AddComponent(upper, DisplayModes::Form, 2);
        home->AddComponent(lower, DisplayModes::Form, 1);
        Frames(2);
        Press(host::key::RETURN);
        EXPECT_EQ(upper->presses, 1);
        EXPECT_EQ(lower->presses, 0);
        EXPECT_TRUE(upper->registered);

        forms->Push(Window("Dialog"));
        Frames(2);
        // The flag can only have changed in a new draw, so the covered form is still drawn but its
        // touch areas are refused. The component itself stays enabled, which lets it take touches
        // again once the dialog has gone.
        EXPECT_FALSE(upper->registered);
        EXPECT_TRUE(upper->Enable);
    });
}

TEST_F(Input, AFailingFocusWalkKeepsTheFocusFoundSoFar) {
    const auto modal = Make<Panel>("modal");
    home->onDraw = [&](Graphics& g) { home->DrawComponents(g); };
    TellAllowing("null", [&] {
        modal->KeyInputMode = KeyInputModes::Modal;
        home->AddComponent(modal, DisplayModes::Form, 1);
        Frames(2);
        // The null entry makes the walk over the components fail after the modal panel has been
        // added. The panel's keypad must still be the answer. The entry is taken out again before
        // any further frame walks the list.
        home->Components.Add(nullptr);
        EXPECT_EQ(Canvas::GetInstance().GetFocusKeypad(), modal->Keypad());
        home->Components.RemoveElement(nullptr);
    });
}

TEST_F(Input, DisposalSparesKeptComponentsAndFloatingOnesJoinTheForm) {
    const auto parent = home->AddComponent(Make<Panel>("parent"));
    const auto child = parent->AddComponent(Make<Panel>("child"));
    const auto kept = parent->AddComponent(Make<Panel>("kept"));
    // A floating component is added through the parent but ends up in the form's own list, which
    // is why it outlives the parent's removal below.
    const auto floating = parent->AddComponent(Make<Panel>("floating"), DisplayModes::Float, 0);
    kept->SetKeep(true);

    // Removing the parent disposes of it and its child together. The kept panel is passed over,
    // and stays undisposed until the static RemoveKeepComponents call ends its reprieve.
    home->RemoveComponent(parent);
    EXPECT_THAT(home->Components.List(), ElementsAre(floating));
    EXPECT_TRUE(parent->IsDispose && child->IsDispose);
    EXPECT_FALSE(kept->IsDispose);
    UIComponent::RemoveKeepComponents();
    EXPECT_TRUE(kept->IsDispose);
}

TEST_F(Input, ACachedComponentKeepsItsStaticLayerUntilAFullRefresh) {
    const auto panel = Make<Panel>("cached");
    home->onDraw = [&](Graphics& g) {
        home->DrawComponents(g);
        // Draws the cached picture at the surface's corner so that its pixels can be read from the
        // screen. There may be no picture yet on an early draw, hence the check.
        if (const Ref<Image> picture = panel->Offscreen.Image()) g.DrawImage(picture, 0, 0);
    };
    const auto story = [&] {
        EXPECT_EQ(Graphics::DepthBits, 24);
        panel->SetPosition(0, 0, 16, 16);
        panel->BackColor = Graphics::BLUE;
        panel->Offscreen.SetEnable(true);
        home->AddComponent(panel);
        Frames(3);
        const int renders = panel->staticRenders;
        // Refreshing with true leaves the static layer as it is, so the render count must not
        // move.
        panel->Refresh(true);
        Frames(2);
        EXPECT_EQ(panel->staticRenders, renders);
        panel->Refresh(false);
        // The full refresh asked for just before must survive this lighter one. If the later call
        // replaced the earlier, the static layer would not be rendered again and the count would
        // stay the same.
        panel->Refresh(true);
        Frames(2);
        EXPECT_EQ(panel->staticRenders, renders + 1);
        ui::Run([&] {
            const Ref<SurfaceBase> view = Canvas::GetInstance().GetFirstSurface();
            // Positions are given in the surface's coordinates and converted to the screen's
            // before reading, since the two need not agree.
            const auto colorAt = [&](int local) {
                const auto [x, y] = view->LocalTouchToScreen(local, local);
                return static_cast<int>(test::ScreenPixel(x, y));
            };
            // Point 11 lies inside the red square, which ends at 12. Point 14 lies outside it but
            // within the 16 wide panel, so it shows the back colour.
            EXPECT_EQ(colorAt(11), Graphics::RED);
            EXPECT_EQ(colorAt(14), Graphics::BLUE);
        });
        home->RemoveComponent(panel);
        // Removing the component also releases its offscreen object, so a removed panel does not
        // hold on to it.
        EXPECT_FALSE(panel->Offscreen.Object);
    };
    Tell(story, true);
}

TEST_F(Input, SoftLabelsShowWhenUpdatedAndTellWhichSoftKeyTheBackAndMenuKeysPress) {
    Tell([] {
        ui::Run([] {
            Canvas& canvas = Canvas::GetInstance();
            // Setting all the labels in one call only stores them; they take effect with
            // UpdateSoftLabel. The setter for a single key, used further down, shows its label at
            // once.
            canvas.SetSoftLabel("Menu", "戻る", nullptr, nullptr);
            EXPECT_EQ(canvas.GetSoftLabelL(), "");
            canvas.UpdateSoftLabel();
            EXPECT_EQ(canvas.GetSoftLabelL(), "Menu");
            EXPECT_EQ(canvas.GetShowBackSoftKey(), Canvas::KEY_SOFT2);
            EXPECT_EQ(canvas.GetShowMenuSoftKey(), Canvas::KEY_SOFT1);

            canvas.SetSoftLabel(Canvas::SOFT_KEY_2, "Back");
            EXPECT_EQ(canvas.GetSoftLabelR(), "Back");
            EXPECT_EQ(canvas.GetShowBackSoftKey(), Canvas::KEY_SOFT2);
            // The label was registered as "Back" and is removed as "BACK", so the match ignores
            // case. With no match left, the lookup answers -1.
            canvas.UnregistBackSoftLabel("BACK");
            EXPECT_EQ(canvas.GetShowBackSoftKey(), -1);
            // Registers the label again, because the last lookup of the back key below depends on
            // it.
            canvas.RegistBackSoftLabel("Back");

            canvas.SetSoftLabel("", "", nullptr, nullptr);
            canvas.UpdateSoftLabel();
            EXPECT_EQ(canvas.GetShowMenuSoftKey(), -1);

            // A soft key that shows no label matches nothing, and the other key is still found.
            canvas.SetSoftLabel(nullptr, "Back", nullptr, nullptr);
            canvas.UpdateSoftLabel();
            EXPECT_EQ(canvas.GetShowBackSoftKey(), Canvas::KEY_SOFT2);
            EXPECT_EQ(canvas.GetShowMenuSoftKey(), -1);

            const int width = canvas.GetWidth();
            const int height = canvas.GetHeight();
            canvas.SetAspectRatio(1280, 720);
            // The width is kept and the height follows from it in whole numbers: a width of 240
            // would give 240 * 720 / 1280 = 135. Calling without arguments brings the former
            // height back.
            EXPECT_EQ(canvas.GetHeight(), width * 720 / 1280);
            canvas.SetAspectRatio();
            EXPECT_EQ(canvas.GetHeight(), height);
        });
    });
}

/// The set-up queues the depth test for the next update, also when no application is there yet to run one.
TEST(CanvasSetUp, QueuesTheDepthTestForTheNextUpdate) {
    using text_util::Override;
    test::OpenTestScreen(240, 240);
    const Override lowDepth(Config::LOWDEPTH_TEST, true);
    const Override noApplication(IApplication::instance_, Ref<IApplication>());
    const Override screenBits(Graphics::DepthBits, 0);
    const Override offscreenBits(Offscreen::DepthBits, 0);
    const Override noCanvas(Canvas::instance_, Ref<Canvas>());
    // Empties the queue of anything left by earlier work, so that the count of 1 below stands for
    // the canvas set-up alone.
    IApplication::ExecuteUpdateMethods();

    // The instance was set to null above, so this call builds a new canvas and runs its set-up.
    // The depth is still 0 afterwards, which shows that the work was queued and not done on the
    // spot.
    Canvas::GetInstance();
    EXPECT_EQ(Graphics::DepthBits, 0);
    EXPECT_EQ(IApplication::ExecuteUpdateMethods(), 1);
    EXPECT_EQ(Graphics::DepthBits, 16);
    EXPECT_EQ(Offscreen::DepthBits, 16);
}

TEST_F(Input, TheTriggerCodesShareTheSoftKeysAndDigitsAndOtherGamepadCodesAreNeverHeld) {
    Tell([] {
        ui::Run([] {
            Canvas& canvas = Canvas::GetInstance();
            // A key change counts only after DecideKeyState, so it is called after the press and
            // again after the release. Without the second call the key would still be held when
            // the next one is tried. The result has one place each for ZR, ZL and A.
            const auto hold = [&](int key) {
                canvas.KeyDown(key, true);
                canvas.DecideKeyState();
                const std::string held = std::string(canvas.CheckKeyState(Canvas::KEY_ZR) ? "R" : "-") +
                                         (canvas.CheckKeyState(Canvas::KEY_ZL) ? "L" : "-") +
                                         (canvas.CheckKeyState(Canvas::KEY_A) ? "A" : "-");
                canvas.KeyUp(key);
                canvas.DecideKeyState();
                return held;
            };
            // Soft4 and 7 both read as ZR, and Soft3 and 6 as ZL. A stays unheld for all of them,
            // and 0 holds none of the three.
            EXPECT_EQ(hold(Canvas::KEY_SOFT4), "R--");
            EXPECT_EQ(hold(Canvas::KEY_7), "R--");
            EXPECT_EQ(hold(Canvas::KEY_SOFT3), "-L-");
            EXPECT_EQ(hold(Canvas::KEY_6), "-L-");
            EXPECT_EQ(hold(Canvas::KEY_0), "---");
        });
    });
}

TEST(Joystick, MalformedOnceButtonsAreSkipped) {
    // Each line holds a button number, a key and a visible flag. Skipped are a button that is no
    // number, a line with two fields, an empty line and a number beyond the 32-bit range. The two
    // good lines survive in their order, so one bad line does not cost the rest.
    const auto hints =
        Joystick::ParseOnceButtons("2,TitleForm_ok,1\nx,a,1\n3,short\n\n99999999999,b,1\n8,GameForm_tab,0\n");
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_TRUE(hints[0].button_ == Joystick::Buttons::X && hints[0].key_ == "TitleForm_ok" && hints[0].visible_);
    EXPECT_FALSE(hints[1].visible_);
}

/// A hint does not keep its form alive, and one whose form has gone counts as seen; one not yet drawn waits.
TEST_F(Input, AOnceButtonLetsItsFormGoAndIsThenSeen) {
    // The list of hints is static and shared, so it is cleared both before and after the test.
    Joystick::ResetOnceButtons();
    std::string gone;
    auto form = Make<test::TestForm>("Gone", gone, false);
    Joystick::GetOnceButtons().push_back(
        {.button_ = Joystick::Buttons::A, .key_ = "Gone_ok", .form_ = Weak<FormBase>(form)});
    Joystick::GetOnceButtons().push_back({.button_ = Joystick::Buttons::B, .key_ = "Unseen_ok"});
    const Weak<FormBase> watched = form;
    // Drops the test's own reference. The weak reference then reads as empty, which proves that
    // the entry in the list does not own the form.
    form = nullptr;
    EXPECT_FALSE(watched);

    Joystick::UpdateOnceButtons();
    EXPECT_FALSE(Joystick::GetOnceButtons()[0].visible_);
    // This entry never had a form, and the update must tell that apart from a form that has gone:
    // it stays visible, while the other is cleared.
    EXPECT_TRUE(Joystick::GetOnceButtons()[1].visible_);
    Joystick::ResetOnceButtons();
}

TEST(EditorPad, ButtonsCountFromOneAndZeroIsNone) {
    EditorPad pad;
    // Numbers in the text count from one and are stored from zero as text: "Num3 = 4" becomes "3"
    // and "+3" becomes "2". Zero and a missing value leave the field null. A value that is no
    // number, such as "trigger" or "+-3", is kept as written, and a later line for the same name
    // replaces the earlier one.
    pad.Parse("A = 1\r\nB=0\nNum3 = 4\nUp=\nnonsense\nL=2\nL=trigger\nR=+3\nMode=+-3\n");
    EXPECT_EQ(pad.GetButtonOfRow(host::key::KEYPAD_ENTER), "0");
    EXPECT_EQ(pad.GetButtonOfRow(host::key::KEYPAD_0 + 3), "3");
    EXPECT_EQ(pad.Num3, "3");
    EXPECT_EQ(pad.L, "trigger");
    EXPECT_EQ(pad.R, "2");
    EXPECT_EQ(pad.Mode, "+-3");
    EXPECT_TRUE(pad.B.IsNull() && pad.Up.IsNull());
}

TEST(EditorPad, IsReadFromTheUsersLocalApplicationDataFolder) {
    // The string must be writable and end in the six X characters, because mkdtemp puts the real
    // folder name in their place.
    std::string folder = (std::filesystem::temp_directory_path() / "local-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    // Copied into a string of its own, since the pointer from getenv may no longer be valid after
    // setenv. Having no value is kept apart from having one, so that the variable can be unset
    // again at the end.
    std::optional<std::string> old;
    if (const char* value = std::getenv("XDG_DATA_HOME")) old = value;
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const std::string text = "A = 1\n";
    host::WriteFile(folder + "/tessel_joystick.ini", std::vector<uint8_t>(text.begin(), text.end()));
    EditorPad pad;
    pad.Load();
    old ? setenv("XDG_DATA_HOME", old->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(pad.A, "0");
}

TEST(Links, TheLanguageJoinsTheQueryAndStoreLinksBecomePages) {
    // The language goes in before the fragment, joined with "&" when there already is a query and
    // with "?" when there is none.
    EXPECT_EQ(Links::AddLanguage("http://a/b?a=1#top", "ja"), "http://a/b?a=1&_lh=ja#top");
    EXPECT_EQ(Links::AddLanguage("http://a/b", "en"), "http://a/b?_lh=en");
    EXPECT_EQ(Links::AddLanguage("http://a/b#top?x", "en"), "http://a/b?_lh=en#top?x") << "the fragment is no query";
    // The store page keeps the id, and the referrer follows it directly in place of the language.
    // Its equals sign is escaped as %3D because it is part of the referrer's value. Links of other
    // kinds come back unchanged.
    EXPECT_THAT(Links::ToStorePage("market://details?id=net.x_y&_lh=en").Utf8(),
                testing::HasSubstr("/store/apps/details?id=net.x_y&referrer=utm_source%3Dappli"));
    EXPECT_EQ(Links::ToStorePage("http://a/b"), "http://a/b");
}

}  // namespace
}  // namespace quorvel
