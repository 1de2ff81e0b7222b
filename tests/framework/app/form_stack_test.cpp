/*
 * Drives a stack of forms frame by frame and checks in what order they are initialised, updated,
 * drawn and finished. A story given to Tell runs on a worker thread beside the loop: it changes
 * the stack, lets the loop step with Frames, and compares the hooks' record from TakeTrace with
 * the expected order. ui::Run puts several changes into one turn of the UI thread, so that no step
 * can fall between them. Hooks such as onInit and onUpdate inject failures, delays and further
 * changes; Play runs a short input script instead of a story. The last two tests use a form
 * manager that no loop serves, to check how threads wait for the loop and how they are ended.
 */
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "framework/app/canvas.h"
#include "framework/app/joystick.h"
#include "framework/app/surface_base.h"
#include "framework/app/surface_manager_base.h"
#include "framework/app/touch_event.h"
#include "framework/app/touch_option.h"
#include "framework/app/ui_component.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/render/offscreen.h"
#include "framework/render/resource_fixture.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "host/device/device.h"
#include "host/files.h"
#include "host/image_codec.h"
#include "host/input.h"
#include "host/screen.h"
#include "host/script_probe.h"
#include "runtime/clock.h"
#include "support/test_application.h"

namespace quorvel {
namespace {

/// The framework's package holds the loading screen's spinner, which its drawing takes as given.
class FormStack : public test::ApplicationTest {
protected:
    // Only index 2 gets a Seb; the other two entries stay null. The package is assembled in full
    // before it is installed.
    FormStack() {
        const auto package = Make<ResourceManager>();
        package->seb = Array<Ref<Seb>>(3);
        package->seb[2] = Make<Seb>(test::SebFile(1, {}));
        Quorvellib::resource = package;
    }
    ~FormStack() override { Quorvellib::resource = previous_; }

private:
    // Member initialisers run before the constructor's body, so this takes hold of the package
    // that was installed before the fixture puts in its own. The destructor can then give it back,
    // and the static does not leak into later tests.
    const Ref<ResourceManager> previous_ = Quorvellib::resource;
};

TEST_F(FormStack, InitialisesFromTheBottomAndFinishesFromTheTop) {
    Tell([&] {
        const auto a = Window("A");
        const auto b = Window("B");
        home->SetSoftLabel("Menu", "Save");
        // B is pushed first and A is then inserted directly above home, so the stack is home, A,
        // B. Both pushes share one turn, so the order of the Init calls comes from the positions
        // in the stack and not from the order of the pushes.
        ui::Run([&] {
            forms->Push(b);
            forms->Push(home, a);
        });
        Frames(2);
        EXPECT_EQ(TakeTrace(), "A.Init B.Init ");
        // A lies under B for both frames, and a covered window is not updated.
        EXPECT_EQ(a->updates, 0);
        // Home has set its labels, but it is not the top form, so the canvas shows none of them
        // until the windows are gone.
        EXPECT_EQ(Canvas::GetInstance().GetSoftLabelL(), "");

        ui::Run([&] { forms->RemoveAllDialogs(); });
        // Removing only marks the windows. They are still counted, as home, A and B, until the
        // next step finishes them.
        EXPECT_EQ(forms->GetFormsNum(), 3);
        Frames(1);
        EXPECT_EQ(TakeTrace(), "B.Finish A.Finish ");
        EXPECT_EQ(Canvas::GetInstance().GetSoftLabelL(), "Menu");
    });
}

TEST_F(FormStack, AHookThatFailsIsToldOnceNamingTheFormByItsFullClassName) {
    Tell([&] {
        const auto slow = Window("Slow");
        int tries = 0;
        // Init returns false on tries 1, 2 and 3 and true on try 4. It is tried again in later
        // steps and not after it has succeeded, so six frames give exactly four tries.
        slow->onInit = [&] { return ++tries > 3; };
        // Off the phone the toast is written to the log.
        Config::TESSEL_EDITOR = true;
        Config::PRINT = true;
        testing::internal::CaptureStderr();
        ui::Run([&] { forms->Push(slow); });
        Frames(6);
        const std::string log = testing::internal::GetCapturedStderr();
        // Both flags are static and have to be put back, or later tests would go on writing to the
        // log.
        Config::PRINT = false;
        Config::TESSEL_EDITOR = false;
        EXPECT_EQ(tries, 4);
        const std::string toast = "test::TestForm の Init() で false が返されました。";
        EXPECT_THAT(log, testing::HasSubstr(toast));
        // The first and the last match being at the same place means that the text occurs once,
        // although Init failed three times. The check before it rules out that both searches found
        // nothing.
        EXPECT_EQ(log.find(toast), log.rfind(toast));
    });
}

TEST_F(FormStack, AChangeInitialisesAllButAFormFromLowerDown) {
    Tell([&] {
        forms->Push(Window("A"));
        Frames(1);
        // Home is already in the stack below A, so the change only finishes A. Home keeps its
        // state and gets no second Init.
        forms->ChangeCurrentForm(home);
        Frames(1);
        EXPECT_EQ(TakeTrace(), "A.Init A.Finish ");

        // The first update finds once true and goes on to ask for the change; later updates find
        // it false and just return true. Here home is itself the current form and not one from
        // lower down, so the change does initialise it.
        home->onUpdate = [&, once = true]() mutable {
            return !std::exchange(once, false) || forms->ChangeCurrentForm(home);
        };
        Frames(2);
        EXPECT_EQ(TakeTrace(), "Home.Init ");

        const auto next = Screen("Next");
        // A form pushed from within Init is initialised in the same step, right after the form
        // that pushed it. One frame is therefore enough for both entries.
        next->onInit = [&] { return forms->Push(Window("Hint")); };
        forms->ChangeCurrentForm(next);
        Frames(1);
        EXPECT_EQ(TakeTrace(), "Home.Finish Next.Init Hint.Init ");
    });
}

TEST_F(FormStack, AFormThatCannotFinishYetHoldsTheUpdatesBack) {
    Tell([&] {
        const auto slow = Window("Slow");
        bool ready = false;
        slow->onFinish = [&] { return ready; };
        forms->Push(slow);
        Frames(1);
        slow->Pop();
        // Read after the Pop, so that an update which came before it does not count. While Slow's
        // Finish returns false, home below it gets no update in three frames.
        const int updates = home->updates;
        Frames(3);
        EXPECT_EQ(home->updates, updates);
        ready = true;
        Frames(1);
        EXPECT_EQ(forms->GetTopForm(), home);
        // The step in which Finish succeeds also updates the form that is now on top, so no frame
        // is lost between the two.
        EXPECT_EQ(home->updates, updates + 1);
    });
}

TEST_F(FormStack, AWindowThatATapClosesStaysClosedWhileItCannotFinish) {
    const auto slow = Window("Slow");
    slow->onFinish = [] { return false; };
    // Starts at a value that the update counter cannot have, so the comparison at the end fails if
    // the tap never arrives.
    int updatesAtTap = -1;
    slow->onDraw = [&](Graphics&) {
        const auto close = [&](TouchEvent& e) {
            if (e.type != TouchEvent::TYPE_CLICK) return;
            updatesAtTap = slow->updates;
            slow->Pop();
        };
        // The touch area is registered anew with each drawing. It covers the screen from the
        // origin, so the script's tap at 20 20 falls inside it.
        SurfaceManagerBase::CurrentSurface()->AddTouchComponent(1, 0, 0, 2000, 2000, 0,
                                                                TouchOption::Create()->OnTouchEvent(close));
    };
    home->onInit = [&] { return forms->Push(slow); };
    EXPECT_EQ(Play("until \"Slow\"\nwait 2\ntap 20 20\nwait 5\n"), 0);
    // The Pop takes effect at once: the window stays in the stack because its Finish keeps
    // returning false, but it is not updated again after the tap.
    EXPECT_EQ(slow->updates, updatesAtTap);
    EXPECT_EQ(slow->GetProcessMode(), FormBase::MODE_FINISH);
}

// Each screen that becomes current remembers the playing state; that must not keep the screens that were left.
TEST_F(FormStack, AScreenThatWasLeftIsFreedOnceNothingElseHoldsIt) {
    Tell([&] {
        // A weak reference does not keep the form alive. The inner block ends the test's own
        // strong one, so the form can only live on if the framework still holds it.
        Weak<FormBase> left;
        {
            const auto next = Screen("Next");
            left = next;
            forms->ChangeCurrentForm(next);
            Frames(2);
            forms->ChangeCurrentForm(home);
            // These frames let Next finish and leave the stack before the block gives up the last
            // reference of the test.
            Frames(2);
        }
        EXPECT_EQ(TakeTrace(), "Home.Finish Next.Init Next.Finish Home.Init ");
        EXPECT_FALSE(left);
    });
}

TEST_F(FormStack, AnAsynchronousChangeLoadsOnAWorkerBehindTheLoadingScreen) {
    const auto race = Screen("Race");
    race->onInit = [&] {
        // An asynchronous change runs Init off the UI thread, so that the loop can go on drawing
        // the loading screen meanwhile.
        EXPECT_FALSE(IApplication::CheckUiThread());
        EXPECT_EQ(forms->GetTargetFps(), 120);
        // Keeps the change going long enough for the script to see the loading screen before the
        // new forms replace it.
        JThread::Sleep(500);
        return race->Push(Window("Grid"));
    };
    home->onUpdate = [&] {
        // Returns true without a change until the key is pressed; the script's enter key then
        // starts the asynchronous change.
        return !Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT) || forms->ChangeCurrentForm(race, true);
    };
    EXPECT_EQ(Play("until \"Home\"\nkey enter\nuntil \"Loading\"\ngone \"Home\" 1\nuntil \"Grid\"\n"), 0);
    // Only the beginning is compared, so entries that follow while the play comes to its end do
    // not matter.
    EXPECT_THAT(trace, testing::StartsWith("Home.Init Home.Finish Race.Init Grid.Init "));
    // Grid was pushed above Race during Init, so Race is covered from the first step after the
    // change.
    EXPECT_EQ(race->updates, 0);
}

TEST_F(FormStack, AnAsynchronousChangeBackToALowerFormUpdatesItWhileTheOthersFinish) {
    Tell([&] {
        const auto menu = Window("Menu");
        menu->onUpdate = [&] { return forms->ChangeCurrentForm(home, true); };
        bool updatedWhileChanging = false;
        home->onUpdate = [&] {
            // Once true the flag stays true, so a single update during the change is enough,
            // whatever the later updates see.
            updatedWhileChanging = updatedWhileChanging || forms->IsFormChanging();
            return true;
        };
        ui::Run([&] { forms->Push(menu); });
        Frames(3);
        // Home is already in the stack and stays there, so there is neither a Home.Finish nor a
        // new Home.Init.
        EXPECT_EQ(TakeTrace(), "Menu.Init Menu.Finish ");
        EXPECT_TRUE(updatedWhileChanging);
        EXPECT_EQ(forms->GetFormsNum(), 1);
        home->onUpdate = nullptr;  // It reads this frame's flag, which is gone once the story ends.
    });
}

// A window that is loaded behind the loading screen paints its pictures then; only targets that the forms lay out wait
// for the change to end.
TEST_F(FormStack, APictureIsPaintedWhileTheFormsChange) {
    const auto race = Screen("Race");
    const Ref<Image> picture = Image::CreateImage(4, 2);
    race->onInit = [&] {
        EXPECT_TRUE(forms->IsFormChanging());
        Offscreen::Render(picture, [](Graphics& g, Offscreen&) {
            // Fills columns 0 and 1 of the top row only. The checks below read column 1, the last
            // one filled, and column 2, the first one left alone, so they also notice a fill of
            // the wrong width.
            g.FillRect(0, 0, 2, 1, Graphics::RED);
            return true;
        });
        return true;
    };
    Tell(
        [&] {
            forms->ChangeCurrentForm(race, true);
            Frames(5);
        },
        /*raster=*/true);
    // The pixel is compared as an unsigned number, since an opaque alpha sets the top bit and
    // would make a signed one negative.
    EXPECT_EQ(static_cast<uint32_t>(picture->GetARGBPixel(1, 0)), 0xFFFF0000u);
    EXPECT_NE(static_cast<uint32_t>(picture->GetARGBPixel(2, 0)), 0xFFFF0000u);
}

TEST_F(FormStack, TheLoadingScreenIsDrawnWhereItsSurfaceLies) {
    // Moves the surface, starts an asynchronous change and returns the x at which the word of the
    // loading screen is seen. Each call uses a fresh screen, so that there is an Init to wait for.
    const auto loadingAt = [&](int surfaceX) {
        IApplication::RunOnUiThread(
            [surfaceX] { Canvas::GetInstance().GetSurfaceManager()->surfaceList_[0]->SetX(surfaceX); }, true);
        const auto next = Screen("Next");
        next->onInit = [] {
            // The worker is still in here when the three frames have passed, so the loading screen
            // is up when its text is looked for.
            JThread::Sleep(500);
            return true;
        };
        forms->ChangeCurrentForm(next, true);
        Frames(3);
        const float x = IApplication::RunOnUiThread(
            [] {
                for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                    if (text.text == "Loading") return text.place.x;
                }
                // Stands for a text that was not found. The assertion on the plain position stops
                // the test in that case, before the difference is taken.
                return -1.0f;
            },
            true);
        // Outlasts the Init of 500 milliseconds, so the change is over before the next call moves
        // the surface and starts another.
        JThread::Sleep(1000);
        return x;
    };
    Tell([&] {
        const float plain = loadingAt(0);
        ASSERT_GE(plain, 0);
        // With the surface 40 to the left the text has to move by the same 40; one unit is allowed
        // for rounding.
        EXPECT_NEAR(loadingAt(-40) - plain, -40, 1);
    });
}

TEST_F(FormStack, TheWorkersErrorSurfacesInALaterStep) {
    Tell([&] {
        // One error of the framework's own type and one from the standard library, as both have to
        // get from the worker to the loop with their message intact.
        const std::pair<const char*, std::function<void()>> errors[] = {
            {"no data", [] { throw Exception("no data"); }},
            {"no memory", [] { throw std::runtime_error("no memory"); }},
        };
        for (const auto& [message, fail] : errors) {
            stepErrors.clear();
            const auto broken = Screen("Broken");
            // Fails on the first call only. The form can then be initialised on a later try, which
            // is why it is expected to be alive at the end.
            broken->onInit = [first = true, fail]() mutable {
                if (std::exchange(first, false)) fail();
                return true;
            };
            forms->ChangeCurrentForm(broken, true);
            Frames(5);
            EXPECT_EQ(stepErrors, message);
            EXPECT_TRUE(broken->IsAlive());
        }
    });
}

TEST_F(FormStack, WaitsPausesAndRatesDecideHowOftenTheTopFormUpdates) {
    Tell([&] {
        // Sets the counter back first, so each result counts the updates of just these frames.
        const auto updatesIn = [&](int frames) {
            home->updates = 0;
            Frames(frames);
            return home->updates;
        };
        EXPECT_EQ(updatesIn(4), 4);

        forms->SetWait(3);
        // A wait of 3 is used up by the frames themselves: two pass without an update and the
        // third one brings it.
        EXPECT_EQ(updatesIn(2), 0);
        EXPECT_EQ(updatesIn(1), 1);

        forms->SetPause(true);
        EXPECT_EQ(updatesIn(2), 0);
        forms->FrameAdvance();
        // While paused, one FrameAdvance allows one update, however many frames follow: three
        // frames give 1 and not 3.
        EXPECT_EQ(updatesIn(3), 1);
        forms->SetPause(false);

        // An update that returns false is run again within the same step. The counter is 1, 2 and
        // then 3 when the hook looks at it, so one frame makes three updates.
        home->onUpdate = [&] { return home->updates >= 3; };
        EXPECT_EQ(updatesIn(1), 3);
        home->onUpdate = nullptr;

        home->SetFrameRate(true);
        Clock::Advance(100);
        // With the frame rate switched on, a step that comes 100 milliseconds late makes one extra
        // update to catch up.
        EXPECT_EQ(updatesIn(1), 2);
        Clock::Advance(1000);
        // A gap of a whole second is not caught up with; the step makes its normal single update.
        EXPECT_EQ(updatesIn(1), 1);

        // Before the game sets a target rate there is none to catch up to.
        const int target = forms->GetTargetFps();
        forms->SetTargetFps(0);
        Clock::Advance(100);
        EXPECT_EQ(updatesIn(1), 1);
        // The period is counted in whole milliseconds: 33 at 30 a second, so a step 63 late (the frame's own
        // millisecond with these 62) owes two updates.
        forms->SetTargetFps(30);
        Clock::Advance(62);
        EXPECT_EQ(updatesIn(1), 2);
        // The target rate belongs to the form manager and not to this form, so the value noted
        // above is put back.
        forms->SetTargetFps(target);
    });
}

/// The background save takes an unchanged start time to mean that no step began while it packed. An update that asks
/// for another runs the step again, within the same millisecond.
TEST_F(FormStack, EveryStepStartsLaterThanTheLastWithinOneMillisecond) {
    Tell([&] {
        std::vector<int64_t> starts;
        home->onUpdate = [&] {
            starts.push_back(forms->GetUpdateStartTime());
            // False for the first five calls, so all six start times are gathered in the single
            // frame that follows.
            return starts.size() >= 6;
        };
        Frames(1);
        // The hook refers to variables of the story and must be gone before they are, because the
        // loop may update home again after the story has returned.
        home->onUpdate = nullptr;
        ASSERT_EQ(starts.size(), 6u);
        for (size_t i = 1; i < starts.size(); i++) {
            EXPECT_GT(starts[i], starts[i - 1]) << i;
        }
    });
}

TEST_F(FormStack, CoveredWindowsAreDrawnOnlyAfterAChangeAndTakeNoTouches) {
    Tell([&] {
        const auto a = Window("A");
        const auto b = Window("B");
        for (const auto& form : {home, a, b}) {
            // Every form registers a touch area when it is drawn, so the number of areas left on
            // the surface tells whose were kept.
            form->onDraw = [](Graphics&) { SurfaceManagerBase::CurrentSurface()->AddTouchComponent(1, 0, 0, 9, 9, 0); };
        }
        ui::Run([&] {
            forms->Push(a);
            forms->Push(b);
        });
        home->draws = 0;
        Frames(3);
        // In three frames the bottom screen and the top window are drawn each time, while A
        // between them is drawn once, after the change.
        EXPECT_THAT((std::array{home->draws, a->draws, b->draws}), testing::ElementsAre(3, 1, 3));

        b->showsLowerForms = true;
        Frames(1);
        EXPECT_EQ(a->draws, 2);
        // All three forms were drawn in this frame and each added an area, but only that of the
        // top window remains.
        EXPECT_EQ(IApplication::GetSurfaceManager()->GetSurfaceList()[0]->GetComponentLength(), 1);

        a->onDraw = [](Graphics&) { throw Exception("bad sprite"); };
        const int updates = b->updates;
        Frames(2);
        // B was drawn three times and then once more, which makes 4. A comes before it and throws,
        // so B is not reached in these two frames, yet its updates go on.
        EXPECT_EQ(b->draws, 4);
        EXPECT_EQ(b->updates, updates + 2);
    });
}

TEST_F(FormStack, AWorkerCanHoldTheLoop) {
    Tell([&] {
        forms->LockUpdate();
        // Locks are counted. The first unlock below returns 0 because one lock is left, and the
        // loop moves only after the second.
        forms->LockUpdate();
        // Read while the loop is held, so that no update can slip in between the reading and the
        // comparison.
        const int updates = home->updates;
        JThread::Sleep(300);
        EXPECT_EQ(forms->UnlockUpdate(), 0);
        JThread::Sleep(300);
        EXPECT_EQ(home->updates, updates);
        EXPECT_GT(forms->UnlockUpdate(), 0);
        // Waits for the step that the lock held back. After it exactly one update has been made,
        // not one for each frame missed.
        EXPECT_TRUE(forms->WaitLateUpdate());
        EXPECT_EQ(home->updates, updates + 1);

        // Let go and taken again at once: the loop goes on waiting and notes its wait from then.
        forms->LockUpdate();
        JThread::Sleep(100);
        EXPECT_GT(forms->UnlockUpdate(), 0);
        forms->LockUpdate();
        JThread::Sleep(100);
        EXPECT_GT(forms->UnlockUpdate(), 0);
        EXPECT_TRUE(forms->WaitLateUpdate());
        EXPECT_EQ(home->updates, updates + 2);

        forms->BeginSynchronize();
        const int64_t stamp = forms->GetUpdateStartTime();
        JThread::Sleep(300);
        // From BeginSynchronize to EndSynchronize no step begins, so the start time stays the same
        // for the whole sleep.
        EXPECT_EQ(forms->GetUpdateStartTime(), stamp);
        forms->EndSynchronize();
    });
}

TEST_F(FormStack, ACaptureSavesEachSizeAndThenRestoresTheScreen) {
    const auto story = [&] {
        Array<String> saved;
        const auto view = IApplication::GetSurfaceManager()->GetSurfaceList()[0];
        // An entry is an optional width:height, a comma and a suffix for the file name. Without a
        // size the view keeps its own, and blanks around the parts are dropped: " 120:100 , _wide
        // " gives 120x100 and _wide.
        const Array<String> sizes{",_own", " 120:100 , _wide ", "100:200,_tall"};
        forms->Capture(
            view, sizes, [&](const Array<String>& files) { saved = files; }, false, false);
        // The run pauses the forms before Capture returns and lifts the pause itself once it is
        // done.
        EXPECT_TRUE(forms->IsPause());
        IApplication::Wait([&] { return !forms->IsCapturing(); }, 10, 0);
        EXPECT_FALSE(forms->IsPause());
        EXPECT_EQ(Canvas::GetInstance().GetHeight(), 800);

        std::vector<String> shapes;
        for (const String& file : saved) {
            const auto picture = host::DecodeImage(*host::ReadFile(folders.Path("pictures/" + file.Utf8())));
            // Cuts the name from its _gm0 part on, so the part before it, which the test does not
            // fix, stays out of the comparison.
            shapes.push_back(Concat(picture->width, "x", picture->height, file.Substring(file.IndexOf("_gm0"))));
        }
        EXPECT_THAT(shapes,
                    testing::ElementsAre("240x399_gm025_own.png", "120x100_gm025_wide.png", "100x200_gm025_tall.png"));
    };
    Tell(story, true);
}

TEST_F(FormStack, ACaptureWhoseScreenshotFailsEndsWithoutTheCallback) {
    struct Toasts : host::Device {
        void ShowToast(const String& text, int) override { shown.push_back(text.Utf8()); }
        std::vector<std::string> shown;
    };
    const auto device = Make<Toasts>();
    host::Device::Install(device);
    // Declared after the device, so it runs first at the end of the scope, also when the test
    // leaves early.
    const Finally uninstall([] { host::Device::Install(nullptr); });
    Tell([&] {
        // Creates a folder at the very path where the screenshot is to be written, so that writing
        // the file has to fail.
        host::CreateFolders(folders.Path("temporary_screenshot0.png/in the way"));
        bool completed = false;
        forms->Capture2(
            nullptr, Array<String>{"100:100,_x"}, [&](const Array<String>&) { completed = true; }, true, false);
        // The wait is limited to a minute, so a run that never ends makes the test fail and not
        // hang.
        EXPECT_TRUE(IApplication::Wait([&] { return !forms->IsCapturing(); }, 10, 60'000));
        EXPECT_FALSE(completed);
        EXPECT_FALSE(forms->IsPause());
    });
    // The player is shown what went wrong, without the name of the exception's type.
    EXPECT_THAT(device->shown, testing::ElementsAre(
                                   testing::AllOf(testing::StartsWith("Cannot write "),
                                                  testing::EndsWith("/temporary_screenshot0.png: it is not a file"))));
}

/// A screen that stays below the smallest screenshot would have the run take it again for ever, with the forms
/// paused; the run gives up after a few tries instead.
TEST_F(FormStack, ACaptureOfAScreenThatNeverGrowsEndsWithoutTheCallback) {
    Tell(
        [&] {
            // The size is read on the UI thread and set again at the end, since the screen
            // outlives this story.
            const auto [width, height] =
                ui::Call([] { return std::pair(host::GetScreenWidth(), host::GetScreenHeight()); });
            // At 80 by 80 the screen is smaller than the 100 by 100 that is asked for, and nothing
            // makes it grow.
            ui::Run([] { host::SetScreenResolution(80, 80); });
            bool completed = false;
            const auto view = IApplication::GetSurfaceManager()->GetSurfaceList()[0];
            forms->Capture2(
                view, Array<String>{"100:100,_x"}, [&](const Array<String>&) { completed = true; }, true, false);
            EXPECT_TRUE(IApplication::Wait([&] { return !forms->IsCapturing(); }, 10, 60'000));
            EXPECT_FALSE(completed);
            EXPECT_FALSE(forms->IsPause());
            ui::Run([&] { host::SetScreenResolution(width, height); });
        },
        true);
}

/// A second run asked for while one is under way is refused: it would note the first one's pause as the state to go
/// back to and leave the game paused.
TEST_F(FormStack, ASecondCaptureIsRefusedWhileOneRuns) {
    Tell([&] {
        int completed = 0;
        const auto view = IApplication::GetSurfaceManager()->GetSurfaceList()[0];
        // Both asked for within one turn of the UI thread, which the first run needs before it can end.
        IApplication::RunOnUiThread(
            [&] {
                for (const char* entry : {"100:100,_first", "100:100,_second"}) {
                    forms->Capture2(
                        view, Array<String>{entry}, [&](const Array<String>&) { completed++; }, true, false);
                }
            },
            true);
        EXPECT_TRUE(IApplication::Wait([&] { return !forms->IsCapturing(); }, 10, 60'000));
        // Gives a second run, had it been accepted, time to call back before the calls are
        // counted.
        JThread::Sleep(300);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(forms->IsPause());
    });
}

TEST_F(FormStack, AFormFindsItsOwnComponentsFirstAndOnlyTheFloatingOnesOfOthers) {
    struct Base : UIComponent {
        using UIComponent::UIComponent;
    };
    struct Derived : Base {
        using Base::Base;
    };
    Tell([&] {
        ui::Run([&] {
            // A lookup from another form finds this one because it floats. The hidden one belongs
            // to home's own display and is found through home only.
            home->AddComponent(Make<Derived>("floating"), DisplayModes::Float, 0);
            home->AddComponent(Make<Base>("hidden"), DisplayModes::Form, 0);
            const auto top = Window("Top");
            forms->Push(top);
            top->AddComponent(Make<Base>("own"), DisplayModes::Manual, 0);

            const auto names = [](const auto& found) {
                std::string text;
                for (const auto& component : found)
                    text += component->Name.Utf8() + " ";
                return text;
            };
            EXPECT_EQ(top->GetComponent<Base>()->Name, "own");
            // The template lookup accepts derived classes, so the floating Derived counts as a
            // Base. The form's own components come before those of other forms.
            EXPECT_EQ(names(top->GetComponents<Base>()), "own floating ");
            // A lookup by typeid wants the exact class, so the floating Derived is left out here.
            EXPECT_EQ(names(top->GetComponents(typeid(Base))), "own ");
            EXPECT_EQ(top->GetComponent(typeid(Derived))->Name, "floating");
            // Name and class have to match together: the component called own is a Base and not a
            // Derived.
            EXPECT_EQ(top->GetComponent<Derived>("own"), nullptr);
            EXPECT_EQ(top->GetComponent("hidden"), nullptr);
            EXPECT_EQ(home->GetComponent("hidden")->Name, "hidden");
        });
    });
}

TEST_F(FormStack, ALookupByNameMatchesTheNameExactlyAndANullNameOnlyTheUnnamed) {
    struct Base : UIComponent {
        using UIComponent::UIComponent;
    };
    struct Derived : Base {
        using Base::Base;
    };
    Tell([&] {
        ui::Run([&] {
            const auto parent = Make<UIComponent>("parent");
            home->AddComponent(parent, DisplayModes::Form, 0);
            // A form and a component both hold components, and the same rules must hold for each,
            // so all cases run once on either.
            for (IComponentContainer* container :
                 {static_cast<IComponentContainer*>(home.Get()), static_cast<IComponentContainer*>(parent.Get())}) {
                // The order of adding matters, because a lookup returns the first match: named
                // comes before blank, and the unnamed Base before the unnamed Derived.
                const auto named = container->AddComponent(Make<Derived>("named"), DisplayModes::Manual, 0);
                const auto blank = container->AddComponent(Make<Derived>(""), DisplayModes::Manual, 0);
                const auto base = container->AddComponent(Make<Base>(nullptr), DisplayModes::Manual, 0);
                const auto derived = container->AddComponent(Make<Derived>(nullptr), DisplayModes::Manual, 0);
                const struct {
                    const char* lookup;
                    Ref<UIComponent> found;
                    Ref<UIComponent> expected;
                } cases[] = {
                    {"by name null", container->GetComponent(String()), base},
                    {"by class T, name null", container->GetComponent<Base>(nullptr), base},
                    {"by type, name null", container->GetComponent(typeid(Derived), nullptr), derived},
                    {"by name empty", container->GetComponent(""), blank},
                    {"by class T, no name", container->GetComponent<Base>(), named},
                    {"by type, no name", container->GetComponent(typeid(Derived)), named},
                    {"by type, name named", container->GetComponent(typeid(Base), "named"), nullptr},
                };
                for (const auto& each : cases)
                    EXPECT_EQ(each.found.Get(), each.expected.Get()) << each.lookup;
                EXPECT_EQ(container->GetComponents<Base>().Length(), 4);
            }
        });
    });
}

TEST_F(FormStack, TheMembershipHooksAreHandedTheComponentItself) {
    struct Member : UIComponent {
        using UIComponent::UIComponent;
        void OnAddComponent(IComponentContainer& container) override { seen.push_back(&container); }
        void OnRemoveComponent(IComponentContainer& container) override { seen.push_back(&container); }
        std::vector<IComponentContainer*> seen;
    };
    Tell([&] {
        ui::Run([&] {
            const auto parent = Make<UIComponent>("parent");
            home->AddComponent(parent, DisplayModes::Form, 0);
            const auto member = Make<Member>("member");
            home->AddComponent(member, DisplayModes::Form, 0);
            parent->AddComponent(member, DisplayModes::Form, 0);
            parent->RemoveComponent(member);
            // What is handed over is the component's own container side and not the form or parent
            // it was added to.
            EXPECT_THAT(member->seen, testing::Each(static_cast<IComponentContainer*>(member.Get())));
            // Two additions and one removal make three calls. The count is checked as well because
            // Each also holds for an empty list.
            EXPECT_EQ(member->seen.size(), 3u);
        });
    });
}

TEST_F(FormStack, AFreshFormStandsApartUntilItIsPushed) {
    const auto form = Make<FormBase>(7);
    EXPECT_EQ(form->GetProcessMode(), FormBase::MODE_INIT);
    EXPECT_FALSE(form->IsAlive());
    EXPECT_FALSE(form->CheckUsable());
    EXPECT_TRUE(form->IsFilledScreen());
    EXPECT_FALSE(form->IsShowLowerForm());
    EXPECT_FALSE(form->ProcessBackKey());
    // Off the stack, Push and Pop report success, while the labels set afterwards are not taken
    // over. The frame rate, in contrast, is stored at once.
    EXPECT_TRUE(form->Push(Window("Above")));
    EXPECT_TRUE(form->Pop());
    form->SetSoftLabel("A", "B");
    EXPECT_EQ(form->GetLeftSoftLabel(), "");
    EXPECT_EQ(form->GetSoftLabel3(), nullptr);
    form->SetFrameRate(30, FormBase::NO_RATE, false);
    EXPECT_EQ(form->updateFrameRate_, 30);
}

TEST_F(FormStack, AnAutomaticCancelSilencesAnUnassignedJoystickButtonForFiveFrames) {
    Joystick::AutoDisplayAssign = true;
    Tell([&] {
        Frames(6);
        // Indexes outside the range of buttons are ignored, so A still gives its normal key
        // afterwards.
        home->SetAutoCancelJoystick(FormBase::JOYIDX_END);
        home->SetAutoCancelJoystick(-1);
        EXPECT_EQ(home->JoystickAKeycode(), host::key::KEYPAD_ENTER);
        home->SetAutoCancelJoystick(FormBase::JOYIDX_A);
        home->SetAutoCancelJoystick(FormBase::JOYIDX_B);
        const int cancelled = IApplication::TotalFrames();
        std::string keys;
        // Samples the key at distances of 0 to 5 frames from the cancel. The first five are silent
        // and the sixth gives the key again, hence 00000A.
        while (IApplication::TotalFrames() - cancelled <= 5) {
            keys += home->JoystickAKeycode() == host::key::NONE ? '0' : 'A';
            Frames(1);
        }
        EXPECT_EQ(keys, "00000A");
        // A button with a key assigned to it is exempt: the cancel that follows does not silence
        // it.
        home->JoystickBKeycode(host::key::BACKSPACE);
        home->SetAutoCancelJoystick(FormBase::JOYIDX_B);
        EXPECT_EQ(home->JoystickBKeycode(), host::key::BACKSPACE);
    });
    Joystick::AutoDisplayAssign = false;
}

TEST_F(FormStack, APushedFormKeepsItsModeAndAPositionNotLiveCountsAsAbsent) {
    Tell([&] {
        const auto a = Window("A");
        const auto b = Window("B");
        ui::Run([&] {
            forms->Push(a);
            forms->Push(b);
        });
        Frames(1);
        EXPECT_EQ(TakeTrace(), "A.Init B.Init ");
        ui::Run([&] {
            // B is already in the stack, so this only moves it to index 1, right above home. It
            // stays alive and the next trace shows no second Init.
            forms->Push(home, b);
            EXPECT_EQ(forms->GetFormIndex(b), 1);
            EXPECT_TRUE(b->IsAlive());
            forms->Pop(a);
            // Pushing a form that is about to finish does not revive it; it keeps its mode and is
            // finished in the next step.
            forms->Push(a);
            EXPECT_EQ(a->GetProcessMode(), FormBase::MODE_FINISH);

            const auto c = Window("C");
            const auto d = Window("D");
            forms->Push(a, c);        // above a finishing form: on top
            forms->Push(c, d, true);  // below a form not yet initialised: at the bottom
            EXPECT_EQ(forms->GetTopForm(), c);
            EXPECT_EQ(forms->GetDownForm(), d);
        });
        Frames(1);
        // The finishing form goes first, then the new ones are initialised from the bottom up, D
        // at the bottom before C at the top.
        EXPECT_EQ(TakeTrace(), "A.Finish D.Init C.Init ");
        EXPECT_EQ(forms->GetFormIndex(a), -1);
    });
}

TEST_F(FormStack, ALateStepCatchesUpButNotForAFormThatItsFirstUpdateCloses) {
    Tell([&] {
        const auto late = Window("Late");
        late->SetFrameRate(true);
        std::string updates;
        bool closes = false;
        late->onUpdate = [&] {
            updates += forms->IsFrameSkipped() ? 's' : 'u';
            // The form closes itself during the first update, so the update that would catch up is
            // dropped and the string is u instead of us.
            if (closes) forms->Pop(late);
            return true;
        };
        ui::Run([&] { forms->Push(late); });
        Frames(3);
        // A late step catches up with at most two updates, the second one a skipped frame.
        const auto lateStep = [&] {
            updates.clear();
            Clock::Advance(120);
            Frames(1);
            return updates;
        };
        EXPECT_EQ(lateStep(), "us");
        closes = true;
        EXPECT_EQ(lateStep(), "u");
        EXPECT_EQ(forms->GetFormIndex(late), -1);
    });
}

TEST_F(FormStack, TheEndIsNotHeldUpByAWorkerThatHoldsTheLoop) {
    const auto holder = Make<Thread>([&] {
        forms->BeginSynchronize();
        // Posted from the thread that holds the loop, so the end begins while the loop is
        // certainly held.
        ui::Post([] { App().Terminate(); });
        // Aborted by the end before it lets the loop go.
        Thread::Sleep(60000);
        forms->EndSynchronize();
    });
    home->onUpdate = [&] {
        // The counter is 1 in one update only, so the thread is started once.
        if (home->updates == 1) holder->Start();
        return true;
    };
    Play("wait 10\n");
    EXPECT_FALSE(holder->IsAlive());
}

// The loop interrupts the worker while the worker waits for it; the handshake goes through and the interruption is
// gone, so the worker's next sleep runs its time.
TEST_F(FormStack, AnInterruptionWhileWaitingForTheLoopIsIgnoredAndGone) {
    Tell([&] {
        // The story's own thread, which the hook below interrupts from the loop.
        const Ref<Thread> worker = Thread::Current();
        bool interruptDue = true;
        home->onUpdate = [&] {
            if (std::exchange(interruptDue, false)) worker->Interrupt();
            return true;
        };
        forms->BeginSynchronize();
        // The flag is cleared by the update that interrupts. Its being false here shows that this
        // update came before the handshake was complete.
        EXPECT_FALSE(interruptDue) << "interrupted while it waited";
        bool interrupted = false;
        try {
            // A sleep throws if an interruption is still pending, so even one millisecond is
            // enough to show a leftover.
            Thread::Sleep(1);
        } catch (const InterruptedException&) {
            interrupted = true;
        }
        forms->EndSynchronize();
        home->onUpdate = nullptr;
        EXPECT_FALSE(interrupted);
    });
}

TEST(FormHandshake, AnInterruptionLeavesAThreadWaitingForTheLoop) {
    // No loop runs for this manager, so nothing answers the handshake and the thread stays in
    // BeginSynchronize until it is aborted.
    const auto forms = Make<FormManagerBase>();
    bool interrupted = false;
    const auto waiter = Make<Thread>([&] {
        try {
            forms->BeginSynchronize();
        } catch (const InterruptedException&) {
            interrupted = true;
        }
    });
    waiter->Start();
    Thread::Sleep(20);
    waiter->Interrupt();
    Thread::Sleep(20);
    EXPECT_TRUE(waiter->IsAlive()) << "still waiting for the loop to answer";
    // Read before the abort, so it tells only what the interruption did.
    EXPECT_FALSE(interrupted);
    Thread::AbortAll();
    EXPECT_TRUE(waiter->Join(2000));
    EXPECT_TRUE(Thread::JoinAll(2000));
    // Takes back the abort once all threads have ended, so that later tests can use threads again.
    Thread::ResetAbortForTests();
}

TEST(FormHandshake, TheEndEndsTheThreadsThatWaitForTheLoop) {
    const auto forms = Make<FormManagerBase>();
    // The first waits for the loop to answer, the second for the first to be done.
    int wentOn = 0;
    const auto waiter = [&] {
        forms->BeginSynchronize();
        wentOn++;
    };
    const auto first = Make<Thread>(waiter);
    const auto second = Make<Thread>(waiter);
    first->Start();
    // Lets the first thread get into the handshake before the second one starts, so that the two
    // wait at different points.
    Thread::Sleep(20);
    second->Start();
    Thread::Sleep(20);
    EXPECT_TRUE(first->IsAlive());
    EXPECT_TRUE(second->IsAlive());
    Thread::AbortAll();
    EXPECT_TRUE(first->Join(2000));
    EXPECT_TRUE(second->Join(2000));
    // The abort leaves BeginSynchronize without returning normally, so neither thread goes on as
    // if it held the loop.
    EXPECT_EQ(wentOn, 0);
    EXPECT_TRUE(Thread::JoinAll(2000));
    Thread::ResetAbortForTests();
}

}  // namespace
}  // namespace quorvel
